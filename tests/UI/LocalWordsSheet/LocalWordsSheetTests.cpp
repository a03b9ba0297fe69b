/*
 * Checks the sheet that offers local words for keywords copied into other countries, from its
 * whole window down to a single chip. Most tests build a `LocalWordsModel` from a hand-filled
 * `Preview` and read back the texts, buttons and marks the views derive from it. The note slot is
 * tested with loaders of its own, whose results arrive while events are processed. The last test
 * seeds a database and drives the sheet through the main window, from opening it to the notice
 * after closing.
 */
#include "LocalWordsSheet/LocalWordsSheet.h"

#include "Controls/CharterField.h"
#include "LocalWordsSheet/LocalWordChip.h"
#include "KeywordScreen/LocalWordNoteLine.h"
#include "LocalWordsSheet/LocalWordRowView.h"
#include "Platform/FilePreferences.h"
#include "Records/LocalWordRecord.h"
#include "Strings/Language.h"
#include "Strings/Lists.h"
#include "Strings/LocalWords.h"
#include "Theme/QtText.h"
#include "Theme/WrappedText.h"
#include "Window/RootView.h"

#include "Model/Support/LoopbackModelWorld.h"
#include "Support/TemporaryFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using LocalRow = LocalWordsModel::Row;
using LocalCandidateValue = LocalWordsModel::Candidate;
using LocalCase = LocalWordsModel::Row::State::Case;

// A fixed day for the store checks, so the dates in the expected texts do not move with the real
// clock.
const Day kLocalToday{2026, 12, 18};

// The country code doubles as the language code, which holds for de, fr, it and es; Japan needs
// its own case because its language is ja.
Phrase localPhrase(std::int64_t id, Store store, const std::string& country,
                   const std::string& text)
{
    return Phrase{id, 1, Market::on(store, country, country == "jp" ? "ja" : country), text};
}

// A row of `word` in `country`, tracked in the App Store and, when asked, in Google Play.
LocalRow localRow(const std::string& concept_, const std::string& word, const std::string& country,
                  std::int64_t id, bool play = false)
{
    // The state is left at its default, which the row view shows as not asked yet. The id joins
    // concept, word and country, such as "sleep|sleep sounds|de"; the sheet's groups go by the
    // first two parts, "sleep|sleep sounds". The Google Play phrase gets the id plus 1000, so it
    // cannot meet the small App Store ids used here.
    LocalRow row;
    row.id = concept_ + "|" + word + "|" + country;
    row.word = word;
    row.concept_ = concept_;
    row.country = country;
    row.languages = {country};
    row.from = {"en"};
    row.phrases.emplace(Store::appStore, localPhrase(id, Store::appStore, country, word));
    if (play)
        row.phrases.emplace(Store::googlePlay,
                            localPhrase(id + 1000, Store::googlePlay, country, word));
    return row;
}

// Turns a row into one that has been answered with candidates. The row and the list are taken by
// value and moved on, and the model's own `reordered` has the last word on the result, so tests
// get rows in the order the model would give them.
LocalRow proposed(LocalRow row, std::vector<LocalCandidateValue> candidates)
{
    row.state = LocalRow::State{LocalCase::proposed, {}, {}};
    row.candidates = std::move(candidates);
    return LocalWordsModel::reordered(std::move(row));
}

// Two groups on either side of the folding limit: one word in four countries and another in three,
// seven rows in all. Every row has a candidate but no store check, and `needs` stays empty, so
// nothing is left to ask and no word counts as suggested.
LocalWordsModel::Preview localFourCountries()
{
    LocalWordsModel::Preview shown;
    for (const auto& [country, id] :
         {std::pair{"de", 1}, std::pair{"fr", 2}, std::pair{"it", 3}, std::pair{"es", 4}})
        shown.rows.push_back(proposed(localRow("sleep", "sleep sounds", country, id),
                                      {{"word " + std::string(country), {}, {}}}));
    for (const auto& [country, id] :
         {std::pair{"de", 11}, std::pair{"fr", 12}, std::pair{"it", 13}})
        shown.rows.push_back(proposed(localRow("noise", "white noise", country, id),
                                      {{"noise " + std::string(country), {}, {}}}));
    return shown;
}

// The chips of a view: found by their class, which has no meta-object of its own.
std::vector<LocalWordChip*> chipsIn(const QWidget& view)
{
    std::vector<LocalWordChip*> chips;
    // Skips chips by their own hidden flag, not by visibility: a view that is never shown has no
    // visible children, yet its chips must still be found.
    for (auto* child : view.findChildren<QWidget*>())
        if (auto* chip = dynamic_cast<LocalWordChip*>(child); chip && !chip->isHidden())
            chips.push_back(chip);
    return chips;
}

// Runs the event loop until `done` holds or ten seconds have passed. It returns without a word in
// both cases, so the caller has to check the result itself. Processing events here is what lets
// queued results reach the widgets.
template <typename Done> void localWaitUntil(Done done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
}

// Takes the preview by value, so a test can go on changing its own copy and build the next model
// from it without touching the earlier one.
std::shared_ptr<LocalWordsModel> localPreviewOf(LocalWordsModel::Preview shown)
{
    return std::shared_ptr<LocalWordsModel>(
        LocalWordsModel::preview(std::move(shown), std::string("Dozy")));
}

TEST(LocalWordsSheet, aGroupOfFourShowsThreeUntilExpandedAndAGroupOfThreeShowsAll)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const auto model = localPreviewOf(localFourCountries());
    LocalWordsSheet sheet(model);
    EXPECT_EQ(sheet.size(), QSize(940, 680));
    EXPECT_EQ(sheet.contentKind(), "groups");
    // Three of the four sleep rows and all three noise rows make 6. After the click the fourth
    // sleep row joins them and makes 7.
    EXPECT_EQ(sheet.rowViews().size(), 6U);
    EXPECT_EQ(sheet.expandButton("noise|white noise"), nullptr);
    auto* expand = sheet.expandButton("sleep|sleep sounds");
    ASSERT_NE(expand, nullptr);
    EXPECT_EQ(expand->text(), toQString(Strings::Lists::showAll(4)));

    expand->click();
    EXPECT_TRUE(model->expanded().contains("sleep|sleep sounds"));
    EXPECT_EQ(sheet.rowViews().size(), 7U);
    // The button is looked up again after the click, so the check does not rely on the old pointer
    // outliving the change of rows.
    ASSERT_NE(sheet.expandButton("sleep|sleep sounds"), nullptr);
    EXPECT_EQ(sheet.expandButton("sleep|sleep sounds")->text(),
              toQString(Strings::Lists::showLess()));
}

TEST(LocalWordsSheet, costLineAndButtonsFollowWhatIsLeftToAskAndWhatRuns)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Every row answered: nothing to ask, nothing suggested.
    auto shown = localFourCountries();
    auto answered = localPreviewOf(shown);
    LocalWordsSheet sheet(answered);
    EXPECT_TRUE(sheet.cost().startsWith(toQString(Strings::LocalWords::allAsked())));
    EXPECT_FALSE(sheet.cost().contains(QStringLiteral(" · ")));
    EXPECT_FALSE(sheet.findButton().isEnabled());
    // The rows do have candidates, but none was suggested by a store, and that is what Use All
    // goes by.
    EXPECT_FALSE(sheet.useAllButton().isEnabled());

    // Two rows not asked yet, one with a suggested word: asking is offered, and so is Use All.
    LocalWordsModel::Preview open;
    // The two calm rows are open and get an entry in `needs` below; the rain row is answered and
    // gets none. So three rows give a cost line of 2 words, and since both words belong to one
    // concept it speaks of one proposal. The rain row's checked word is what enables Use All.
    open.rows = {localRow("calm", "calm", "de", 21), localRow("calm", "calm", "fr", 22),
                 proposed(localRow("rain", "rain", "de", 23),
                          {{"regen", {}, {{Store::appStore, StoreCheck{true, kLocalToday}}}}})};
    for (const auto& row : {open.rows[0], open.rows[1]})
        open.needs.push_back({row.phrases.at(Store::appStore),
                              row.concept_,
                              Market::appStore("us", "en"),
                              {},
                              false,
                              {1},
                              {1}});
    const auto toAsk = localPreviewOf(open);
    LocalWordsSheet asking(toAsk);
    EXPECT_EQ(asking.cost(), "One agent proposal for 2 words.");
    EXPECT_TRUE(asking.findButton().isEnabled());
    EXPECT_TRUE(asking.useAllButton().isEnabled());

    // While all words are being put to use, both buttons are off, although the same rows enabled
    // them just before.
    open.usingAll = true;
    LocalWordsSheet switching(localPreviewOf(open));
    EXPECT_FALSE(switching.findButton().isEnabled());
    EXPECT_FALSE(switching.useAllButton().isEnabled());
    // Cleared again so that the asking phase alone accounts for the disabled buttons in the next
    // sheet.
    open.usingAll = false;
    open.phase = LocalWordsModel::Phase::asking;
    LocalWordsSheet waiting(localPreviewOf(open));
    EXPECT_FALSE(waiting.findButton().isEnabled());
    EXPECT_FALSE(waiting.useAllButton().isEnabled());
}

TEST(LocalWordsSheet, statusLineShowsOnlyTheFirstOfFailureProblemWaitAndProgress)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto shown = localFourCountries();
    // All four messages are set at once, and the failure wins. The steps below then take away one
    // reason after another to bring up the next message.
    shown.phase = LocalWordsModel::Phase::failed;
    shown.failure = "The agent is out of proposals.";
    shown.problem = "The local word couldn’t be tracked: the disk is full.";
    shown.waitNote = "Your first proposal will be ready in a moment";
    shown.checking = LocalWordsModel::Progress{1, 4};
    LocalWordsSheet failed(localPreviewOf(shown));
    EXPECT_EQ(failed.status(), "The agent is out of proposals.");
    // A failed load still shows the rows there are.
    EXPECT_EQ(failed.contentKind(), "groups");

    // `failure` still holds its text, but outside the failed phase it is not shown. With the
    // problem cleared too, the wait note comes before the progress.
    shown.phase = LocalWordsModel::Phase::ready;
    shown.problem.reset();
    LocalWordsSheet waiting(localPreviewOf(shown));
    EXPECT_EQ(waiting.status(), "Your first proposal will be ready in a moment");
    shown.waitNote.reset();
    LocalWordsSheet checking(localPreviewOf(shown));
    EXPECT_EQ(checking.status(), toQString(Strings::LocalWords::checking(1, 4)));

    // Without rows the phase decides the content: a spinner with an empty status while loading,
    // and the empty view with the failure in the status line once loading has failed. Compare the
    // failed sheet above, which has rows and keeps its groups.
    LocalWordsModel::Preview loading;
    loading.phase = LocalWordsModel::Phase::loading;
    LocalWordsSheet spinner(localPreviewOf(loading));
    EXPECT_EQ(spinner.contentKind(), "loading");
    EXPECT_TRUE(spinner.status().isEmpty());
    loading.phase = LocalWordsModel::Phase::failed;
    loading.failure = "Couldn’t read the data.";
    LocalWordsSheet empty(localPreviewOf(loading));
    EXPECT_EQ(empty.contentKind(), "empty");
    EXPECT_EQ(empty.status(), "Couldn’t read the data.");
}

// Kept and used rows are settled and carry a verdict. Rows not asked yet, or asked without a
// usable answer, carry a note instead and still let the user keep the word or enter one.
TEST(LocalWordRowView, settledRowsReadTheirVerdictAndOfferNothingElse)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    LocalWordsModel::Preview shown;
    auto kept = localRow("sleep", "sleep", "de", 1);
    kept.state = LocalRow::State::kept("a brand name");
    auto used = localRow("sleep", "sleep", "fr", 2);
    used.state = LocalRow::State::used("sommeil", Day{2026, 12, 17});
    auto notAsked = localRow("sleep", "sleep", "it", 3);
    auto nothing = localRow("sleep", "sleep", "es", 4);
    nothing.state = LocalRow::State{LocalCase::nothing, {}, {}};
    shown.rows = {kept, used, notAsked, nothing};
    const auto model = localPreviewOf(shown);

    // Looks a text up by object name. A missing widget, or one of another type, gives an empty
    // string, so the comparison fails instead of the test crashing.
    const auto text = [](const LocalWordRowView& view, const char* name) {
        const auto* found = view.findChild<QWidget*>(QString::fromLatin1(name));
        const auto* wrapped = dynamic_cast<const WrappedText*>(found);
        return wrapped != nullptr ? wrapped->text() : QString();
    };
    const LocalWordRowView keptView(kept, *model);
    EXPECT_EQ(text(keptView, "verdict"),
              toQString(Strings::LocalWords::keptBecause("a brand name")));
    EXPECT_EQ(keptView.useButton(), nullptr);
    EXPECT_EQ(keptView.keepButton(), nullptr);
    EXPECT_TRUE(chipsIn(keptView).empty());
    // The field exists in a settled row too, only hidden. The view is never shown, so `isVisible`
    // would be false for any field; `isVisibleTo` asks whether it would appear if the view did.
    EXPECT_TRUE(keptView.ownField()->isHidden() || !keptView.ownField()->isVisibleTo(&keptView));

    const LocalWordRowView usedView(used, *model);
    EXPECT_EQ(text(usedView, "verdict"), toQString(Strings::LocalWords::usedSince(
                                             "“sommeil”", Strings::shortDay(Day{2026, 12, 17}))));

    // Both rows have no candidate, so the use button is there but disabled. Its tooltip is the
    // same for both, while the note tells them apart.
    for (const auto& [row, expected] : {std::pair{notAsked, Strings::LocalWords::notAsked()},
                                        std::pair{nothing, Strings::LocalWords::nothingUsable()}}) {
        const LocalWordRowView view(row, *model);
        EXPECT_EQ(text(view, "note"), toQString(expected));
        ASSERT_NE(view.useButton(), nullptr);
        EXPECT_FALSE(view.useButton()->isEnabled());
        EXPECT_EQ(view.useButton()->toolTip(),
                  plainToolTip(toQString(Strings::LocalWords::notAsked())));
        ASSERT_NE(view.keepButton(), nullptr);
        EXPECT_TRUE(view.keepButton()->isEnabled());
        EXPECT_TRUE(view.ownField()->isVisibleTo(&view));
    }
}

TEST(LocalWordRowView, theChoiceIsDrawnChosenWithItsChecksInStoreOrderAndTheLatestDay)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const Day earlier{2026, 12, 10};
    // The checks are written with Google Play first and the App Store on an earlier day. The line
    // must still begin with the App Store and end with the later of the two days, the 18th and not
    // the 10th.
    auto row = proposed(localRow("sleep", "sleep", "de", 1, true),
                        {{"schlaf",
                          {},
                          {{Store::googlePlay, StoreCheck{false, kLocalToday}},
                           {Store::appStore, StoreCheck{true, earlier}}}},
                         {"nachtruhe", LocalCandidate::Source::you, {}}});
    LocalWordsModel::Preview shown;
    shown.rows = {row};
    const auto model = localPreviewOf(shown);
    LocalWordRowView view(row, *model);
    const auto chips = chipsIn(view);
    ASSERT_EQ(chips.size(), 2U);
    // Nothing has been clicked yet: the word suggested by a store is chosen from the start, ahead
    // of the user's own.
    EXPECT_TRUE(chips[0]->chosen());
    EXPECT_FALSE(chips[1]->chosen());
    const std::string de = Strings::countryName("de");
    EXPECT_EQ(
        view.checkLine(),
        toQString(Strings::LocalWords::suggestedBy(Strings::storeName(Store::appStore), de) +
                  " · " +
                  Strings::LocalWords::notSuggestedBy(Strings::storeName(Store::googlePlay), de) +
                  " · " + Strings::shortDay(kLocalToday)));

    // Choosing the user's word: a word without checks reads as not checked.
    chips[1]->click();
    // The click changes the choice in the model. There is no sheet around this view to hand it the
    // new row, so the test does.
    view.setRow(model->rows().front());
    EXPECT_EQ(view.checkLine(), toQString(Strings::LocalWords::notChecked()));
    // The check button waits for something besides blanks.
    view.ownField()->setText(QStringLiteral(" \t "));
    // The signal is sent by hand to stand for typing, since the button and the draft follow the
    // user's edits.
    Q_EMIT view.ownField()->textEdited(view.ownField()->text());
    EXPECT_FALSE(view.checkButton()->isEnabled());
    view.ownField()->setText(QStringLiteral("!"));
    Q_EMIT view.ownField()->textEdited(view.ownField()->text());
    EXPECT_TRUE(view.checkButton()->isEnabled());
    // Drafts are kept in the model under the row's id, so the text does not live in the field
    // alone.
    EXPECT_EQ(model->drafts().at(row.id), "!");
}

// One chip and what it should show. `help` only views its text, so the text has to outlive the
// case.
struct ChipCase {
    const char* name;
    std::map<Store, StoreCheck> checks;
    bool playToo; // the row is tracked in Google Play as well as the App Store
    bool checking;
    LocalWordChip::Mark mark;
    std::string_view help;
};

class LocalWordChipMarks : public ::testing::TestWithParam<ChipCase> {};

TEST_P(LocalWordChipMarks, sayWhatTheStoresAnswered)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const auto& c = GetParam();
    std::vector<Store> stores;
    // The case's name steers the test: `noStores` leaves the App Store out, and with `playToo`
    // false the list stays empty. Renaming that case would change what it checks.
    if (std::string(c.name) != "noStores") stores.push_back(Store::appStore);
    if (c.playToo) stores.push_back(Store::googlePlay);
    const LocalWordChip chip(LocalCandidateValue{"schlaf", {}, c.checks}, false, stores, c.checking,
                             {});
    EXPECT_EQ(chip.mark(), c.mark);
    EXPECT_EQ(chip.help(), toQString(c.help));
}

// One store's yes is enough for the suggested mark, even with the other unchecked. A no counts as
// refused once no tracked store is left unchecked: with one of two answered there is no mark, and
// with no stores at all nothing is left to wait for. A running check replaces the mark with the
// spinner, but the help still tells the last known answer.
INSTANTIATE_TEST_SUITE_P(Cases, LocalWordChipMarks,
                         ::testing::Values(ChipCase{"suggestedWhileAnotherStoreIsUnchecked",
                                                    {{Store::appStore, {true, kLocalToday}}},
                                                    true,
                                                    false,
                                                    LocalWordChip::Mark::suggested,
                                                    Strings::LocalWords::suggested()},
                                           ChipCase{"checkedInSomeStores",
                                                    {{Store::appStore, {false, kLocalToday}}},
                                                    true,
                                                    false,
                                                    LocalWordChip::Mark::none,
                                                    Strings::LocalWords::notChecked()},
                                           ChipCase{"refusedEverywhere",
                                                    {{Store::appStore, {false, kLocalToday}},
                                                     {Store::googlePlay, {false, kLocalToday}}},
                                                    true,
                                                    false,
                                                    LocalWordChip::Mark::refused,
                                                    Strings::LocalWords::notSuggested()},
                                           ChipCase{"noStores",
                                                    {},
                                                    false,
                                                    false,
                                                    LocalWordChip::Mark::refused,
                                                    Strings::LocalWords::notSuggested()},
                                           ChipCase{"checking",
                                                    {{Store::appStore, {true, kLocalToday}}},
                                                    false,
                                                    true,
                                                    LocalWordChip::Mark::spinner,
                                                    Strings::LocalWords::suggested()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LocalWordNoteSlot, showsTheLineReadForTheNoteAndNothingWithoutOne)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    QWidget page;
    auto* slot = new LocalWordNoteSlot(&page);
    // The slot's visibility is checked below, and a child counts as visible only when its window
    // is shown.
    page.show();
    int opened = 0;
    LocalWordNote note;
    note.key = "42|true";
    note.load = [] {
        return std::optional(LocalWordNote::Line{LocalWordNote::Line::Case::copied, {"de"}, {}});
    };
    note.open = [&opened] { ++opened; };
    slot->setNote(note);
    // The line is not there when `setNote` returns; the count of finished reads tells when it has
    // arrived. Each later note has a key of its own and waits for the next count.
    localWaitUntil([&] { return slot->reads() == 1; });
    ASSERT_NE(slot->shown(), nullptr);
    EXPECT_TRUE(slot->isVisible());
    EXPECT_EQ(slot->shown()->text(),
              toQString(Strings::LocalWords::pageCopied(LocalWordNoteLine::names({"de"}))));
    ASSERT_NE(slot->shown()->findButton(), nullptr);
    // The button runs the note's `open`, seen here by the counter it raises.
    slot->shown()->findButton()->click();
    EXPECT_EQ(opened, 1);

    // A keyword that replaced another has nothing to find.
    note.key = "42|false";
    note.load = [] {
        LocalWordNote::Line line{LocalWordNote::Line::Case::replaced, {}, {}};
        line.replaced = LocalWordReplaced{"sleep", Day{2026, 12, 1}};
        return std::optional(line);
    };
    slot->setNote(note);
    localWaitUntil([&] { return slot->reads() == 2; });
    ASSERT_NE(slot->shown(), nullptr);
    EXPECT_EQ(slot->shown()->findButton(), nullptr);

    // A finished read without a line clears the previous one and hides the slot, so it takes no
    // place on the page.
    note.key = "43|true";
    note.load = [] { return std::optional<LocalWordNote::Line>(); };
    slot->setNote(note);
    localWaitUntil([&] { return slot->reads() == 3; });
    EXPECT_EQ(slot->shown(), nullptr);
    EXPECT_FALSE(slot->isVisible());
}

// Two keywords copied from the United States into Germany, each with a local word the App Store
// already suggested, so that the sheet asks no store.
void seedTwoLocalCopies(TalliskDatabase& db, Day today)
{
    const auto mine = *db.upsert({std::nullopt, Store::appStore, "1", "Tracker", true, {}}).id;
    for (const auto& [text, local] : {std::pair{"calorie counter", "kalorienzähler"},
                                      std::pair{"step counter", "schrittzähler"}}) {
        const auto concept_ = *db.addConcept(text).id;
        const auto us =
            *db.addPhrase(concept_, Market::on(Store::appStore, "us", "en-us"), text).id;
        const auto de = *db.addPhrase(concept_, Market::on(Store::appStore, "de", "de"), text).id;
        db.track(mine, us, Day{2026, 1, 1});
        db.track(mine, de, Day{2026, 1, 1});
        auto record = LocalWordRecord::empty(de);
        record.askedOn = today;
        record.words = {{local, LocalCandidate::Source::agent, StoreCheck{true, today}}};
        db.saveLocalWordRecords({record});
    }
}

TEST(LocalWordsSheetInWindow, opensForTheModelAndClosingSaysWhatWasUsedForFourSeconds)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    testing::LoopbackModelWorld world;
    // Seeded before the refresh further down, which is what brings the product and its keywords
    // into the model.
    seedTwoLocalCopies(world.db(), world.parts->core->today());
    testing::TemporaryFolder folder;
    const auto preferences = std::make_shared<FilePreferences>(folder / "preferences.json");
    RootView::Parts parts;
    parts.page = [](QWidget* parent) { return new QWidget(parent); };
    // The window shares the model's virtual clock, so the test can move time for both in exact
    // steps.
    parts.clock = world.modelClock;
    RootView window(*world.model, preferences, {}, std::move(parts));
    window.show();
    // The products come first: a sheet closes when the product on screen changes.
    world.await(world.model->refresh());
    QCoreApplication::processEvents();
    EXPECT_TRUE(world.model->canFindLocalWords());

    // Closed without using a word: nothing to say.
    world.model->openLocalWords();
    auto* first = dynamic_cast<LocalWordsSheet*>(window.localWordsSheet());
    ASSERT_NE(first, nullptr);
    // Opening creates the sheet at once, but its rows are loaded afterwards.
    world.runUntil([&] { return first->model().phase() == LocalWordsModel::Phase::ready; });
    first->doneButton().click();
    EXPECT_EQ(world.model->localWords(), nullptr);
    EXPECT_EQ(window.localWordsSheet(), nullptr);
    // The condition never holds and the time limit is zero, so this just gives pending work a
    // turn. A notice that came late would then be seen by the check below.
    world.runUntil([] { return false; }, 0s);
    EXPECT_FALSE(world.model->notice().has_value());

    world.model->openLocalWords();
    // A guarded pointer, which turns null if the sheet is destroyed. The test processes events
    // while words are put to use and must not touch a sheet that has gone.
    const QPointer<LocalWordsSheet> sheet =
        dynamic_cast<LocalWordsSheet*>(window.localWordsSheet());
    ASSERT_FALSE(sheet.isNull());
    world.runUntil([&] { return sheet->model().phase() == LocalWordsModel::Phase::ready; });
    ASSERT_EQ(sheet->rowViews().size(), 2U);
    // Each row's seeded word is already chosen, so one click per row puts it to use.
    for (auto* row : sheet->rowViews()) {
        ASSERT_NE(row->useButton(), nullptr);
        row->useButton()->click();
    }
    // A share of the model, so the wait below can read the count without going through the sheet.
    const auto model = sheet->shared();
    world.runUntil([&] { return model->usedCount() == 2; });
    ASSERT_FALSE(sheet.isNull());
    sheet->doneButton().click();
    EXPECT_EQ(world.model->notice(), "2 local words tracked from today.");
    // The notice stands for four seconds: it is still there after 3999 ms and gone one millisecond
    // later.
    world.modelClock->advance(3999ms);
    EXPECT_EQ(world.model->notice(), "2 local words tracked from today.");
    world.modelClock->advance(1ms);
    EXPECT_FALSE(world.model->notice().has_value());
}

} // namespace
} // namespace tallisk
