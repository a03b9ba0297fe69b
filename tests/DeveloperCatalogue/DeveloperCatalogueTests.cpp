/*
 * Pins the requests built for Apple's lookup, Google Play reporting and Google Play pages, how
 * each answer is read, and how the apps found are stored. The request and parsing tests touch
 * neither network nor database: text or a fixture goes in, and addresses or CatalogueApp values
 * come out to be compared whole, order included. The tests for adding pass such values to an
 * in-memory TalliskDatabase together with a fixed time, then read tracked apps, unreleased marks
 * and store faces back from it.
 */
#include "DeveloperCatalogue/DeveloperCatalogue.h"

#include "Records/StoreApp.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/ExpectParseError.h"
#include "StoreAccess/StoreConstants.h"
#include "Support/Fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>

namespace tallisk {

// Failures show the apps, not their bytes.
void PrintTo(const CatalogueApp& app, std::ostream* os)
{
    *os << app.id() << " \"" << app.name << "\" icon " << app.icon.value_or("none")
        << (app.unreleased ? " unreleased" : "");
}

namespace {

using namespace std::chrono_literals;
using testing::fixtureBytes;

std::string catalogueFixture(const std::string& name)
{
    return fixtureBytes("DeveloperCatalogue/" + name);
}

// The icons expected from developer-lookup.json, both at 128x128. The third app read from that
// fixture is expected to have none.
const std::string kDiaryIcon =
    "https://is1-ssl.mzstatic.com/image/thumb/Purple/v4/cc/icon.png/128x128bb.png";
const std::string kSketchIcon =
    "https://is1-ssl.mzstatic.com/image/thumb/Purple/v4/dd/sketch.png/128x128bb.png";

// -- Requests

TEST(DeveloperCatalogueRequests, buildEachStoresAddressAndHeaders)
{
    const auto apple = DeveloperCatalogue::appleRequest("1111111111", "FR");
    // The country is lower-cased for Apple, "FR" giving country=fr, while playRequest below
    // upper-cases it, "br" giving gl=BR.
    EXPECT_EQ(apple.url,
              "https://itunes.apple.com/lookup?id=1111111111&entity=software&limit=200&country=fr");
    EXPECT_EQ(apple.headers.at("User-Agent"), StoreConstants::safariUA);

    const auto first = DeveloperCatalogue::playAccountRequest("tok", std::nullopt);
    // Without a token the pageToken parameter is left out, which asks for the first page.
    EXPECT_EQ(first.url,
              "https://playdeveloperreporting.googleapis.com/v1beta1/apps:search?pageSize=1000");
    EXPECT_EQ(first.headers.at("Authorization"), "Bearer tok");
    EXPECT_EQ(first.headers.at("Accept"), "application/json");
    // The token is percent-encoded, "a+b/c" becoming a%2Bb%2Fc. A bare plus in a query can be read
    // as a space, and the service would then receive another token.
    EXPECT_EQ(DeveloperCatalogue::playAccountRequest("tok", "a+b/c").url,
              "https://playdeveloperreporting.googleapis.com/v1beta1/apps:search?pageSize=1000"
              "&pageToken=a%2Bb%2Fc");

    // Language and country are appended to whatever address is given. This one already has a
    // query, so they follow an ampersand and its own hl=en stays in front; the address further
    // down has none, so they start with a question mark.
    const auto page = DeveloperCatalogue::playRequest(
        "https://play.google.com/store/apps/dev?id=57&hl=en", "br", "pt-BR");
    EXPECT_EQ(page.url, "https://play.google.com/store/apps/dev?id=57&hl=en&hl=pt-BR&gl=BR");
    EXPECT_EQ(page.headers.at("User-Agent"), StoreConstants::chromeUA);
    EXPECT_EQ(
        DeveloperCatalogue::playRequest("https://play.google.com/store/apps/developer", "us", "en")
            .url,
        "https://play.google.com/store/apps/developer?hl=en&gl=US");
    EXPECT_EQ(DeveloperCatalogue::playReportingScope(),
              "https://www.googleapis.com/auth/playdeveloperreporting");
}

// -- App Store

TEST(AppleDeveloperLookup, readsTheDeveloperAndEveryAppItCanPlace)
{
    const auto catalogue =
        DeveloperCatalogue::parseApple(catalogueFixture("developer-lookup.json"));
    EXPECT_EQ(catalogue.developer, "Puddle Labs");
    // The values are store, store id, name, icon and unreleased. One lookup answer can spread over
    // three stores, since each record is placed by itself, and an app without an icon is still
    // kept.
    const std::vector<CatalogueApp> expected{
        {Store::appStore, "1234567890", "Puddle – Weather Diary", kDiaryIcon, false},
        {Store::iPad, "2345678901", "Puddle Sketch", kSketchIcon, false},
        {Store::mac, "3456789012", "Ledger for Mac", std::nullopt, false},
    };
    EXPECT_EQ(catalogue.apps, expected);
    // The id is a store prefix, "ios" for the App Store, then a colon and the store's own id.
    EXPECT_EQ(catalogue.apps[0].id(), "ios:1234567890");
}

TEST(AppleDeveloperLookup, withoutAnArtistNameTakesTheFirstElementsDeveloper)
{
    // The artist record has no artistName, so the developer falls back to "Five Labs" from the
    // earlier of the two software records. The bare string is skipped instead of failing the whole
    // answer, and record 6 gives no app because it lacks a trackName. That leaves trackId 5, a
    // JSON number that becomes the text "5".
    const auto catalogue = DeveloperCatalogue::parseApple(R"({"results":[
        "stray",
        {"wrapperType":"software","trackId":5,"trackName":"Five","artistName":"Five Labs"},
        {"wrapperType":"artist","artistId":9},
        {"wrapperType":"software","trackId":6,"artistName":"No name, so no reading"}]})");
    EXPECT_EQ(catalogue.developer, "Five Labs");
    // This must be an ASSERT: the next line indexes the vector and would read past its end if no
    // app came back.
    ASSERT_EQ(catalogue.apps.size(), 1u);
    EXPECT_EQ(catalogue.apps[0].storeID, "5");
}

TEST(AppleDeveloperLookup, anUnreadableAnswerThrowsItsParseError)
{
    // The error tells how far reading got. Text that is no JSON is malformed, JSON whose top level
    // is an array or a number lacks its root, and an object needs an array under "results". A
    // resultCount of 0 without that array is still an error, not an empty catalogue.
    const std::vector<std::pair<std::string, ParseError>> cases{
        {"<html>", ParseError::malformed("not JSON")},
        {"", ParseError::malformed("not JSON")},
        {"[1]", ParseError::missing("root")},
        {"42", ParseError::missing("root")},
        {R"({"resultCount":0})", ParseError::missing("results")},
        {R"({"results":{"trackId":1}})", ParseError::missing("results")},
    };
    for (const auto& [body, error] : cases)
        EXPECT_TRUE(throwsParseError([&] { DeveloperCatalogue::parseApple(body); }, error)) << body;
}

// An expected value of nullopt means that no developer could be read. The name becomes the suffix
// of the test's name, so it may hold only letters, digits and underscores.
struct DeveloperCase {
    const char* name;
    std::string body;
    std::optional<DeveloperCatalogue::AppleDeveloper> expected;
};

class DeveloperOfAnApp : public ::testing::TestWithParam<DeveloperCase> {};

// The id asked for is "7" in every case, so a record with trackId 7 is the match and 3 is some
// other app.
TEST_P(DeveloperOfAnApp, readsTheLookedUpRecordsDeveloper)
{
    EXPECT_EQ(DeveloperCatalogue::parseAppleDeveloper(GetParam().body, "7"), GetParam().expected);
}

// In the first case record 3 comes first, yet 7 was asked for, so artist 70 wins. The name is
// artistName, then sellerName, then the id itself, which is how "70" ends up as a name. The
// artistId has to be a JSON number: in quotes it gives no developer. One result that is no object
// voids the whole answer, although parseApple skips such a result, and text that is no JSON gives
// nullopt where parseApple throws.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeveloperOfAnApp,
    ::testing::Values(
        DeveloperCase{"theAskedApp",
                      R"({"results":[{"trackId":3,"artistId":30,"artistName":"Other"},
                                     {"trackId":7,"artistId":70,"artistName":"Seven"}]})",
                      DeveloperCatalogue::AppleDeveloper{"70", "Seven"}},
        DeveloperCase{"firstWhenNoneMatches",
                      R"({"results":[{"trackId":3,"artistId":30,"artistName":"Other"}]})",
                      DeveloperCatalogue::AppleDeveloper{"30", "Other"}},
        DeveloperCase{"sellerWithoutArtistName",
                      R"({"results":[{"trackId":7,"artistId":70,"sellerName":"Seller"}]})",
                      DeveloperCatalogue::AppleDeveloper{"70", "Seller"}},
        DeveloperCase{"idWithoutAnyName", R"({"results":[{"trackId":7,"artistId":70}]})",
                      DeveloperCatalogue::AppleDeveloper{"70", "70"}},
        DeveloperCase{"noArtistId", R"({"results":[{"trackId":7,"artistId":"70"}]})", std::nullopt},
        DeveloperCase{"noResults", R"({"resultCount":0,"results":[]})", std::nullopt},
        DeveloperCase{"aResultThatIsNoObject", R"({"results":[{"trackId":7,"artistId":70},1]})",
                      std::nullopt},
        DeveloperCase{"notJSON", "<html>", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppleConsoleApps, anAppNoLookupReturnedIsUnreleased)
{
    const auto readings = ITunesLookup::parse(catalogueFixture("developer-lookup.json"));
    // The account's list drives the result: its order and names are kept, and apps that only the
    // lookup knows are not added. A lookup reading with the same id supplies the store and the
    // icon. Id 999 has no reading, so it is placed on the App Store without an icon and counts as
    // unreleased.
    const auto apps = DeveloperCatalogue::fromAccount(
        {{"2345678901", "Sketch (console name)"}, {"999", "Coming soon"}}, readings);
    const std::vector<CatalogueApp> expected{
        {Store::iPad, "2345678901", "Sketch (console name)", kSketchIcon, false},
        {Store::appStore, "999", "Coming soon", std::nullopt, true},
    };
    EXPECT_EQ(apps, expected);
}

// -- Google Play reporting

TEST(PlayReportingPage, readsPackagesNamesAndTheNextToken)
{
    const auto page = DeveloperCatalogue::parsePlayAccount(catalogueFixture("reporting-apps.json"));
    // The second app comes out named by its package id. Neither app gets an icon or an unreleased
    // mark from this source.
    const std::vector<CatalogueApp> expected{
        {Store::googlePlay, "com.puddle.diary", "Puddle – Weather Diary", std::nullopt, false},
        {Store::googlePlay, "com.puddle.sketch", "com.puddle.sketch", std::nullopt, false},
    };
    EXPECT_EQ(page.apps, expected);
    EXPECT_EQ(page.next, "CAESEWNvbS5wdWRkbGUuc2tldGNo");
}

TEST(PlayReportingPage, aPageWithoutAppsOrTokenIsEmptyAndLast)
{
    // Odd but valid JSON is no error here. Apps that are null or no objects are passed over, and a
    // token that is absent or a number reads as none, which ends the paging.
    for (const std::string body :
         {R"({})", R"({"apps":null,"nextPageToken":""})", R"({"apps":[1],"nextPageToken":7})"}) {
        const auto page = DeveloperCatalogue::parsePlayAccount(body);
        EXPECT_TRUE(page.apps.empty()) << body;
        EXPECT_EQ(page.next, std::nullopt) << body;
    }
}

TEST(PlayReportingPage, anUnreadableAnswerThrowsItsParseError)
{
    // Only text that is no JSON, or a top level that is no object, throws.
    EXPECT_TRUE(throwsParseError([] { DeveloperCatalogue::parsePlayAccount("{"); },
                                 ParseError::malformed("not JSON")));
    EXPECT_TRUE(throwsParseError([] { DeveloperCatalogue::parsePlayAccount(R"(["apps"])"); },
                                 ParseError::missing("root")));
}

// -- Google Play pages

TEST(PlayDeveloperLink, aNumericDeveloperHasAShowcaseAndAListUnderItsName)
{
    const auto developer =
        DeveloperCatalogue::playDeveloper(catalogueFixture("play-details-developer.html"));
    // The values are name, list address and showcase address. The list address is built from the
    // name, with spaces as plus signs and the ampersand as %26; left bare, it would end the id
    // parameter and cut the name to "Puddle ".
    const DeveloperCatalogue::PlayDeveloper expected{
        "Puddle & Rain Labs",
        "https://play.google.com/store/apps/developer?id=Puddle+%26+Rain+Labs",
        "https://play.google.com/store/apps/dev?id=5700313618786177705&hl=en"};
    EXPECT_EQ(developer, expected);
}

TEST(PlayDeveloperLink, aNamedDeveloperWithoutLinkTextIsNamedFromItsId)
{
    // With no link text the name is decoded from the id: plus becomes a space and %C3%A9 becomes
    // é. The list address keeps the id as it was encoded, with the host put before the relative
    // path. An id that is no number has no showcase.
    const auto developer = DeveloperCatalogue::playDeveloper(
        R"(<div><a class="x" href="/store/apps/developer?id=Puddle+Labs%C3%A9"></a></div>)");
    const DeveloperCatalogue::PlayDeveloper expected{
        "Puddle Labsé", "https://play.google.com/store/apps/developer?id=Puddle+Labs%C3%A9",
        std::nullopt};
    EXPECT_EQ(developer, expected);
}

TEST(PlayDeveloperLink, aNumericDeveloperWithoutLinkTextHasOnlyItsShowcase)
{
    // Link text of a single space counts as none. The number is not used as a name, and without a
    // name no list address can be built.
    const auto developer =
        DeveloperCatalogue::playDeveloper(R"(<a href="/store/apps/dev?id=42"> </a>)");
    const DeveloperCatalogue::PlayDeveloper expected{
        "", std::nullopt, "https://play.google.com/store/apps/dev?id=42"};
    EXPECT_EQ(developer, expected);
}

TEST(PlayDeveloperLink, aPageWithoutADeveloperLinkHasNoDeveloper)
{
    EXPECT_EQ(DeveloperCatalogue::playDeveloper(catalogueFixture("play-developer.html")),
              std::nullopt);
    // A link whose id is blank counts as no developer link, even though it has text.
    EXPECT_EQ(DeveloperCatalogue::playDeveloper(R"(<a href="/store/apps/dev?id=">x</a>)"),
              std::nullopt);
}

TEST(PlayDeveloperPage, readsEachLinkedPackageOnceFromItsFirstLink)
{
    const auto apps =
        DeveloperCatalogue::parsePlayDeveloper(catalogueFixture("play-developer.html"));
    // An app with no icon on the page is still listed, as the last two are, and the last one is
    // named by its package id.
    const std::vector<CatalogueApp> expected{
        {Store::googlePlay, "com.puddle.diary", "Puddle & Rain – Diary",
         "https://play-lh.googleusercontent.com/Qx3pBS0CuY4cxmTPa6kEMn5ZxGydvvfgoo=s128", false},
        {Store::googlePlay, "com.puddle.sketch", "Puddle Sketch",
         "https://play-lh.googleusercontent.com/Ab12Cd34Ef56=s128", false},
        {Store::googlePlay, "com.puddle.tides", "Tides & Moons", std::nullopt, false},
        {Store::googlePlay, "com.puddle.quiet", "com.puddle.quiet", std::nullopt, false},
    };
    EXPECT_EQ(apps, expected);
}

// -- Adding

class AddingCatalogueApps : public ::testing::Test {
protected:
    // Each test gets a fresh fixture and so an empty database. The time is fixed at 08:00 UTC,
    // which keeps results independent of the clock.
    TalliskDatabase db = TalliskDatabase::inMemory();
    const std::chrono::system_clock::time_point now = std::chrono::sys_days{2026y / 3 / 10} + 8h;
};

TEST_F(AddingCatalogueApps, makesNewAndCompetitorAppsTheUsersOwnAndSkipsOwnOnes)
{
    const auto own = db.upsert({std::nullopt, Store::appStore, "1", "Own", true, std::nullopt});
    const auto rival =
        db.upsert({std::nullopt, Store::googlePlay, "com.rival", "Rival", false, "My label"});

    // The three entries take the three paths: an app that is already the user's own, a tracked
    // competitor, and an app not yet tracked. The last two carry the unreleased flag.
    const auto added = DeveloperCatalogue::add(
        {
            {Store::appStore, "1", "Own (catalogue)", "https://a.example/1.png", false},
            {Store::googlePlay, "com.rival", "Rival (catalogue)", std::nullopt, true},
            {Store::iPad, "2", "New", "https://a.example/2.png", true},
        },
        db, "fr", now);

    ASSERT_EQ(added.size(), 2u);
    // The competitor's row keeps its id, its stored name and its label; the catalogue's name does
    // not replace them. Only isMine changes, from false to true.
    EXPECT_EQ(added[0],
              (TrackedApp{rival.id, Store::googlePlay, "com.rival", "Rival", true, "My label"}));
    EXPECT_EQ(added[1].store, Store::iPad);
    EXPECT_EQ(added[1].name, "New");
    EXPECT_TRUE(added[1].isMine);
    EXPECT_EQ(db.apps().size(), 3u);
    EXPECT_EQ(db.unreleasedApps(), (std::set<std::int64_t>{*rival.id, *added[1].id}));

    // Faces go in for every app with an icon, the skipped own app included.
    const auto ownFace = db.storeApp(Store::appStore, "1", "fr");
    ASSERT_TRUE(ownFace);
    EXPECT_EQ(ownFace->face.icon, "https://a.example/1.png");
    // The face takes the catalogue's name, while the tracked row compared at the end still says
    // "Own".
    EXPECT_EQ(ownFace->name, "Own (catalogue)");
    // The catalogue gave this app no icon, so no face was stored, although the app itself was
    // taken over.
    EXPECT_EQ(db.storeApp(Store::googlePlay, "com.rival", "fr"), std::nullopt);
    EXPECT_EQ(db.apps()[0], own);
}

TEST_F(AddingCatalogueApps, anUnreleasedAppLeftOutIsNotMarked)
{
    // The app is already the user's own, so add returns nothing for it, and the true in its
    // unreleased flag must not reach the database.
    const auto own = db.upsert({std::nullopt, Store::appStore, "1", "Own", true, std::nullopt});
    EXPECT_TRUE(
        DeveloperCatalogue::add({{Store::appStore, "1", "Own", std::nullopt, true}}, db, "us", now)
            .empty());
    EXPECT_TRUE(db.unreleasedApps().empty());
    EXPECT_EQ(db.apps(), std::vector<TrackedApp>{own});
}

} // namespace
} // namespace tallisk
