/*
 * Tests the App Store lookup: the address and headers of its request, and how its JSON answer
 * becomes a map from app id to reading. The helpers build answers from the inside out: appOneWith
 * completes a record, answer wraps records into a whole body, and only parses a body of one record
 * and returns its reading. Recorded fixtures cover full records, while short inline ones isolate a
 * single rule. Unusable records or fields are dropped quietly; a body without a list of results
 * throws a ParseError.
 */
#include "StoreAccess/AppStore/ITunesLookup.h"

#include "StoreAccess/AppStore/AppStoreListing.h"
#include "StoreAccess/ExpectParseError.h"
#include "Support/JSONText.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tallisk {
namespace {

constexpr std::string_view kITunesLookupSafariUA =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/605.1.15 (KHTML, like Gecko) "
    "Version/17.0 Safari/605.1.15";

// A lookup answer holding the given records (JSON text).
std::string answer(std::initializer_list<std::string_view> records)
{
    // The count follows the number of records, so the two agree in every answer built here.
    return R"({"resultCount":)" + std::to_string(records.size()) + R"(,"results":)" +
           testing::jsonArray(records) + "}";
}

// The size check is an EXPECT because GoogleTest's ASSERT macros need a function returning void.
// When nothing was read, a default reading is returned, so that begin() of an empty map is never
// dereferenced.
LookupReading only(std::string_view record)
{
    const auto readings = ITunesLookup::parse(answer({record}));
    EXPECT_EQ(readings.size(), 1u);
    return readings.empty() ? LookupReading{} : readings.begin()->second;
}

// The record of app 1, named "A", with these further members (JSON text without the braces).
std::string appOneWith(std::string_view members)
{
    // A comma already precedes the members, so they must not be empty, or the JSON would be
    // invalid.
    return R"({"trackId":1,"trackName":"A",)" + std::string(members) + "}";
}

TEST(ITunesLookup, requestJoinsTheIdsAndLowerCasesTheCountry)
{
    // The ids are joined by a bare comma and keep their order, and "FR" is sent as "fr".
    const auto request = ITunesLookup::request({"1", "2"}, "FR");
    EXPECT_EQ(request.url, "https://itunes.apple.com/lookup?id=1,2&country=fr&entity=software");
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.body, std::nullopt);
    EXPECT_EQ(request.headers, (HTTPHeaders{{"User-Agent", std::string(kITunesLookupSafariUA)}}));
}

TEST(ITunesLookup, requestEncodesWhatCouldChangeTheAddress)
{
    // Only the comma joining the ids stays bare. Unescaped, the "&" in the first id would end the
    // id parameter and start one named x.
    EXPECT_EQ(ITunesLookup::request({"1&x=y", "2 3"}, "u/s").url,
              "https://itunes.apple.com/lookup?id=1%26x%3Dy,2%203&country=u%2Fs&entity=software");
}

TEST(ITunesLookup, readsEveryFieldOfARecordedAnswer)
{
    const auto readings = ITunesLookup::parse(storeFixture("lookup.json"));
    // An ASSERT, since the lookups by id below rely on both apps being there. The map's keys are
    // the ids as text.
    ASSERT_EQ(readings.size(), 2u);

    const auto& puddle = readings.at("1234567890");
    EXPECT_EQ(puddle.name, "Puddle – Weather Diary");
    EXPECT_EQ(puddle.version, "4.12.1");
    EXPECT_EQ(puddle.description, "Keep a diary of the weather.\nEvery day, one line.");
    EXPECT_EQ(puddle.screenshots.size(), 2u);
    EXPECT_EQ(puddle.rating, 4.66);
    EXPECT_EQ(puddle.ratingCount, 12345);
    EXPECT_EQ(puddle.icon,
              "https://is1-ssl.mzstatic.com/image/thumb/Purple/v4/cc/icon.png/128x128bb.png");
    EXPECT_EQ(puddle.languages, (std::vector<std::string>{"en", "fr", "de"}));
    EXPECT_EQ(puddle.kind, "software");
    EXPECT_TRUE(puddle.runsOniPhone);
    EXPECT_TRUE(puddle.runsOniPad);
    EXPECT_EQ(puddle.appleStore(), Store::appStore);
    // The face repeats the reading's icon, rating and rating count.
    EXPECT_EQ(puddle.face(), (AppFace{puddle.icon, 4.66, 12345}));

    // A Mac app is on the Mac App Store whatever devices it lists; a whole rating reads as one.
    const auto& ledger = readings.at("987654321");
    EXPECT_EQ(ledger.appleStore(), Store::mac);
    EXPECT_EQ(ledger.rating, 4.0);
    EXPECT_EQ(ledger.description, "");
    EXPECT_EQ(ledger.icon, std::nullopt);
    EXPECT_TRUE(ledger.languages.empty());
}

TEST(ITunesLookup, anAppNobodyRatedHasNoRating)
{
    // Most Mac apps: an average of 0 over 0 ratings. The count still says that nobody rated.
    const auto readings = ITunesLookup::parse(storeFixture("lookup-unrated.json"));
    ASSERT_EQ(readings.size(), 1u);
    const auto& notes = readings.at("1500000001");
    EXPECT_EQ(notes.appleStore(), Store::mac);
    // Zero ratings turn the average of 0 into no rating at all, so an unrated app is not mistaken
    // for one rated 0.
    EXPECT_EQ(notes.rating, std::nullopt);
    EXPECT_EQ(notes.ratingCount, 0);
    EXPECT_EQ(notes.face().rating, std::nullopt);

    // The difference carries into the snapshot: the rating field is left out, while the count is
    // written as the text "0".
    const auto snapshot = AppStoreListing::snapshot(std::nullopt, notes);
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_FALSE(snapshot->fields.contains(ListingField::rating));
    EXPECT_EQ(snapshot->fields.at(ListingField::ratingCount), "0");
}

TEST(ITunesLookup, skipsRecordsWithoutAnIntegerIdOrANameText)
{
    // Five of the six records fail in different ways: an id as text, no name, a number as name, a
    // fractional id, and an array for a record. Each is skipped without an error, and the integer
    // id 5 becomes the key "5".
    const auto readings = ITunesLookup::parse(answer({
        R"({"trackId":"1","trackName":"Id as text"})",
        R"({"trackId":2})",
        R"({"trackId":3,"trackName":3})",
        R"({"trackId":4.5,"trackName":"Fractional id"})",
        "[1,2]",
        R"({"trackId":5,"trackName":"Kept"})",
    }));
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_EQ(readings.begin()->first, "5");
}

TEST(ITunesLookup, aLaterRecordOfTheSameAppReplacesTheEarlierOne)
{
    // Readings are keyed by id, so two records with id 7 leave one entry, holding the later name.
    const auto readings = ITunesLookup::parse(answer({
        R"({"trackId":7,"trackName":"First"})",
        R"({"trackId":7,"trackName":"Second"})",
    }));
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_EQ(readings.at("7").name, "Second");
}

TEST(ITunesLookup, iconComesFromTheFirstArtworkSizeTheRecordHas)
{
    // The folders x and y show which address was used: the 512 one wins over the 60 one. Its last
    // part, 512x512bb.jpg, is replaced by 128x128bb.png, so size and format both change.
    const std::string from512 = R"("artworkUrl512":"https://a.example/x/512x512bb.jpg",
                                   "artworkUrl60":"https://a.example/y/60x60bb.jpg")";
    EXPECT_EQ(only(appOneWith(from512)).icon, "https://a.example/x/128x128bb.png");

    // A first size that is no text hides the later ones.
    EXPECT_EQ(only(appOneWith(R"("artworkUrl100":null,)" + from512)).icon, std::nullopt);

    // A text that is no address ending in a size gives no icon; it is not passed on as it stands.
    EXPECT_EQ(only(appOneWith(R"("artworkUrl100":"icon.png")")).icon, std::nullopt);
}

TEST(ITunesLookup, devicesDecideBetweenIPhoneAndIPad)
{
    // Left without brackets, so that each record below can close the list itself or add to it
    // first.
    const std::string iPads = R"("iPadPro11-iPadPro11","iPadAir5-iPadAir5")";
    const auto iPadOnly =
        only(appOneWith(R"("kind":"software","supportedDevices":[)" + iPads + "]"));
    EXPECT_EQ(iPadOnly.appleStore(), Store::iPad);

    // Not all texts: no devices at all.
    const auto mixed =
        only(appOneWith(R"("kind":"software","supportedDevices":[)" + iPads + ",3]"));
    EXPECT_FALSE(mixed.runsOniPad);
    EXPECT_EQ(mixed.appleStore(), Store::appStore);

    // The kind outweighs the devices: the same list that made the software record an iPad app
    // leaves this one on the Mac App Store.
    const auto macIPad =
        only(appOneWith(R"("kind":"mac-software","supportedDevices":[)" + iPads + "]"));
    EXPECT_EQ(macIPad.appleStore(), Store::mac);
}

TEST(ITunesLookup, listsThatAreNotAllTextsReadAsEmpty)
{
    // One null discards the valid screenshot address beside it too, and a lone text "EN" is not
    // taken as a list of one.
    const auto reading = only(appOneWith(
        R"("screenshotUrls":["https://a.example/1.png",null],"languageCodesISO2A":"EN")"));
    EXPECT_TRUE(reading.screenshots.empty());
    EXPECT_TRUE(reading.languages.empty());
}

TEST(ITunesLookup, anEmptyResultListIsAnEmptyMap)
{
    // An empty list is a valid answer; only its absence, as in the noResults case, is an error.
    EXPECT_TRUE(ITunesLookup::parse(R"({"resultCount":0,"results":[]})").empty());
}

// The body is a view, which holds because the cases pass string literals. One built at run time
// would be gone before its test runs.
struct ITunesLookupFailureCase {
    const char* name;
    std::string_view body;
    ParseError error;
};
// Makes GoogleTest print the case's name in place of the struct's raw bytes.
void PrintTo(const ITunesLookupFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class ITunesLookupFailure : public ::testing::TestWithParam<ITunesLookupFailureCase> {};

TEST_P(ITunesLookupFailure, throwsTheExactParseError)
{
    EXPECT_TRUE(throwsParseError([] { ITunesLookup::parse(GetParam().body); }, GetParam().error));
}

// The errors follow how far reading gets: text that is not JSON is malformed, JSON whose root is
// no object is missing "root", and an object without an array under "results" is missing
// "results".
INSTANTIATE_TEST_SUITE_P(
    Cases, ITunesLookupFailure,
    ::testing::Values(ITunesLookupFailureCase{"html", "<html></html>",
                                              ParseError::malformed("not JSON")},
                      ITunesLookupFailureCase{"empty", "", ParseError::malformed("not JSON")},
                      ITunesLookupFailureCase{"array", "[]", ParseError::missing("root")},
                      ITunesLookupFailureCase{"bareNumber", "42", ParseError::missing("root")},
                      ITunesLookupFailureCase{"noResults", R"({"resultCount":0})",
                                              ParseError::missing("results")},
                      ITunesLookupFailureCase{"resultsObject", R"({"results":{}})",
                                              ParseError::missing("results")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
