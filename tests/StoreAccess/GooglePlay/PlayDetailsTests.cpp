/*
 * Tests the reading of a Google Play details page: the request for it, the listing fields, the
 * icon and rating shown as a face, and the plain description. Small helpers build a page from the
 * inside out, from values to an app record, to the ds:5 block, to HTML, so a test states only the
 * values it is about. Recorded pages check the same paths on whole documents. A value of the wrong
 * kind drops its own field, whereas a missing block, record or name makes parsing fail.
 */
#include "StoreAccess/GooglePlay/PlayDetails.h"

#include "Records/JSONCoding.h"
#include "Records/ListingHash.h"
#include "StoreAccess/ExpectParseError.h"
#include "Support/JSONText.h"
#include "Support/JSONValue.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

namespace tallisk {
namespace {

using Fields = std::map<ListingField, std::string>;

// Blocks, records and their values are JSON text.
std::string pageWithBlock(std::string_view block)
{
    // The reader takes the text between "data:" and ", sideChannel", so both marks must stay in
    // this wrapper for the block to be found.
    return "<html><body><script>AF_initDataCallback({key: 'ds:5', hash: '2', data:" +
           std::string(block) + ", sideChannel: {}});</script></body></html>";
}

// An app record with the given values at the given top-level indices, nulls elsewhere.
std::string record(std::initializer_list<std::pair<int, std::string_view>> values)
{
    std::string out = "[]";
    for (const auto& [index, value] : values)
        testing::placeAt(out, {index}, value);
    return out;
}

std::string pageWithRecord(std::string_view app)
{
    // The app record belongs at [1][2] of the block, the same path that the parse errors name.
    return pageWithBlock("[null,[null,null," + std::string(app) + "]]");
}

Fields fieldsOf(std::string_view app)
{
    // Goes through the whole parse, so a record without a name throws here instead of giving an
    // empty map.
    return PlayDetails::parse(pageWithRecord(app)).fields;
}

// Version candidates by key, each wrapped as the page wraps it.
std::string
versions(std::initializer_list<std::pair<std::string_view, std::string_view>> candidates)
{
    // One candidate 141 with the text 2.3.1 becomes {"141":[[["2.3.1"]]]}. Keys are written in the
    // order given, which need not be the order in which they are read.
    std::string out;
    for (const auto& [key, text] : candidates) {
        if (!out.empty()) out += ",";
        out += testing::jsonString(key) + ":[[[" + testing::jsonString(text) + "]]]";
    }
    return "{" + out + "}";
}

TEST(PlayDetails, requestAsksTheDetailsPageInTheMarketsLanguage)
{
    // The country is given in lower case and must come out as BR, while the language tag keeps its
    // own spelling.
    const auto request = PlayDetails::request("com.example.puddle", "pt-BR", "br");
    EXPECT_EQ(request.url,
              "https://play.google.com/store/apps/details?id=com.example.puddle&hl=pt-BR&gl=BR");
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.body, std::nullopt);
    EXPECT_EQ(request.headers,
              (HTTPHeaders{{"User-Agent",
                            "Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/537.36 "
                            "(KHTML, like Gecko) Chrome/141.0.0.0 Safari/537.36"}}));
    // The & and = inside the id are escaped, so they stay part of the id and cannot add a second
    // gl parameter.
    EXPECT_EQ(PlayDetails::request("a.b&gl=XX", "en", "us").url,
              "https://play.google.com/store/apps/details?id=a.b%26gl%3DXX&hl=en&gl=US");
}

TEST(PlayDetails, readsARecordedPage)
{
    const auto page = storeFixture("play-details.html");
    // The listing holds the rating as text with one decimal, 4.3, while the face keeps the full
    // 4.3456. In the same way the expected hash is made from the description with its <br> tag,
    // which the plain description turns into a line break.
    EXPECT_EQ(PlayDetails::parse(page).fields,
              (Fields{{ListingField::name, "Puddle & Rain – Weather Diary"},
                      {ListingField::shortDescription, "One line a day & more"},
                      {ListingField::descriptionHash,
                       ListingHash::text(
                           "Keep a diary of the weather.<br>Every day, one line & a picture.")},
                      {ListingField::screenshotsHash,
                       ListingHash::screenshots({"https://play-lh.googleusercontent.com/shotA",
                                                 "https://play-lh.googleusercontent.com/shotB"})},
                      {ListingField::rating, "4.3"},
                      {ListingField::ratingCount, "12345"},
                      {ListingField::installs, "1000000"},
                      {ListingField::version, "4.12.1"}}));
    EXPECT_EQ(PlayDetails::face(page),
              (AppFace{"https://play-lh.googleusercontent.com/iconABC=s128", 4.3456, 12345}));
    EXPECT_EQ(PlayDetails::description(page),
              "Keep a diary of the weather.\nEvery day, one line & a picture.");
}

// A current page: nothing at [112]; the version name at [140][0][0][0], the minimum Android
// version ("8.0") further on in [140].
constexpr std::string_view kCurrentVersion = R"("1.26.32.2")";

std::string currentPage(std::string_view version = kCurrentVersion)
{
    auto page = storeFixture("play-details-current.html");
    // Swaps the first occurrence, quotes included, so version has to be a complete JSON value such
    // as null or a quoted string. If the recorded page no longer held this text, find would give
    // npos and replace would throw std::out_of_range.
    page.replace(page.find(kCurrentVersion), kCurrentVersion.size(), version);
    return page;
}

TEST(PlayDetails, readsACurrentPage)
{
    EXPECT_EQ(
        PlayDetails::parse(currentPage()).fields,
        (Fields{
            {ListingField::name, "Tally Counter – Simple Count"},
            {ListingField::shortDescription, "Count anything with one tap"},
            {ListingField::descriptionHash,
             ListingHash::text("Count anything with one tap.<br><br>Works offline & without ads.")},
            {ListingField::screenshotsHash,
             ListingHash::screenshots({"https://play-lh.googleusercontent.com/tallyShot1"})},
            {ListingField::rating, "4.6"},
            {ListingField::ratingCount, "2143"},
            {ListingField::installs, "100000"},
            {ListingField::version, "1.26.32.2"}}));
}

struct CurrentVersionCase {
    const char* name;
    std::string_view atVersion; // the JSON put where the current page names its version
    // Nothing means that the version field is absent from the map, not present and empty.
    std::optional<std::string> version;
};
void PrintTo(const CurrentVersionCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlayCurrentVersion : public ::testing::TestWithParam<CurrentVersionCase> {};

// The minimum Android version, 8.0, stays in the page in each case and looks like a version number
// itself. A reader that searched [140] for the first number would report it as soon as the real
// place holds null or a phrase.
TEST_P(PlayCurrentVersion, isTheVersionNameAndNeverTheMinimumAndroidVersion)
{
    const auto fields = PlayDetails::parse(currentPage(GetParam().atVersion)).fields;
    const auto found = fields.find(ListingField::version);
    EXPECT_EQ(found == fields.end() ? std::nullopt : std::optional(found->second),
              GetParam().version);
}

// A version needs at least one dot and nothing after the number, so "5" and "2.3.1 beta" are both
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayCurrentVersion,
    ::testing::Values(CurrentVersionCase{"variesWithDevice", "null", std::nullopt},
                      CurrentVersionCase{"phraseInItsPlace", R"("Varies with device")",
                                         std::nullopt},
                      CurrentVersionCase{"nameWithMore", R"("2.3.1 beta")", std::nullopt},
                      CurrentVersionCase{"singleNumber", R"("5")", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayDetails, aRecordWithOnlyANameGivesOnlyTheName)
{
    // The name is the one field a record must have; the others are left out of the map instead of
    // being stored empty.
    EXPECT_EQ(fieldsOf(record({{0, R"(["Puddle"])"}})), (Fields{{ListingField::name, "Puddle"}}));
}

TEST(PlayDetails, figuresAreWrittenPlainly)
{
    // Installs come from the number 1000000, not from the label "1,000,000+" beside it. The rating
    // 4 gains a decimal and becomes 4.0, while the count 7.0 loses its own and becomes 7.
    const auto fields = fieldsOf(record(
        {{0, R"(["A"])"}, {13, R"(["1,000,000+",1000000])"}, {51, "[[null,4],null,[null,7.0]]"}}));
    EXPECT_EQ(fields.at(ListingField::rating), "4.0");
    EXPECT_EQ(fields.at(ListingField::ratingCount), "7");
    EXPECT_EQ(fields.at(ListingField::installs), "1000000");
}

TEST(PlayDetails, valuesOfAnotherKindLeaveTheirFieldsOut)
{
    // Each value sits at the right place but has the wrong type: numbers written as text at 13 and
    // 51, a count of 7.5 that is not whole, and numbers or an object where text belongs at 72, 73
    // and 78. None may be converted, and none may stop the name from being read.
    const auto fields = fieldsOf(record({{0, R"(["A"])"},
                                         {13, R"([null,"1000000"])"},
                                         {51, R"([[null,"4.5"],null,[null,7.5]])"},
                                         {72, "[[null,3]]"},
                                         {73, "[[null,{}]]"},
                                         {78, "[[[null,null,null,[null,null,5]]]]"}}));
    EXPECT_EQ(fields, (Fields{{ListingField::name, "A"}}));
}

struct VersionCase {
    const char* name;
    // JSON text placed at [112] of the record, normally an object made by versions().
    std::string candidates;
    std::optional<std::string> version;
};
void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlayVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(PlayVersion, isTheFirstCandidateThatIsABareVersionNumber)
{
    // The record has nothing at [140], so the result can come only from the candidates at [112].
    const auto fields = fieldsOf(record({{0, R"(["A"])"}, {112, GetParam().candidates}}));
    const auto found = fields.find(ListingField::version);
    EXPECT_EQ(found == fields.end() ? std::nullopt : std::optional(found->second),
              GetParam().version);
}

// Phrases are skipped until a bare number turns up. Keys compare as text, so "10" comes before "2"
// and 10.0.0 wins although it was written second. An array in place of the object is ignored, even
// with a proper number inside.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayVersion,
    ::testing::Values(
        VersionCase{"phraseThenNumber", versions({{"140", "Varies with device"}, {"141", "2.3.1"}}),
                    "2.3.1"},
        VersionCase{"keysInTextOrder", versions({{"2", "2.0.0"}, {"10", "10.0.0"}}), "10.0.0"},
        VersionCase{"onlyPhrases", versions({{"140", "Varies with device"}}), std::nullopt},
        VersionCase{"numberWithMore", versions({{"140", "2.3.1 beta"}}), std::nullopt},
        VersionCase{"singleNumber", versions({{"140", "5"}}), std::nullopt},
        VersionCase{"notAnObject", R"([[["2.3.1"]]])", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayDetails, descriptionTurnsTagsIntoPlainText)
{
    const auto page = pageWithRecord(
        record({{0, R"(["A"])"},
                {72, R"([[null,"Line one<BR/>Line two<b>bold</b> &amp;<br >x&lt;b&gt;"]])"}}));
    // A br tag in any case or spacing becomes a line break, and each other tag becomes a space;
    // that is why two spaces follow "bold", one from the closing tag and one from the text.
    // Entities are decoded after the tags are gone, otherwise &lt;b&gt; would turn into a tag and
    // vanish.
    EXPECT_EQ(PlayDetails::description(page), "Line one\nLine two bold  &\nx<b>");
}

TEST(PlayDetails, descriptionIsNothingWhenThePageHasNone)
{
    // No record at all is treated like a record without a description, although parse and face
    // throw when the record is missing.
    EXPECT_EQ(PlayDetails::description(pageWithBlock("[null,null]")), std::nullopt);
    EXPECT_EQ(PlayDetails::description(pageWithRecord(record({{0, R"(["A"])"}}))), std::nullopt);
}

TEST(PlayDetails, faceOfARecordNeverFails)
{
    // This overload takes a record that was already found, and a null pointer or a value that is
    // no array gives an empty face instead of an error.
    EXPECT_EQ(PlayDetails::face(nullptr), AppFace{});
    const auto notArray = parseJSON(R"("record")");
    EXPECT_EQ(PlayDetails::face(&notArray), AppFace{});
    const auto app = parseJSON(
        record({{51, "[[null,4.5],null,[null,10]]"},
                {95, R"([[null,null,null,[null,null,"https://play-lh.example/i=w240"]]])"}}));
    // The size at the end of the icon address is replaced, =w240 by =s128, so icons are asked for
    // in one size whatever the page held.
    EXPECT_EQ(PlayDetails::face(&app), (AppFace{"https://play-lh.example/i=s128", 4.5, 10}));
}

struct PlayDetailsFailureCase {
    const char* name;
    std::string page;
    // Compared as a whole, with its path or message, so rewording an error in the parser breaks
    // these cases.
    ParseError error;
};
void PrintTo(const PlayDetailsFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlayDetailsFailure : public ::testing::TestWithParam<PlayDetailsFailureCase> {};

TEST_P(PlayDetailsFailure, throwsTheExactParseErrorFromListingAndFace)
{
    const auto& c = GetParam();
    EXPECT_TRUE(throwsParseError([&] { PlayDetails::parse(c.page); }, c.error));
    // A face needs no name, so a record whose name is unreadable fails the listing alone. The
    // other errors arise before any field is read and must come out of both.
    if (c.error != ParseError::missing("ds:5[1][2][0][0]")) {
        EXPECT_TRUE(throwsParseError([&] { PlayDetails::face(c.page); }, c.error));
    }
}

// The error page has no block either, but its title carries a status, so the server error takes
// precedence over the missing block. In the notJSON case the data ends at ", sideChannel", which
// leaves "[1," to be parsed and refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayDetailsFailure,
    ::testing::Values(
        PlayDetailsFailureCase{"noBlock", "<html>nothing</html>", ParseError::missing("ds:5")},
        PlayDetailsFailureCase{"errorPage", "<title>Error 502 (Server Error)!!1</title>",
                               ParseError::serverError(502)},
        PlayDetailsFailureCase{
            "notJSON", "AF_initDataCallback({key: 'ds:5', data:[1,, sideChannel: {}});</script>",
            ParseError::malformed("not JSON")},
        PlayDetailsFailureCase{"noRecord", pageWithBlock("[null,[null,null]]"),
                               ParseError::missing("ds:5[1][2]")},
        PlayDetailsFailureCase{"recordNotArray", pageWithBlock(R"([null,[null,null,"x"]])"),
                               ParseError::missing("ds:5[1][2]")},
        PlayDetailsFailureCase{"nameNotText", pageWithRecord(record({{0, "[5]"}})),
                               ParseError::missing("ds:5[1][2][0][0]")}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty result therefore means that the block was read and held no description, while a page
// without the block throws.
TEST(PlayDetails, descriptionFailsOnlyWhenTheBlockCannotBeRead)
{
    EXPECT_TRUE(throwsParseError([] { PlayDetails::description("<html></html>"); },
                                 ParseError::missing("ds:5")));
}

} // namespace
} // namespace tallisk
