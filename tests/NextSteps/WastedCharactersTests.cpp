/*
 * Checks which characters of an App Store keyword field are wasted and what the field looks like
 * without them. The field tests pass a raw field and the listing around it to the rule, which
 * answers with a pair: what was freed, and the shortened field. A missing answer means there is
 * nothing to free. The last test fills a context by hand, without a database, and checks how the
 * per-country listings are grouped into steps.
 */
#include "NextSteps/LiveListing.h"
#include "NextSteps/NextStepsContext.h"
#include "NextSteps/NextStepsRules.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

const Day kRead{2024, 3, 10};

// The defaults give a name and subtitle whose words the cases reuse: "Lumen" is covered by the
// name, "Light" and "Night" by the subtitle. Setting keywordsReadOn marks the keyword field as
// read.
LiveListing listingOf(std::string keywords, std::string name = "Lumen",
                      std::string subtitle = "Night light",
                      ProposalLanguage language = {"us", "en-US", {"us"}})
{
    LiveListing listing;
    listing.first = std::move(name);
    listing.second = std::move(subtitle);
    listing.keywords = std::move(keywords);
    listing.keywordsReadOn = kRead;
    listing.language = std::move(language);
    return listing;
}

struct WastedCase {
    const char* name;
    std::string field;
    // An empty string and no value mean different things here: a field of three spaces shrinks to
    // "", while a field that is already empty has no result.
    std::optional<std::string> expected; // the new field; none when nothing is freed
    std::int64_t freed = 0;
    std::vector<std::string> removed = {};
    std::int64_t spaces = 0;
    std::int64_t commas = 0;
};

class WastedField : public ::testing::TestWithParam<WastedCase> {};

TEST_P(WastedField, freesWhatTheFieldRepeatsOrPadsWith)
{
    const auto& c = GetParam();
    const auto found = NextSteps::wasted(c.field, listingOf(c.field), kRead);
    ASSERT_EQ(found.has_value(), c.expected.has_value());
    // The assertion above has made both sides agree, so a missing result is a pass and must not be
    // dereferenced below.
    if (!found) return;
    EXPECT_EQ(found->second, *c.expected);
    EXPECT_EQ(found->first.freed, c.freed);
    EXPECT_EQ(found->first.removed, c.removed);
    EXPECT_EQ(found->first.spaces, c.spaces);
    EXPECT_EQ(found->first.commas, c.commas);
}

// The freed count is the old length minus the new one: "photo,photo" has 11 characters and "photo"
// 5, which frees 6. Padding in a field without a comma shows up in freed but not in spaces, so "
// photo " frees 2 with spaces at 0. A plural goes even when it stands before its singular, as in
// "games,game", but "bus" beside "bu" and a Cyrillic word ending in a Latin s are left alone. The
// last argument supplies the test names, which gtest needs to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WastedField,
    ::testing::Values(WastedCase{"duplicate", "photo,photo", "photo", 6, {"photo"}},
                      WastedCase{"spaceAfterComma", "photo, editor", "photo,editor", 1, {}, 1},
                      WastedCase{"trailingComma", "photo,editor,", "photo,editor", 1, {}, 0, 1},
                      WastedCase{"emptyItem", "photo,,editor", "photo,editor", 1, {}, 0, 1},
                      WastedCase{"singlePadded", " photo ", "photo", 2, {}, 0},
                      WastedCase{"onlySpaces", "   ", "", 3, {}, 0},
                      WastedCase{"empty", "", std::nullopt},
                      WastedCase{"plural", "games,game", "game", 6, {"games"}},
                      WastedCase{"shortPlural", "bus,bu", std::nullopt},
                      WastedCase{"nonLatinPlural", "игрыs,игры", std::nullopt},
                      WastedCase{"inName", "lumen,timer", "timer", 6, {"lumen"}},
                      WastedCase{
                          "inNameAndSubtitle", "Lumen Light,timer", "timer", 12, {"Lumen Light"}},
                      WastedCase{"nothing", "timer,alarm", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameterised suite runs as Cases/WastedField, so this plain test doesn't use its fixture or
// its parameters.
TEST(WastedField, classifiesEachRemovedItemOnceAndKeepsWhatTheUserKeeps)
{
    // One item for each reason. "Lumen Night" needs both the name and the subtitle to be covered,
    // so it goes into its own list and not into the other two. Of the two "alarm" items one is
    // reported and one survives.
    auto listing = listingOf("Lumen,Night,Lumen Night,alarm,alarm");
    auto found = NextSteps::wasted(*listing.keywords, listing, kRead);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->first.inName, std::vector<std::string>{"Lumen"});
    EXPECT_EQ(found->first.inSubtitle, std::vector<std::string>{"Night"});
    EXPECT_EQ(found->first.inNameAndSubtitle, std::vector<std::string>{"Lumen Night"});
    EXPECT_EQ(found->first.duplicates, std::vector<std::string>{"alarm"});
    EXPECT_EQ(found->second, "alarm");

    listing = listingOf("lumen,timer");
    // The kept word matches the field's "lumen" despite its capital. With that item protected
    // nothing is left to free, so the rule gives no result at all.
    listing.keep = {"Lumen"};
    EXPECT_FALSE(NextSteps::wasted(*listing.keywords, listing, kRead));
    // The added space gives the rule something to free, and now the result also reports which item
    // it left in place because of the keep list.
    listing.keywords = "lumen, timer";
    found = NextSteps::wasted(*listing.keywords, listing, kRead);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->first.kept, std::vector<std::string>{"lumen"});
    EXPECT_EQ(found->second, "lumen,timer");
}

TEST(WastedCharacters, oneStepPerLocalizationDraftedForTheAppStore)
{
    NextStepsContext context;
    context.app.id = 12;
    context.app.store = Store::iPad;
    context.appID = 12;
    // One localization serving two countries. The same field is read in both, and they have to end
    // up in one step.
    const ProposalLanguage english{"gb", "en-GB", {"gb", "au"}};
    context.listings["au"] = listingOf("photo,photos", "Lumen", "Night light", english);
    context.listings["gb"] = listingOf("photo,photos", "Lumen", "Night light", english);
    context.listings["fr"] =
        listingOf("photo, cadre", "Lumen", "Veilleuse", {"fr", "fr-FR", {"fr"}});
    context.listings["de"] = listingOf("foto", "Lumen", "Nachtlicht", {"de", "de-DE", {"de"}});
    // The German field has no read day and nothing to free, so it adds no step to the two expected
    // below.
    context.listings["de"].keywordsReadOn.reset();

    const auto steps = NextSteps::wastedCharacters(context);
    ASSERT_EQ(steps.size(), 2U);
    // After the app and locale the id lists the removed words and the counts of spaces and commas.
    // The French id further down has no removed word and a 1 for the space after its comma.
    EXPECT_EQ(steps[0].id, "wasted|12|en-GB|photos|0|0");
    EXPECT_EQ(steps[0].countries, (std::vector<std::string>{"au", "gb"}));
    // The freed count with its sign turned: "photo,photos" has 12 characters and "photo" 5, so 7
    // are freed. A larger saving therefore gets a smaller order value.
    EXPECT_EQ(steps[0].order, std::vector<double>{-7});
    ASSERT_EQ(steps[0].drafts.size(), 1U);
    // The app was set up as an iPad app, yet the draft names the App Store.
    EXPECT_EQ(steps[0].drafts[0].store, Store::appStore);
    EXPECT_EQ(steps[0].drafts[0].fields[0].text, "photo");
    EXPECT_EQ(steps[1].id, "wasted|12|fr-FR||1|0");

    // Google Play has no keyword field, so the same listings give no step there.
    context.app.store = Store::googlePlay;
    EXPECT_TRUE(NextSteps::wastedCharacters(context).empty());
}

} // namespace
} // namespace tallisk
