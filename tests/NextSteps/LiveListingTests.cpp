/*
 * Follows a listing from stored snapshots to a proposed edit. listings() builds one LiveListing
 * per country from snapshots and proposals, placement() and keywordItems() decide which missing
 * words go where, and draft() writes the result into copies of the affected fields. Most tests
 * build the listing by hand; the LiveListings fixture reads it from a database.
 */
#include "NextSteps/LiveListing.h"

#include "Records/Calendar.h"
#include "Strings/Language.h"

#include "Support/AdvisorHistory.h"
#include "Support/Days.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::day;
using Placement = NextStep::Placement;

// The listing and its keyword field carry different days, so a test can tell which of the two a
// draft was dated by.
LiveListing appStoreListing(std::string first, std::string second,
                            std::optional<std::string> keywords = std::nullopt)
{
    LiveListing listing;
    listing.store = Store::appStore;
    listing.day = day("2024-03-15");
    listing.first = std::move(first);
    listing.second = std::move(second);
    listing.keywords = std::move(keywords);
    // A keyword field that is not known has no reading day either.
    if (listing.keywords) listing.keywordsReadOn = day("2024-03-02");
    listing.language = {"us", "en-US", {"us"}};
    return listing;
}

TEST(LiveListingLines, eachStoreLabelsAndLimitsItsTwoLines)
{
    // Labels depend on the interface language, so it is pinned while they are compared.
    const Strings::ScopedLanguage english(UILanguage::en);
    auto listing = appStoreListing("Nimbo", "Edit pictures");
    EXPECT_EQ(listing.lines(),
              (std::vector<FicheLine>{{"Name", "Nimbo", 30}, {"Subtitle", "Edit pictures", 30}}));
    EXPECT_EQ(listing.text(ListingSlot::subtitle), "Edit pictures");
    EXPECT_EQ(listing.text(ListingSlot::title), std::nullopt);
    // Changing only the store relabels the same two texts and raises the second limit from 30 to
    // 80. Slots of the other store then answer with nothing.
    listing.store = Store::googlePlay;
    EXPECT_EQ(listing.lines(),
              (std::vector<FicheLine>{{"Title", "Nimbo", 30},
                                      {"Short Description", "Edit pictures", 80}}));
    EXPECT_EQ(listing.text(ListingSlot::shortDescription), "Edit pictures");
    EXPECT_EQ(listing.text(ListingSlot::subtitle), std::nullopt);
}

TEST(LiveListingKeywordField, carriesWholeWordsAndKeepsWhatTheUserKeeps)
{
    // Case and the blank after a comma do not matter, but "editor" does not match "editors". A
    // blank phrase counts as not carried.
    auto listing = appStoreListing("Nimbo", "", "Photo,editors, camera");
    EXPECT_TRUE(listing.keywordFieldCarries("photo camera"));
    EXPECT_FALSE(listing.keywordFieldCarries("photo editor"));
    EXPECT_FALSE(listing.keywordFieldCarries("  "));
    listing.keep = {"Café"};
    // An e followed by a combining accent equals the single character é, and outer blanks are
    // ignored. Dropping the accent altogether makes a different word.
    EXPECT_TRUE(listing.isKept(" cafe\u0301 "));
    EXPECT_FALSE(listing.isKept("cafe"));
}

TEST(NextStepsPlacement, missingWordsGoWhereAsked)
{
    const std::set<std::string> none;
    auto listing = appStoreListing("Photo Lab", "Quick fixes");
    // "photo" is in the name, so only "editor" is missing.
    EXPECT_EQ(NextSteps::placement("photo editor", listing, ListingSlot::subtitle, none),
              Placement::put({"editor"}, ListingSlot::subtitle));
    // The name has "photo" and the subtitle "fixes"; with nothing missing there is no placement.
    EXPECT_EQ(NextSteps::placement("photo fixes", listing, ListingSlot::subtitle, none),
              std::nullopt);
    // With both words missing, the phrase stays together as one item.
    EXPECT_EQ(NextSteps::placement("collage maker", listing, ListingSlot::subtitle, none),
              Placement::put({"collage maker"}, ListingSlot::subtitle));

    // A phrase the keyword field already carries moves up to the subtitle, whatever was asked.
    listing = appStoreListing("Lab", "Quick fixes", "photo,editor");
    EXPECT_EQ(NextSteps::placement("photo editor", listing, ListingSlot::keywords, none),
              Placement::move(ListingSlot::subtitle));
    // Google Play has no keyword field, so the keywords still set on this listing are ignored and
    // the whole phrase is put.
    listing.store = Store::googlePlay;
    EXPECT_EQ(NextSteps::placement("photo editor", listing, ListingSlot::shortDescription, none),
              Placement::put({"photo editor"}, ListingSlot::shortDescription));
}

TEST(NextStepsPlacement, brandWordsNeverReachAVisibleLine)
{
    const std::set<std::string> brands{"nimbo"};
    const auto listing = appStoreListing("Lab", "Quick fixes", "camera");
    // A brand word in the phrase rules out a visible line entirely, while the keyword field just
    // leaves that word out and takes the rest.
    EXPECT_EQ(NextSteps::placement("nimbo editor", listing, ListingSlot::name, brands),
              std::nullopt);
    EXPECT_EQ(NextSteps::placement("nimbo editor", listing, ListingSlot::keywords, brands),
              Placement::put({"editor"}, ListingSlot::keywords));
}

TEST(NextStepsKeywordItems, dropsRepeatsPluralsStopWordsAndWhatTheFieldHas)
{
    auto listing = appStoreListing("Lab", "Word games");
    // "game" is covered by "games" in the subtitle, the second "puzzle" is a repeat, and "the" and
    // "go" are dropped too, which leaves one item.
    EXPECT_EQ(NextSteps::keywordItems({"game", "puzzle", "puzzle", "the", "go"}, listing, {}),
              Placement::put({"puzzle"}, ListingSlot::keywords));
    // Once the field has "puzzle" nothing is left, and the result is no placement rather than an
    // empty one.
    listing.keywords = "puzzles, puzzle";
    EXPECT_EQ(NextSteps::keywordItems({"game", "puzzle"}, listing, {}), std::nullopt);
}

TEST(NextStepsEdits, appendingFollowsTheLinesOwnSeparatorAndClosingMark)
{
    struct Case {
        const char* line;
        const char* result;
    };
    // A blank line takes the word capitalized. Otherwise the line's own separator is reused with
    // its spacing, a comma is the fallback, as after "&", and a closing mark stays at the end.
    for (const auto& c :
         {Case{"  ", "Editor"}, Case{"Snap・Crop", "Snap・Crop・editor"},
          Case{"Snap · Crop", "Snap · Crop · editor"}, Case{"Snap & Crop!", "Snap & Crop, editor!"},
          Case{"写真、編集。", "写真、編集、editor。"}}) {
        EXPECT_EQ(NextSteps::appending("editor", c.line), c.result) << c.line;
    }
    // Only the first letter is raised, including an accented one.
    EXPECT_EQ(NextSteps::appending("photo editor", ""), "Photo editor");
    EXPECT_EQ(NextSteps::appending("éditeur", ""), "Éditeur");

    // A trailing blank or comma must not leave an empty item before the new one.
    EXPECT_EQ(NextSteps::appendingKeyword("x", "a,b "), "a,b,x");
    EXPECT_EQ(NextSteps::appendingKeyword("x", "a,b,"), "a,b,x");
    EXPECT_EQ(NextSteps::appendingKeyword("x", " "), "x");

    // Positions count from zero over the comma-separated items, empty ones included.
    EXPECT_EQ(NextSteps::removingKeywords({1}, "a, b ,c"), "a,c");
    // The items are "a", " b", "" and "c". Removing 0 and 2 leaves " b,c" with its blank
    // untouched, and position 9 is ignored because it is out of range.
    EXPECT_EQ(NextSteps::removingKeywords({0, 2, 9}, "a, b,,c"), " b,c");
}

TEST(NextStepsDraft, aMoveTakesTheMovedWordsOutOfTheKeywordFieldUnlessKept)
{
    // "Photo" consists only of moved words and leaves the field. "editor pro" stays, because "pro"
    // is not part of the phrase and would be lost with it.
    auto listing = appStoreListing("Lab", "Quick fixes", "Photo, editor pro, camera");
    const auto draft =
        NextSteps::draft(Placement::move(ListingSlot::subtitle), "photo editor", listing, 12);
    ASSERT_EQ(draft.fields.size(), 2U);
    EXPECT_EQ(draft.fields[0], (ListingDraft::Field{ListingSlot::subtitle,
                                                    "Quick fixes",
                                                    "Quick fixes, photo editor",
                                                    {"photo editor"},
                                                    {}}));
    EXPECT_EQ(draft.fields[1], (ListingDraft::Field{ListingSlot::keywords,
                                                    "Photo, editor pro, camera",
                                                    " editor pro, camera",
                                                    {},
                                                    {"Photo"}}));
    // The draft changes a visible line, so it is dated by the listing and not by the keyword
    // field.
    EXPECT_EQ(draft.readOn, listing.day);
    EXPECT_EQ(draft.appID, 12);
    EXPECT_EQ(draft.language, listing.language);
    EXPECT_EQ(draft.shownName, "Lab");
    EXPECT_EQ(draft.shownSecond, "Quick fixes");

    // With "photo" kept, no keyword may be removed, so the draft has only the subtitle field.
    listing.keep = {"photo"};
    EXPECT_EQ(NextSteps::draft(Placement::move(ListingSlot::subtitle), "photo editor", listing, 12)
                  .fields.size(),
              1U);
}

TEST(NextStepsDraft, aPutIntoTheKeywordFieldIsDatedByTheField)
{
    auto listing = appStoreListing("Lab", "Quick fixes", "camera");
    const auto put = Placement::put({"photo", "editor"}, ListingSlot::keywords);
    auto draft = NextSteps::draft(put, "photo editor", listing, 12);
    // The two words are joined by a comma into one added text, ready to paste into the field.
    EXPECT_EQ(draft.fields,
              (std::vector<ListingDraft::Field>{
                  {ListingSlot::keywords, "camera", "camera,photo,editor", {"photo,editor"}, {}}}));
    EXPECT_EQ(draft.readOn, day("2024-03-02"));

    // When the field is unknown, the draft still names the words to add but has no text before or
    // after, and no day.
    listing.keywords.reset();
    listing.keywordsReadOn.reset();
    draft = NextSteps::draft(put, "photo editor", listing, 12);
    EXPECT_EQ(draft.fields,
              (std::vector<ListingDraft::Field>{
                  {ListingSlot::keywords, std::nullopt, std::nullopt, {"photo,editor"}, {}}}));
    EXPECT_EQ(draft.readOn, std::nullopt);
}

struct LiveListings : ::testing::Test {
    testing::AdvisorHistory history;
    Day today = history.today;

    std::map<std::string, LiveListing> read(const TrackedApp& app,
                                            const std::set<std::string>& countries)
    {
        return NextSteps::listings(history.db, app, countries, today);
    }
    // Noon lies well inside the local day, so the proposal's time maps back to the day it was
    // given.
    std::chrono::system_clock::time_point noonOf(Day day)
    {
        return day.startDate(Calendar::current()) + std::chrono::hours(12);
    }
};

TEST_F(LiveListings, theKeywordFieldComesFromTheNewestProposalThatCarriesOne)
{
    const auto app = history.own("12", "Photo Lab");
    history.track(app, "photo editor", Market::appStore("us", "en"));
    history.listing(app, "us", today, "Photo Lab", "Edit pictures");
    // The later proposal has no keywords, so the field, its reading day and the kept words all
    // come from this one.
    history.proposal(app, "en-US", noonOf(day("2024-03-02")), "photo,camera",
                     std::vector<std::string>{"camera"});
    history.proposal(app, "en-US", noonOf(day("2024-03-09")), std::nullopt);

    const auto listings = read(app, {"us"});
    ASSERT_EQ(listings.size(), 1U);
    const auto& listing = listings.at("us");
    EXPECT_EQ(listing.first, "Photo Lab");
    EXPECT_EQ(listing.second, "Edit pictures");
    EXPECT_EQ(listing.day, today);
    EXPECT_EQ(listing.keywords, "photo,camera");
    EXPECT_EQ(listing.keywordsReadOn, day("2024-03-02"));
    EXPECT_EQ(listing.keep, std::vector<std::string>{"camera"});
    EXPECT_EQ(listing.language, (ProposalLanguage{"us", "en-US", {"us"}}));
}

TEST_F(LiveListings, theSecondLineIsLookedForInOlderSnapshotsButTheNameIsNot)
{
    const auto app = history.own("12", "Photo Lab");
    // In the US the newest snapshot supplies the name and the day, and its missing second line is
    // filled from three days earlier. In France the newest snapshot has no name, and the older one
    // is not used for it.
    history.listing(app, "us", today.adding(-5), "Photo Lab", "Edit pictures");
    history.listing(app, "us", today.adding(-2), "Photo Lab 2", std::nullopt);
    history.listing(app, "fr", today.adding(-4), "Photo Lab", "Retouche");
    history.listing(app, "fr", today.adding(-1), std::nullopt, "Retouche");
    // A country that no store language covers and the storefront table does not know.
    history.listing(app, "zz", today, "Photo Lab", "Edit");

    const auto listings = read(app, {"us", "fr", "zz", "de"});
    // Only "us" and "zz" remain: France lacks a name and Germany has no snapshot.
    EXPECT_EQ(listings.size(), 2U);
    EXPECT_EQ(listings.at("us").first, "Photo Lab 2");
    EXPECT_EQ(listings.at("us").second, "Edit pictures");
    EXPECT_EQ(listings.at("us").day, today.adding(-2));
    EXPECT_FALSE(listings.contains("fr"));
    // The country code stands in for the language when there is none to map to.
    EXPECT_EQ(listings.at("zz").language, (ProposalLanguage{"zz", "zz", {"zz"}}));
}

TEST_F(LiveListings, aGooglePlayListingHasNoKeywordFieldAndItsOwnLines)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const auto app = history.own("com.nimbo", "Nimbo", Store::googlePlay);
    history.track(app, "photo editor", Market::googlePlay("de", "de"));
    history.track(app, "photo editor", Market::googlePlay("at", "de"));
    history.listing(app, "de", today, "Nimbo", "Fotos bearbeiten");
    history.listing(app, "at", today, "Nimbo", "Fotos bearbeiten");
    // This proposal does carry keywords, which shows that a Play listing leaves them out on
    // purpose.
    history.proposal(app, "de-DE", noonOf(today), "foto");

    const auto listings = read(app, {"de", "at"});
    ASSERT_EQ(listings.size(), 2U);
    const auto& listing = listings.at("at");
    EXPECT_EQ(listing.keywords, std::nullopt);
    EXPECT_EQ(listing.keywordsReadOn, std::nullopt);
    EXPECT_TRUE(listing.keep.empty());
    // One Play listing text serves both countries.
    EXPECT_EQ(listing.language, (ProposalLanguage{"de", "de-DE", {"de", "at"}}));
    const auto lines = listing.lines();
    EXPECT_EQ(lines[0].label, "Title");
    EXPECT_EQ(lines[0].limit, 30);
    EXPECT_EQ(lines[1].label, "Short Description");
    EXPECT_EQ(lines[1].limit, 80);
}

// An app that was never saved has no id to look snapshots up by, so the map comes back empty.
TEST_F(LiveListings, anAppWithoutIdHasNoListing)
{
    TrackedApp app;
    app.name = "Unsaved";
    EXPECT_TRUE(read(app, {"us"}).empty());
}

} // namespace
} // namespace tallisk
