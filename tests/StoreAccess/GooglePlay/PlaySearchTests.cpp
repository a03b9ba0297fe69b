/*
 * Tests how a Google Play search page becomes a ranked list of apps. Helpers build the sections of
 * the ds:4 block, namely a featured card, a result list and a message, and put them into a page
 * with a title. Parsing compares the title with the term, reads the sections above the list and
 * then the list itself, and cross-checks the position in the list's name against the number of
 * cards read. Anything that would make the ranking doubtful has to throw rather than give a
 * shorter or shifted list.
 */
#include "StoreAccess/GooglePlay/PlaySearch.h"

#include "Records/JSONCoding.h"
#include "StoreAccess/ExpectParseError.h"
#include "StoreAccess/GooglePlay/PlayPage.h"
#include "Support/JSONText.h"
#include "Support/JSONValue.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

namespace tallisk {
namespace {

using testing::jsonArray;
using testing::jsonString;
using testing::placeAt;

// Sections, entries and the block are JSON text.
std::string entry(const std::string& package, const std::string& name,
                  std::optional<std::string> link = {})
{
    // Starts out empty and grows as placeAt adds the arrays that each path needs. The link points
    // at the entry's own package unless a test passes another, since the parser compares the two.
    std::string item;
    placeAt(item, {0, 0, 0}, jsonString(package));
    placeAt(item, {0, 3}, jsonString(name));
    placeAt(item, {0, 1, 3, 2},
            jsonString("https://play-lh.example/icon-" + package + "=w240-h480"));
    // Entries carry a rating but no number of ratings, so their faces are expected without a
    // count.
    placeAt(item, {0, 4, 1}, "4.5");
    placeAt(item, {0, 10, 4, 2}, jsonString(link.value_or("/store/apps/details?id=" + package)));
    return item;
}

std::string listSection(std::string_view entries,
                        std::string_view name = "search_results_cluster_apps_range_0")
{
    // The default name ends in range_0, a list that starts at the very top. A test that puts a
    // featured card above it has to pass a name ending in range_1, or the positions contradict
    // each other.
    std::string section;
    placeAt(section, {3, 1, 0, 0}, jsonString(name));
    placeAt(section, {22, 0}, entries);
    return section;
}

std::string featuredSection(const std::string& package, const std::string& name)
{
    // A card names its package only through the link at [23][0]. Its name, icon and rating sit in
    // an app record at [23][16][2], which uses the same places 0, 51 and 95 as the record of a
    // details page.
    std::string section;
    placeAt(section, {23, 0}, jsonString("/store/apps/details?id=" + package));
    placeAt(section, {23, 16, 2, 0, 0}, jsonString(name));
    placeAt(section, {23, 16, 2, 95, 0, 3, 2}, R"("https://play-lh.example/card=s512")");
    placeAt(section, {23, 16, 2, 51, 0, 1}, "4.1");
    placeAt(section, {23, 16, 2, 51, 2, 1}, "1200");
    return section;
}

std::string messageSection(std::optional<std::string> link)
{
    // Without a link the message says that there are no results; with one it offers another
    // spelling, and the term is read from the link's q parameter.
    std::string message;
    placeAt(message, {2}, "1");
    if (link) placeAt(message, {3, 4, 2}, jsonString(*link));
    std::string section;
    placeAt(section, {25, 0}, "[" + message + "]");
    return section;
}

std::string searchPage(std::initializer_list<std::string_view> sections,
                       const std::string& title = "photo editor - Apps on Google Play")
{
    // The sections go to [0][1] of the block. The default title fits the term "photo editor", so a
    // test that searches for something else must pass its own title.
    std::string block;
    placeAt(block, {0, 1}, jsonArray(sections));
    return "<html><head><title>" + title +
           "</title></head><script nonce=\"n\">AF_initDataCallback({key: 'ds:4', hash: '1', "
           "data:" +
           block + ", sideChannel: {}});</script></html>";
}

TEST(PlaySearch, requestEncodesTheTermAndCapitalisesTheCountry)
{
    const auto request = PlaySearch::request("c++ photo editor", "pt-BR", "br");
    // A plus sign in the term becomes %2B and a space %20; left as it is, the plus would be read
    // as a space in a query.
    EXPECT_EQ(
        request.url,
        "https://play.google.com/store/search?q=c%2B%2B%20photo%20editor&c=apps&hl=pt-BR&gl=BR");
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.headers.size(), 1u);
    EXPECT_TRUE(request.headers.contains("User-Agent"));
    EXPECT_FALSE(request.body.has_value());
}

TEST(PlaySearch, readsTheFeaturedCardThenTheListWithFaces)
{
    // The list is named range_1 because the card takes position 0. The term differs from the title
    // in case only, which still matches, and the echo gives back the caller's spelling rather than
    // the title's.
    const auto page = PlaySearch::parse(
        searchPage({featuredSection("com.card.app", "Card &amp; Co"),
                    listSection(jsonArray({entry("com.a.one", "One"), entry("com.b.two", "Two")}),
                                "search_results_cluster_apps_range_1")}),
        "PHOTO Editor");
    EXPECT_EQ(page.ids, (std::vector<std::string>{"com.card.app", "com.a.one", "com.b.two"}));
    // The total is the number of apps read, card included: 1 + 2.
    EXPECT_EQ(page.totalCount, 3);
    EXPECT_EQ(page.termEcho, "PHOTO Editor");
    EXPECT_EQ(page.storefront, std::nullopt);
    EXPECT_EQ(page.spellCorrection, std::nullopt);
    EXPECT_EQ(page.top.front(), (SearchEntry{"com.card.app", "Card & Co", std::nullopt}));
    EXPECT_EQ(page.faces.at("com.card.app"),
              (AppFace{"https://play-lh.example/card=s128", 4.1, 1200}));
    EXPECT_EQ(page.faces.at("com.a.one"),
              (AppFace{"https://play-lh.example/icon-com.a.one=s128", 4.5, std::nullopt}));
}

TEST(PlaySearch, keepsThirtyResultsAndOnlyTheirFaces)
{
    // Forty entries go in, n0 to n39, and the result ends at n29. Faces are cut along with the
    // ids, so no face is left without a result.
    std::string entries = "[";
    for (int i = 0; i < 40; ++i)
        entries += (i > 0 ? "," : "") + entry("com.app.n" + std::to_string(i), "App");
    const auto page = PlaySearch::parse(searchPage({listSection(entries + "]")}), "photo editor");
    EXPECT_EQ(page.ids.size(), 30u);
    EXPECT_EQ(page.totalCount, 30);
    EXPECT_EQ(page.ids.back(), "com.app.n29");
    EXPECT_EQ(page.faces.size(), 30u);
    EXPECT_FALSE(page.faces.contains("com.app.n30"));
}

TEST(PlaySearch, emptyAndCardOnlyPages)
{
    // A message without a link is what makes an empty result valid; a page with neither apps nor
    // message is refused as missing its list.
    const auto empty =
        PlaySearch::parse(searchPage({messageSection(std::nullopt)}), "photo editor");
    EXPECT_TRUE(empty.ids.empty());
    EXPECT_EQ(empty.totalCount, 0);
    // A card alone is a complete result, with no list needed beneath it.
    const auto card =
        PlaySearch::parse(searchPage({featuredSection("com.card.app", "Card")}), "photo editor");
    EXPECT_EQ(card.ids, std::vector<std::string>{"com.card.app"});
}

TEST(PlaySearch, readsTheSpellCorrectionTheStoreOffers)
{
    const auto page =
        PlaySearch::parse(searchPage({messageSection("/store/search?q=photo+editor&c=apps"),
                                      listSection(jsonArray({entry("com.a.one", "One")}))}),
                          "photo editor");
    EXPECT_EQ(page.spellCorrection, "photo editor");
    const auto section = [](std::string link) {
        return parseJSON(messageSection(std::move(link)));
    };
    // The q parameter is found wherever it stands in the link, and both + and %20 decode to a
    // space. A link without q offers no correction.
    EXPECT_EQ(PlaySearch::correction(section("/store/search?c=apps&q=caf%C3%A9%20bar")),
              "café bar");
    EXPECT_EQ(PlaySearch::correction(section("/store/search?c=apps")), std::nullopt);
    // A message that carries a link does not count as saying that nothing was found.
    EXPECT_FALSE(PlaySearch::saysNoResults(section("/store/search?q=x")));
}

TEST(PlaySearch, rangeStartIsTheFirstOfTheClosingNumbers)
{
    // Counts from 0, and the number after it, such as 20 or 30, is ignored. Extra underscores do
    // no harm, but the numbers must close the name, so "range_3_x" gives nothing, and neither does
    // "_7" with no text before it.
    EXPECT_EQ(PlaySearch::rangeStart("search_results_cluster_apps_range_1_20"), 1);
    EXPECT_EQ(PlaySearch::rangeStart("search_results_cluster_apps_range_0_30"), 0);
    EXPECT_EQ(PlaySearch::rangeStart("search_results_cluster_apps_range_12"), 12);
    EXPECT_EQ(PlaySearch::rangeStart("range__3_"), 3);
    EXPECT_EQ(PlaySearch::rangeStart("range"), std::nullopt);
    EXPECT_EQ(PlaySearch::rangeStart("_7"), std::nullopt);
    EXPECT_EQ(PlaySearch::rangeStart("range_x"), std::nullopt);
    EXPECT_EQ(PlaySearch::rangeStart("range_3_x"), std::nullopt);
}

// A recorded page with one featured card above a list named "…_range_1_20".
std::string featuredPage(std::string_view rangeName = "range_1_20")
{
    // Changing the range in the recorded page lets a test contradict the number of cards without
    // building a page. The recorded text must be present, as replace throws when find gives npos.
    auto page = storeFixture("play-search-featured.html");
    const std::string_view recorded = "range_1_20";
    page.replace(page.find(recorded), recorded.size(), rangeName);
    return page;
}

TEST(PlaySearch, readsARecordedPageWithAFeaturedCard)
{
    const auto page = PlaySearch::parse(featuredPage(), "tally counter");
    // The card's app leads the ids, and the apps of the list follow in page order.
    EXPECT_EQ(page.ids, (std::vector<std::string>{"com.tally.counter", "com.count.clicker",
                                                  "com.simple.tally"}));
    EXPECT_EQ(page.top.front().name, "Tally Counter – Simple Count");
    EXPECT_EQ(page.faces.at("com.tally.counter"),
              (AppFace{"https://play-lh.googleusercontent.com/tallyIcon=s128", 4.5873, 2143}));
}

TEST(PlaySearch, aListStartingAtTheTopLeavesNoRoomForAFeaturedCard)
{
    // range_0 says that the list begins at the top, yet one card was read above it. The message
    // counts from 1, so range start 0 appears as position 1.
    EXPECT_TRUE(throwsParseError(
        [] { PlaySearch::parse(featuredPage("range_0_30"), "tally counter"); },
        ParseError::malformed("the list starts at position 1 but 1 featured apps were read")));
}

TEST(PlaySearch, anErrorPageIsAServerFaultWhateverItsTitle)
{
    // Google's error page can come with status 200; its title names no search term.
    EXPECT_TRUE(throwsParseError(
        [] { PlaySearch::parse(storeFixture("play-error-502.html"), "photo editor"); },
        ParseError::serverError(502)));
    // A search page that carries its results is read, even when an app's name reads like an
    // error page.
    auto page = featuredPage();
    // The replaced text matches the pattern of an error page. It stays harmless because the block
    // is present, and the search for a server status matters only when it is not.
    const std::string_view name = "Simple Tally";
    page.replace(page.find(name), name.size(), "Error 502 (Server Error)");
    EXPECT_EQ(PlaySearch::parse(page, "tally counter").top.back().name, "Error 502 (Server Error)");
}

TEST(PlaySearch, similarAppsAboveTheListMayHoldApps)
{
    // A section named similar_apps is skipped, and its app appears neither in the ids nor as an
    // error. Under an unknown name the same section would be refused, as the case
    // unreadSectionHoldsApp shows.
    const auto page = PlaySearch::parse(
        searchPage({listSection(jsonArray({entry("com.similar.app", "S")}), "similar_apps"),
                    listSection(jsonArray({entry("com.a.one", "One")}))}),
        "photo editor");
    EXPECT_EQ(page.ids, std::vector<std::string>{"com.a.one"});
}

struct TitleCase {
    const char* name;
    std::string title;
    bool matches;
};

void PrintTo(const TitleCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlayTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(PlayTitle, matchesOnlyTheSearchPageOfTheTerm)
{
    // The term has a capital and an accent that the titles lack, so each true case also shows that
    // both are folded before comparing.
    EXPECT_EQ(PlayPage::titleMatches(GetParam().title, "Photo Éditor"), GetParam().matches);
}

// Dashes split the title, and one whole piece has to equal the term. A piece may also go on after
// a comma, provided there is only one comma and the rest names Google Play; "photo editor, apps"
// therefore fails, and so does the title with two commas.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayTitle,
    ::testing::Values(TitleCase{"alone", "photo editor", true},
                      TitleCase{"hyphenBefore", "PHOTO EDITOR - Apps on Google Play", true},
                      TitleCase{"enDashAfter", "Google Play \u2013 photo editor", true},
                      TitleCase{"commaGooglePlay", "photo editor, apps on Google Play", true},
                      TitleCase{"secondComma", "photo editor, apps, Google Play", false},
                      TitleCase{"commaWithoutStore", "photo editor, apps", false},
                      TitleCase{"otherTerm", "photo filter - Apps on Google Play", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlaySearchFailureCase {
    const char* name;
    std::string page;
    // The exact error, message included, since several cases differ only in which check is the
    // first to object.
    ParseError expected;
};

void PrintTo(const PlaySearchFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlaySearchFailure : public ::testing::TestWithParam<PlaySearchFailureCase> {};

TEST_P(PlaySearchFailure, refusesThePage)
{
    EXPECT_TRUE(throwsParseError([] { PlaySearch::parse(GetParam().page, "photo editor"); },
                                 GetParam().expected));
}

// Order matters in several cases. otherTerm has no sections either, but the title is checked
// first, and its error quotes the title only up to the long dash. cardAgainInTheList uses range_1
// so that the position check passes and the duplicate is what fails. An entry also fails when its
// package has no dot or its link names a different package.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaySearchFailure,
    ::testing::Values(
        PlaySearchFailureCase{"noTitle", "<html></html>", ParseError::missing("title")},
        PlaySearchFailureCase{
            "otherTerm", searchPage({}, "video editor - Apps - Google Play \u2014 x"),
            ParseError::termMismatch("photo editor", "video editor - Apps - Google Play")},
        PlaySearchFailureCase{
            "serverError",
            "<title>photo editor - Google Play</title>Error 503 (Service Unavailable)",
            ParseError::serverError(503)},
        PlaySearchFailureCase{"noSections", searchPage({}),
                              ParseError::missing("ds:4 result list")},
        PlaySearchFailureCase{"noListNoMessage", searchPage({"[1]"}),
                              ParseError::missing("ds:4 result list")},
        PlaySearchFailureCase{"cardWithoutPackage", searchPage({[] {
                                  auto s = featuredSection("com.x.y", "X");
                                  // Overwrites the link that featuredSection put there. Skipping
                                  // such a card would move each later app up by one place, so the
                                  // page is refused.
                                  placeAt(s, {23, 0}, "null");
                                  return s;
                              }()}),
                              ParseError::missing("featured card package")},
        PlaySearchFailureCase{
            "unreadSectionHoldsApp",
            searchPage({listSection(jsonArray({entry("com.other.app", "O")}), "other"),
                        listSection(jsonArray({entry("com.a.one", "One")}))}),
            ParseError::malformed("an unread section before the list holds com.other.app")},
        PlaySearchFailureCase{
            "listStartsBeforeTheCard",
            searchPage({featuredSection("com.card.app", "Card"),
                        listSection(jsonArray({entry("com.a.one", "One")}))}),
            ParseError::malformed("the list starts at position 1 but 1 featured apps were read")},
        PlaySearchFailureCase{"badPackage",
                              searchPage({listSection(jsonArray({entry("nodots", "N")}))}),
                              ParseError::malformed("package nodots")},
        PlaySearchFailureCase{
            "linkToAnotherPackage",
            searchPage({listSection(jsonArray({entry("com.a.one", "One",
                                                     "/store/apps/details?id=com.b.two")}))}),
            ParseError::malformed("package com.a.one links to /store/apps/details?id=com.b.two")},
        PlaySearchFailureCase{"noName", searchPage({listSection(jsonArray({[] {
                                  auto e = entry("com.a.one", "One");
                                  // A number in place of the name; the error quotes the package,
                                  // which was read before it.
                                  placeAt(e, {0, 3}, "7");
                                  return e;
                              }()}))}),
                              ParseError::malformed("title of com.a.one")},
        PlaySearchFailureCase{"cardAgainInTheList",
                              searchPage({featuredSection("com.card.app", "Card"),
                                          listSection(jsonArray({entry("com.card.app", "Card")}),
                                                      "search_results_cluster_apps_range_1")}),
                              ParseError::malformed("duplicate results")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlaySearch, missingSectionArrayIsNamed)
{
    // Here [0][1] is the number 5 instead of an array, so the error names that path. An array that
    // is present but holds no sections is reported as a missing result list instead.
    const std::string page = "<title>photo editor</title><script>AF_initDataCallback({key: "
                             "'ds:4', hash: '1', data:[[0, 5]], sideChannel: {}});</script>";
    EXPECT_TRUE(throwsParseError([&] { PlaySearch::parse(page, "photo editor"); },
                                 ParseError::missing("ds:4[0][1]")));
}

} // namespace
} // namespace tallisk
