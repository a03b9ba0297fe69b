/*
 * Archived store pages of several generations are turned into a ListingSnapshot holding a name
 * and, where the page has one, a second line. The parameterized test runs whole fixture pages
 * through ArchivedListing::read, plain and gzipped, and the tests after it take the steps one by
 * one: the search in embedded server data, linked data, the meta description, cleaning, language
 * and unpacking. Small pages built in the tests fix the limits of each step, and no state passes
 * between tests.
 */
#include "History/ArchivedListing.h"
#include "Keeping/RawArchive.h"
#include "StoreAccess/HTMLText.h"

#include "Support/Fixtures.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::fixtureBytes;

// One archived page and what must be read from it. An empty secondLine means that the listing must
// hold no second line at all, not an empty one.
struct PageCase {
    const char* name;
    Store store;
    const char* fixture;
    std::string listingName;
    std::optional<std::string> secondLine;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in a
// failure instead of the bytes of the struct.
void PrintTo(const PageCase& c, std::ostream* out)
{
    *out << c.name;
}

class ArchivedPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(ArchivedPages, giveTheNameAndSecondLineOfTheirGeneration)
{
    const auto& c = GetParam();
    ListingSnapshot expected;
    expected.fields[ListingField::name] = c.listingName;
    // The store decides which field holds the second line: the short description on Google Play,
    // the subtitle elsewhere. Snapshots are compared whole, so a field that should be absent fails
    // the test too.
    if (c.secondLine) {
        const auto field =
            c.store == Store::googlePlay ? ListingField::shortDescription : ListingField::subtitle;
        expected.fields[field] = *c.secondLine;
    }
    const std::string page = fixtureBytes(std::string("History/") + c.fixture);
    EXPECT_EQ(ArchivedListing::read(c.store, page), expected);
    // The caller need not know whether a body is compressed: the gzipped page must read the same
    // as the plain one.
    EXPECT_EQ(ArchivedListing::read(c.store, RawArchive::gzip(page)), expected);
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchivedPages,
    ::testing::Values(
        PageCase{"appStoreServerData", Store::appStore, "appstore-2025.html",
                 "Puddle – Weather Diary", "One line a day"},
        PageCase{"appStoreLinkedData", Store::iPad, "appstore-2020.html", "Puddle – Weather Diary",
                 "One line a day"},
        PageCase{"iTunesTitleBlock", Store::mac, "itunes-2014.html",
                 "Puddle & Rain - Weather Diary", std::nullopt},
        PageCase{"playDataBlock", Store::googlePlay, "play-2024.html",
                 "Tally Counter – Simple Count", "Count anything with one tap"},
        PageCase{"playLinkedData", Store::googlePlay, "play-2020.html", "Tally Counter",
                 "Count anything with one tap"},
        // Its meta description is the long description's start: too long for a second line.
        PageCase{"playOldTitle", Store::googlePlay, "play-2016.html", "Tally Counter",
                 std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The JSON is inserted as it is, so it must not contain a closing script tag, which would end the
// block early.
std::string withServerData(std::string_view json)
{
    return "<html lang=\"en\"><body><script type=\"application/json\" "
           "id=\"serialized-server-data\">" +
           std::string(json) + "</script></body></html>";
}

// `levels` objects deep around {"lockup":{...}}, so the object holding the lockup sits at depth
// `levels`.
std::string nestedLockup(int levels)
{
    std::string json = R"({"lockup":{"title":"Deep","subtitle":"Down"}})";
    // Each turn wraps the text once more: two levels give {"shelf":{"shelf":{"lockup":...}}}. Zero
    // levels leave the lockup in the outermost object.
    for (int i = 0; i < levels; ++i)
        json = R"({"shelf":)" + json + "}";
    return json;
}

TEST(ArchivedListing, serverDataIsSearchedToSixLevelsInDocumentOrder)
{
    EXPECT_EQ(ArchivedListing::serializedLockup(withServerData(nestedLockup(6))),
              (ArchivedListing::Lockup{"Deep", "Down"}));
    // One level more than the limit, and the lockup is out of reach even though nothing else on
    // the page competes with it.
    EXPECT_EQ(ArchivedListing::serializedLockup(withServerData(nestedLockup(7))), std::nullopt);
    // The member written first wins, though its key sorts last.
    EXPECT_EQ(ArchivedListing::serializedLockup(withServerData(
                  R"({"z":{"lockup":{"title":"First"}},"a":{"lockup":{"title":"Second"}}})")),
              (ArchivedListing::Lockup{"First", std::nullopt}));
    // A title that is no text is not a lockup; the search goes on below it.
    EXPECT_EQ(ArchivedListing::serializedLockup(withServerData(
                  R"({"lockup":{"title":7,"inner":{"lockup":{"title":"Inner","subtitle":3}}}})")),
              (ArchivedListing::Lockup{"Inner", std::nullopt}));
    // In an array the first five elements are searched. A lockup at index 5 is passed over, while
    // the one at index 4 below is found.
    EXPECT_EQ(ArchivedListing::serializedLockup(
                  withServerData(R"([0,1,2,3,4,{"lockup":{"title":"Sixth"}}])")),
              std::nullopt);
    EXPECT_EQ(ArchivedListing::serializedLockup(
                  withServerData(R"([0,1,2,3,{"lockup":{"title":"Fifth"}}])")),
              (ArchivedListing::Lockup{"Fifth", std::nullopt}));
    // JSON that breaks off gives no lockup rather than an exception.
    EXPECT_EQ(ArchivedListing::serializedLockup(withServerData(R"({"lockup":)")), std::nullopt);
}

TEST(ArchivedListing, linkedDataNamesOnlyApplications)
{
    // The first block is valid but names an organization, the second does not parse, and neither
    // may stop the search before the third.
    const std::string page =
        R"(<script type="application/ld+json">{"@type":"Organization","name":"Example Labs"}</script>)"
        R"(<script type="application/ld+json">not json</script>)"
        R"(<script type="application/ld+json">{"@type":"MobileApplication","name":"Tally"}</script>)";
    EXPECT_EQ(ArchivedListing::softwareName(page), "Tally");
    // Cutting the page at its last script tag leaves the two blocks that give no name.
    EXPECT_EQ(ArchivedListing::softwareName(page.substr(0, page.rfind("<script"))), std::nullopt);
}

TEST(ArchivedListing, playMetaDescriptionIsASecondLineUpToEightyCharacters)
{
    // The linked data supplies a name so that a listing exists and can be dereferenced whatever
    // becomes of the description. The description goes in raw, so the caller must escape it for an
    // HTML attribute.
    const auto shortDescription = [](const std::string& description) {
        const std::string page =
            "<html><head><meta name=\"description\" content=\"" + description +
            "\"><script type=\"application/ld+json\">{\"@type\":\"SoftwareApplication\","
            "\"name\":\"Tally\"}</script></head></html>";
        const auto listing = ArchivedListing::read(Store::googlePlay, page);
        const auto found = listing->fields.find(ListingField::shortDescription);
        return found == listing->fields.end() ? std::nullopt
                                              : std::optional<std::string>(found->second);
    };
    // Accented letters count once each, however many bytes they take.
    const std::string eighty =
        std::string(70, 'a') + "\u00e9\u00e9\u00e9\u00e9\u00e9" + "&amp;bcde";
    // The length is measured after entities are decoded: 70 letters, 5 accented ones, "&" and
    // "bcde" make 80, although the source text has 84 characters in 89 bytes. One more letter
    // makes 81 and the line is dropped, not shortened.
    EXPECT_EQ(shortDescription(eighty),
              std::string(70, 'a') + "\u00e9\u00e9\u00e9\u00e9\u00e9&bcde");
    EXPECT_EQ(shortDescription(eighty + "f"), std::nullopt);
}

TEST(ArchivedListing, noListingWithoutANameThatSurvivesCleaning)
{
    // The heading is there, but tags, white space and the comment clean away to nothing, which
    // counts as having no name.
    EXPECT_EQ(ArchivedListing::read(Store::appStore,
                                    R"(<div id="title"><h1> <span> </span> <!-- x --></h1></div>)"),
              std::nullopt);
    EXPECT_EQ(ArchivedListing::read(Store::googlePlay, "<html><body>Gone</body></html>"),
              std::nullopt);
    // A second line that cleans to nothing is left out.
    const auto listing = ArchivedListing::read(
        Store::appStore,
        withServerData(R"({"data":[{"lockup":{"title":"Puddle","subtitle":" <b></b> "}}]})"));
    // Stops the test here if there is no listing, since the next line dereferences it.
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->fields,
              (std::map<ListingField, std::string>{{ListingField::name, "Puddle"}}));
    EXPECT_EQ(
        ArchivedListing::read(Store::googlePlay,
                              R"(<a itemprop="name" href="#"> <span>  Old Tally </span></a>)"),
        (ListingSnapshot{{{ListingField::name, "Old Tally"}}}));
}

TEST(ArchivedListing, cleanMakesFragmentsPlain)
{
    EXPECT_EQ(ArchivedListing::clean("  <b>Puddle</b>&nbsp;&amp;\n\t<!-- <i>x</i> -->Rain&#8217;s "
                                     "\u200EDiary&#x200F;  "),
              "Puddle & Rain\u2019s Diary");
    // An entity that is not known and a "<" that opens no tag stay as text.
    EXPECT_EQ(ArchivedListing::clean("&unknown; a < b"), "&unknown; a < b");
}

TEST(ArchivedListing, declaredLanguageDecidesEnglish)
{
    EXPECT_EQ(ArchivedListing::language(R"(<html prefix="og: x" dir="ltr" lang="en-US">)"),
              "en-US");
    // Letter case and an underscore in place of the hyphen do not matter, and a page that declares
    // no language, as on the next line, passes as English.
    EXPECT_TRUE(ArchivedListing::isEnglish(R"(<html lang="EN_gb">)"));
    EXPECT_TRUE(ArchivedListing::isEnglish("<html><body>no language</body></html>"));
    EXPECT_FALSE(ArchivedListing::isEnglish(R"(<html class="x" lang="fr-FR">)"));
    // The attribute must follow white space inside the root element.
    EXPECT_EQ(ArchivedListing::language(R"(<html xml:lang="de">)"), std::nullopt);
}

TEST(ArchivedListing, aDamagedGzipBodyIsReadAsItCame)
{
    const std::string page = "<html><body>Puddle</body></html>";
    // A plain gzip header takes ten bytes, so twelve leave a recognizable start with almost none
    // of the data.
    const std::string damaged = RawArchive::gzip(page).substr(0, 12);
    EXPECT_EQ(ArchivedListing::text(damaged), HTMLText::decodeUTF8(damaged));
    EXPECT_EQ(ArchivedListing::text(RawArchive::gzip(page)), page);
    // The byte 0xE9 opens a UTF-8 sequence that is not completed, so it becomes one replacement
    // character and the rest of the text is kept.
    EXPECT_EQ(ArchivedListing::text("caf\xE9"), "caf\uFFFD");
    // A body that would inflate past the cap is not inflated.
    const std::string bomb = RawArchive::gzip(std::string(ArchivedListing::kMaxPageBytes + 1, ' '));
    EXPECT_EQ(ArchivedListing::text(bomb), HTMLText::decodeUTF8(bomb));
}

} // namespace
} // namespace tallisk
