/*
 * Exercises the form behind the sheet for planning an app, first on its own and then through
 * AppModel with a test database. The form starts from a prefill and a region, recomputes its
 * refusal as fields change, and signals its listeners when a value really differs. In the last two
 * tests the model opens the sheet, the form is filled in, and createPlan either writes a draft app
 * with its trackings and closes the sheet, or refuses and leaves both sheet and database as they
 * were.
 */
#include "Pages/PlanApp/PlanAppForm.h"

#include "AppModel/AppModel.h"
#include "FirstRun/AppPlanner.h"
#include "Navigation/Product.h"
#include "Records/AppBrief.h"
#include "Storage/TalliskDatabase.h"
#include "Text/UnicodeText.h"

#include "Model/Support/LoopbackModelWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace tallisk {
namespace {

using testing::LoopbackModelWorld;

// `count` user-perceived characters, each an emoji of two code points.
std::string emojiBrief(int count)
{
    // Each turn adds 8 bytes of UTF-8, so 500 characters come to 1000 code points and 4000 bytes.
    // A limit counted in bytes or code points would refuse a brief that must pass.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "\U0001F44D\U0001F3FD";
    return text;
}

struct DefaultsCase {
    // Becomes the suffix of the test's name, so it has to be unique among the cases and made of
    // letters, digits or underscores, as GoogleTest demands.
    const char* name;
    std::optional<std::string> prefillCountry;
    std::optional<std::string> region;
    std::vector<std::string> expected;
};
class PlanAppFormCountries : public ::testing::TestWithParam<DefaultsCase> {};

TEST_P(PlanAppFormCountries, startWithThePrefillsCountryThenTheRegionAndTheUS)
{
    PlanPrefill prefill;
    prefill.country = GetParam().prefillCountry;
    const PlanAppForm form(prefill, GetParam().region);
    EXPECT_EQ(form.countries(), GetParam().expected);
}

// A country keeps its first place and is not repeated: prefill us with region fr gives us, fr,
// with no second us at the end. A region without a store, such as AQ, is left out, and upper case
// codes come out in lower case.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanAppFormCountries,
    ::testing::Values(DefaultsCase{"region", std::nullopt, "FR", {"fr", "us"}},
                      DefaultsCase{"regionUS", std::nullopt, "US", {"us"}},
                      DefaultsCase{"noRegion", std::nullopt, std::nullopt, {"us"}},
                      DefaultsCase{"regionWithoutStore", std::nullopt, "AQ", {"us"}},
                      DefaultsCase{"prefillAndRegion", "DE", "FR", {"de", "fr", "us"}},
                      DefaultsCase{"prefillUS", "us", "fr", {"us", "fr"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlanAppForm, startsFromItsPrefillOnAStoreAPlanCanTarget)
{
    // The prefill's fields are name, keywords, store and country; the second argument is the
    // region, empty here. An iPad or Mac prefill turns into the App Store, while Google Play is
    // kept.
    const PlanAppForm niche({" Fit ", {"habit tracker", "daily habits"}, Store::iPad, {}}, {});
    // The form keeps the spaces as given; they are trimmed when the plan is made, as the filled
    // form test below shows.
    EXPECT_EQ(niche.name(), " Fit ");
    EXPECT_EQ(niche.store(), Store::appStore);
    EXPECT_EQ(niche.keywords(), "habit tracker, daily habits");
    EXPECT_EQ(niche.brief(), "");
    EXPECT_FALSE(niche.creating());
    EXPECT_EQ(niche.refused(), std::nullopt);

    const PlanAppForm play({"", {}, Store::googlePlay, {}}, {});
    EXPECT_EQ(play.store(), Store::googlePlay);
    EXPECT_EQ(play.keywords(), "");
    EXPECT_NE(play.id(), niche.id());
    EXPECT_EQ(PlanAppForm({"", {}, Store::mac, {}}, {}).store(), Store::appStore);
}

TEST(PlanAppForm, refusesInOrderAndCountsTheTrimmedBriefInCharacters)
{
    PlanAppForm form({}, {});
    // The brief is empty too, but the missing name is reported first.
    EXPECT_EQ(form.refusal()->refusalCase(), AppPlanRefusal::Case::nameNeeded);
    form.setName("Fit");
    form.setBrief(" \n  ");
    EXPECT_EQ(form.briefCount(), 0);
    EXPECT_EQ(form.refusal()->refusalCase(), AppPlanRefusal::Case::briefNeeded);

    // The surrounding white space does not count, so exactly 500 characters remain and 0 are left.
    // One more gives -1, and the refusal carries the full count of 501.
    form.setBrief("\n " + emojiBrief(500) + " \n");
    EXPECT_EQ(form.briefCount(), 500);
    EXPECT_EQ(form.briefLeft(), 0);
    EXPECT_EQ(form.refusal(), std::nullopt);
    EXPECT_TRUE(form.canCreate());

    form.setBrief(emojiBrief(501));
    EXPECT_EQ(form.briefLeft(), -1);
    EXPECT_EQ(form.refusal(), AppPlanRefusal::briefTooLong(501));
    EXPECT_EQ(form.refusal()->message(), "What the app does is 501 characters long: 500 at most.");

    form.setBrief("Counts habits.");
    // With no prefill or region the form starts with us alone, so this toggle takes away its last
    // country. Case does not matter to toggle.
    form.toggle("US");
    EXPECT_EQ(form.refusal()->refusalCase(), AppPlanRefusal::Case::noCountry);
    form.toggle("cn");
    EXPECT_TRUE(form.canCreate());
    // The chosen country stays cn, yet the refusal changes with the store: the App Store accepts
    // cn and Google Play does not. Going back to the App Store clears it again.
    form.setStore(Store::googlePlay);
    EXPECT_EQ(form.refusal(), AppPlanRefusal::unknownCountry("cn"));
    EXPECT_EQ(form.refusal()->message(), "CN has no store to measure in.");
    form.setStore(Store::appStore);
    EXPECT_TRUE(form.canCreate());
    // Nothing else is wrong with the form at this point, so it is the running creation alone that
    // blocks another one.
    form.setCreating(true);
    EXPECT_FALSE(form.canCreate());
}

TEST(PlanAppForm, togglesCountriesAndOffersOnlyUnchosenFirstTierOnesWithAStore)
{
    PlanAppForm form({}, std::string("FR"));
    // The form starts as fr, us. Taking out fr leaves us, and de is then added at the end, which
    // gives us, de. The removed fr is on offer again, at the front of the addable list.
    form.toggle("FR");
    form.toggle("de");
    EXPECT_EQ(form.countries(), (std::vector<std::string>{"us", "de"}));

    auto addable = form.addable();
    EXPECT_EQ(addable.size(), 30u);
    EXPECT_EQ(addable.front(), "fr");
    EXPECT_EQ(addable.back(), "tw");
    EXPECT_EQ(std::count(addable.begin(), addable.end(), "cn"), 1);
    EXPECT_EQ(std::count(addable.begin(), addable.end(), "sa"), 0);
    form.setStore(Store::googlePlay);
    addable = form.addable();
    EXPECT_EQ(std::count(addable.begin(), addable.end(), "cn"), 0);
    // The loop walks the list taken before the first toggle, since the form's own offer shrinks
    // with each country chosen.
    for (const auto& code : addable)
        form.toggle(code);
    EXPECT_TRUE(form.addable().empty());
}

TEST(PlanAppForm, signalsOnlyRealChanges)
{
    PlanAppForm form({"Fit", {}, Store::appStore, {}}, {});
    int signals = 0;
    QObject::connect(&form, &PlanAppForm::changed, [&] { ++signals; });
    form.setName("Fit");
    // The form is already on the App Store, and a plan treats iPad as the App Store, so there is
    // no change to signal.
    form.setStore(Store::iPad);
    EXPECT_EQ(signals, 0);
    form.setKeywords("sleep");
    form.setRefused(std::string("No."));
    EXPECT_EQ(signals, 2);
}

TEST(PlanAppForm, aFilledFormPlansADraftAppAndClosesItsSheet)
{
    LoopbackModelWorld world;
    auto& model = *world.model;
    model.planApp({});
    const auto form = model.planSheet();
    ASSERT_NE(form, nullptr);
    form->setName(" Fit Life ");
    const auto brief = " " + emojiBrief(500) + "\n";
    form->setBrief(brief);
    form->setStore(Store::googlePlay);
    // Each toggle removes the first chosen country, so the loop ends with none left and the result
    // does not depend on what the sheet opened with.
    while (!form->countries().empty())
        form->toggle(form->countries().front());
    form->toggle("US");
    form->toggle("fr");
    // Commas and line breaks both separate keywords. The second entry differs from the first just
    // in case and inner spacing, so it counts as a duplicate: two phrases in two countries give
    // four trackings.
    form->setKeywords("habit tracker, Habit  Tracker\nsleep");

    const auto outcome = world.await(model.createPlan(form));
    EXPECT_TRUE(outcome.succeeded) << outcome.message;
    EXPECT_EQ(model.planSheet(), nullptr);

    const auto apps = world.db().apps();
    ASSERT_EQ(apps.size(), 1u);
    const auto& app = apps.front();
    EXPECT_EQ(app.store, Store::googlePlay);
    EXPECT_EQ(rawValue(app.store), "android");
    EXPECT_EQ(app.name, "Fit Life");
    // The ID is the 6 characters of "draft-" followed by 8 lower case hexadecimal digits, 14 in
    // all; the search for other characters starts at index 6, just past the prefix.
    ASSERT_EQ(app.storeID.size(), 14u);
    EXPECT_TRUE(app.storeID.starts_with("draft-"));
    EXPECT_EQ(app.storeID.find_first_not_of("0123456789abcdef", 6), std::string::npos);
    EXPECT_TRUE(world.db().unreleasedApps().contains(*app.id));
    EXPECT_EQ(world.db().brief(*app.id)->text, emojiBrief(500));

    // A set makes the comparison independent of the order of the rows. The language comes from the
    // country: fr is tracked in fr, us in en.
    std::set<std::tuple<std::string, std::string, std::string, std::string>> tracked;
    for (const auto& row : world.db().trackings()) {
        const auto& market = row.phrase.market;
        tracked.insert({std::string(rawValue(market.store)), market.country, market.language,
                        row.phrase.text});
    }
    EXPECT_EQ(tracked, (std::set<std::tuple<std::string, std::string, std::string, std::string>>{
                           {"android", "fr", "fr", "habit tracker"},
                           {"android", "fr", "fr", "sleep"},
                           {"android", "us", "en", "habit tracker"},
                           {"android", "us", "en", "sleep"}}));
}

TEST(PlanAppForm, aTooLongBriefIsRefusedAndTheSheetStaysOpen)
{
    LoopbackModelWorld world;
    auto& model = *world.model;
    model.planApp({"Fit Life", {}, Store::googlePlay, std::string("us")});
    const auto form = model.planSheet();
    form->setBrief(emojiBrief(501));
    EXPECT_EQ(world.await(model.createPlan(form)),
              (AppModel::Outcome{"What the app does is 501 characters long: 500 at most.", false}));
    // The same form object is still the open sheet, so what was typed is not lost.
    EXPECT_EQ(model.planSheet(), form);
    EXPECT_TRUE(world.db().apps().empty());
}

} // namespace
} // namespace tallisk
