/*
 * Checks the panel of recent changes in followed apps, its rows, and the history sheet that a chip
 * opens. The tests build a RivalChanges value, construct the widgets from it without showing them,
 * and read back the visible texts and the number of widgets of a type. After a click that replaces
 * widgets, settleChanges() must run before counting, or the old ones could still be found. Dates
 * hang on one fixed day, so the 30-day window gives the same result whenever the tests run.
 */
#include "RecentChangesPanel/RecentChangesPanel.h"

#include "Theme/WrappedText.h"
#include "Instruments/Eyebrow.h"
#include "RecentChangesPanel/ElidedLine.h"
#include "RecentChangesPanel/RivalChangeRow.h"
#include "RecentChangesPanel/RivalHistorySheet.h"
#include "Seals/CountryChip.h"
#include "Strings/Language.h"
#include "Strings/Lists.h"
#include "Strings/RivalChanges.h"
#include "Strings/TextHelpers.h"
#include "Theme/QtText.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

// All relative dates start here: adding(-30) gives 31 January 2026, since February has 28 days
// that year.
const Day kPanelToday{2026, 3, 2};

// The id fixes every other value, so id 1 is "Rival 1" with store ID "3001", and two calls with
// one id give apps that compare equal.
TrackedApp followedApp(std::int64_t id)
{
    return TrackedApp{
        id,    Store::appStore, std::to_string(3000 + id), "Rival " + std::to_string(id),
        false, std::nullopt};
}

// Collects texts from each kind of widget that carries one. Visibility is asked relative to the
// root, so a panel that was never shown still reports its texts, while children hidden within it
// are skipped. A widget matching two of the casts would be listed twice, which matters to the
// tests that count entries.
QStringList changesTexts(const QWidget& root)
{
    QStringList texts;
    for (const QWidget* child : root.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&root)) continue;
        if (const auto* label = qobject_cast<const QLabel*>(child)) texts.append(label->text());
        if (const auto* wrapped = dynamic_cast<const WrappedText*>(child))
            texts.append(wrapped->text());
        if (const auto* line = dynamic_cast<const ElidedLine*>(child)) texts.append(line->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(child))
            texts.append(button->text());
    }
    // Buttons and labels without text would otherwise add empty entries.
    texts.removeAll(QString());
    return texts;
}

// Matches a whole entry, not a part of one: "+3" is found only if some widget's entire text is
// "+3".
bool changesShows(const QWidget& root, std::string_view text)
{
    return changesTexts(root).contains(toQString(text));
}

// Uses dynamic_cast rather than a typed findChildren, so View needs no meta-object of its own;
// subclasses of View count too.
template <typename View> int changesCount(const QWidget& root)
{
    int count = 0;
    for (const QWidget* child : root.findChildren<QWidget*>())
        count += child->isVisibleTo(&root) && dynamic_cast<const View*>(child) != nullptr ? 1 : 0;
    return count;
}

// Returns the first visible button whose text equals the title, or null; the callers click the
// result directly, so the title has to be the one shown.
QAbstractButton* changesButton(const QWidget& root, std::string_view title)
{
    for (auto* button : root.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&root) && button->text() == toQString(title)) return button;
    }
    return nullptr;
}

// `count` changes of the first app, one a day from today back, and `apps` followed apps.
RivalChanges changesOf(int count, int apps = 1)
{
    RivalChanges changes;
    changes.store = Store::appStore;
    changes.today = kPanelToday;
    for (int a = 1; a <= apps; ++a)
        changes.followed.push_back(followedApp(a));
    // Change n goes from version n to n + 1 and is dated n days back: a count of 3 gives 2 March,
    // 1 March and 28 February, newest first.
    for (int n = 0; n < count; ++n) {
        changes.all.push_back({followedApp(1),
                               ListingField::version,
                               std::to_string(n),
                               std::to_string(n + 1),
                               kPanelToday.adding(-n),
                               {"us"}});
    }
    return changes;
}

// Carries out pending deleteLater() calls at once. No event loop runs in these tests, so replaced
// widgets would otherwise remain children and be counted with the new ones.
void settleChanges()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(RecentChangesPanel, listsSixChangesUntilAllAreAskedForAndRemembersBothChoicesApart)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const RecentChangesPanel six(changesOf(6), nullptr);
    EXPECT_EQ(changesCount<RivalChangeRow>(six), 6);
    // Six is the edge: everything already shows, so no button is offered.
    EXPECT_FALSE(changesShows(six, Strings::Lists::showAll(6)));

    RecentChangesPanel seven(changesOf(7), nullptr);
    EXPECT_EQ(changesCount<RivalChangeRow>(seven), 6);
    // Both lists use the same button text for seven entries. This panel has a single followed app
    // and the next one a single change, so only one button can match in each.
    changesButton(seven, Strings::Lists::showAll(7))->click();
    settleChanges();
    EXPECT_EQ(changesCount<RivalChangeRow>(seven), 7);
    EXPECT_TRUE(changesShows(seven, Strings::Lists::showLess()));
    // Opening the list of changes must leave the chips' own choice as it was, and the other way
    // round below.
    EXPECT_FALSE(seven.historiesShowAll());

    // Seven followed apps: chips in lines of three, six until all are asked for.
    RecentChangesPanel many(changesOf(1, 7), nullptr);
    EXPECT_EQ(changesCount<HistoryChip>(many), 6);
    changesButton(many, Strings::Lists::showAll(7))->click();
    settleChanges();
    EXPECT_EQ(changesCount<HistoryChip>(many), 7);
    EXPECT_FALSE(many.showsAll());
}

TEST(RecentChangesPanel, withoutFollowedAppsOnlyTheNoteShowsAndAQuietMonthKeepsTheChips)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    RivalChanges none;
    none.today = kPanelToday;
    const RecentChangesPanel empty(none, nullptr);
    EXPECT_TRUE(changesShows(empty, Strings::RivalChanges::noneFollowed()));
    // The heading about the span of days and the one above the chips have nothing to introduce
    // when no app is followed, so both are absent.
    EXPECT_FALSE(changesShows(empty, Strings::RivalChanges::span(0)));
    EXPECT_FALSE(changesShows(empty, Strings::RivalChanges::byApp()));
    EXPECT_EQ(changesCount<HistoryChip>(empty), 0);

    // Two followed apps whose only change is older than 30 days.
    auto quiet = changesOf(0, 2);
    // Thirty days back is already outside the window: it covers today and the 29 days before it,
    // here 1 February to 2 March.
    quiet.all.push_back(
        {followedApp(2), ListingField::name, "A", "B", kPanelToday.adding(-30), {"us"}});
    const RecentChangesPanel panel(quiet, nullptr);
    EXPECT_TRUE(changesShows(panel, Strings::RivalChanges::span(2)));
    EXPECT_TRUE(changesShows(panel, Strings::RivalChanges::quiet(2)));
    EXPECT_EQ(changesCount<RivalChangeRow>(panel), 0);
    EXPECT_EQ(changesCount<HistoryChip>(panel), 2);
    // Both chips say zero changes, including the second app's, whose older change exists: the
    // chips count within the same window as the list.
    EXPECT_EQ(changesTexts(panel).count(toQString(Strings::RivalChanges::count(0))), 2);
}

TEST(RivalChangeRow, showsFiveCountriesThenACountAndValuesOrTheFieldsSentence)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const std::vector<std::string> eight{"us", "fr", "de", "gb", "it", "es", "br", "jp"};
    const RivalChangeRow wide({followedApp(1), ListingField::subtitle, std::nullopt,
                               "Plan <b>it</b>", kPanelToday, eight},
                              true);
    EXPECT_EQ(changesCount<CountryChip>(wide), 5);
    // Eight countries less the five chips leave three.
    ASSERT_TRUE(changesShows(wide, "+3"));
    // A missing old value reads "(empty)", and the markup in the new one stays as typed
    // characters.
    EXPECT_EQ(RivalChangeRow::detail(wide.change()), "(empty)  →  “Plan <b>it</b>”");
    EXPECT_TRUE(changesShows(wide, Strings::shortDay(kPanelToday)));
    EXPECT_TRUE(changesShows(wide, "Rival 1"));

    const RivalChangeRow five(
        {followedApp(1), ListingField::icon, "a", "b", kPanelToday, {"us", "fr", "de", "gb", "it"}},
        false);
    EXPECT_EQ(changesCount<CountryChip>(five), 5);
    EXPECT_FALSE(changesShows(five, "+0"));
    // An icon's values mean nothing to a reader, so "a" and "b" give way to a sentence for the
    // field and detail() is empty.
    EXPECT_TRUE(changesShows(five, Strings::RivalChanges::without(ListingField::icon)));
    EXPECT_TRUE(RivalChangeRow::detail(five.change()).isEmpty());
    // In a history the app and the day head the block.
    EXPECT_FALSE(changesShows(five, "Rival 1"));
    EXPECT_FALSE(changesShows(five, Strings::shortDay(kPanelToday)));
}

TEST(RivalHistorySheet, groupsTheChangesUnderOneHeadingADayNewestFirst)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const auto app = followedApp(1);
    const Day latest{2026, 3, 1};
    // The latest day's changes stand apart in the list; they still share one heading.
    const std::vector<RivalChange> changes{
        {app, ListingField::name, "A", "B", latest, {"us"}},
        {app, ListingField::subtitle, "C", "D", Day{2026, 2, 1}, {"us"}},
        {app, ListingField::version, "1", "2", latest, {"us"}},
        {app, ListingField::icon, "x", "y", Day{2025, 12, 24}, {"us"}},
    };
    // Four changes fall on three distinct days; the second change of 1 March adds no entry of its
    // own.
    EXPECT_EQ(RivalHistorySheet::days(changes),
              (std::vector<Day>{latest, Day{2026, 2, 1}, Day{2025, 12, 24}}));
    const RivalHistorySheet sheet(app, changes, ListingReading{Day{2025, 11, 4}, {"us", "fr"}}, {},
                                  false);
    QStringList headings;
    // Headings are recognised by the long date in capitals, so a day headed twice would bring the
    // count to four.
    for (const auto& text : changesTexts(sheet)) {
        for (const Day& day : RivalHistorySheet::days(changes))
            if (text == toQString(Strings::longDay(day)).toUpper()) headings.append(text);
    }
    EXPECT_EQ(headings.size(), 3);
    EXPECT_TRUE(
        changesShows(sheet, Strings::RivalChanges::reading(Day{2025, 11, 4}, {"us", "fr"})));
    EXPECT_EQ(changesCount<RivalChangeRow>(sheet), 4);
}

TEST(RivalHistorySheet, saysWhenTheListingWasNeverReadOrNeverChanged)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const RivalHistorySheet unread(followedApp(1), {}, std::nullopt, {}, false);
    // Without a reading the sheet says it has not been read yet; with one, below, it names the day
    // reading began and says nothing has changed since.
    EXPECT_TRUE(changesShows(unread, Strings::RivalChanges::notReadYet()));
    EXPECT_TRUE(changesShows(unread, Strings::RivalChanges::nothingYet()));

    const ListingReading reading{Day{2025, 11, 4}, {"us", "fr"}};
    const RivalHistorySheet still(followedApp(1), {}, reading, {}, false);
    EXPECT_TRUE(
        changesShows(still, Strings::RivalChanges::reading(reading.since, reading.countries)));
    EXPECT_TRUE(changesShows(still, Strings::RivalChanges::nothingSince(reading.since)));
}

TEST(RecentChangesPanel, aChipOpensTheWholeHistoryReadForItAndReturnClosesIt)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto changes = changesOf(2, 2);
    changes.reading = {{1, ListingReading{Day{2025, 11, 4}, {"us"}}}};
    std::vector<TrackedApp> asked;
    // This change is absent from the panel's own data and reaches the sheet only through the
    // callback, so a third row proves that the sheet shows the history it asked for.
    const RivalChange older{followedApp(1), ListingField::name, "Old",
                            "Older",        Day{2025, 1, 1},    {"us"}};
    // Declared after the values the callback captures by reference, so the window, and the panel
    // it owns, is destroyed before them.
    QWidget window;
    auto* panel = new RecentChangesPanel(
        changes, nullptr,
        [&](const TrackedApp& app, RecentChangesPanel::HistoryDone done) {
            // Answers within the call itself, so the sheet already has its rows when click()
            // returns.
            asked.push_back(app);
            auto timeline = changes.timeline(app);
            timeline.push_back(older);
            done(timeline);
        },
        nullptr, &window);
    HistoryChip* chip = nullptr;
    // The cast runs for each child in turn and leaves null when none is a chip, which the
    // assertion below catches.
    for (QWidget* child : panel->findChildren<QWidget*>()) {
        if ((chip = dynamic_cast<HistoryChip*>(child)) != nullptr) break;
    }
    ASSERT_NE(chip, nullptr);
    chip->click();
    ASSERT_NE(panel->sheet(), nullptr);
    EXPECT_EQ(asked, std::vector<TrackedApp>{followedApp(1)});
    EXPECT_EQ(panel->opened(), followedApp(1));
    const auto& sheet = panel->sheet()->sheet();
    // Two recent changes of the first app plus the older one.
    EXPECT_EQ(changesCount<RivalChangeRow>(sheet), 3);
    EXPECT_TRUE(changesShows(sheet, Strings::RivalChanges::reading(Day{2025, 11, 4}, {"us"})));

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent straight to the sheet, since the window is not shown and no widget has the keyboard.
    QCoreApplication::sendEvent(panel->sheet(), &enter);
    settleChanges();
    EXPECT_EQ(panel->sheet(), nullptr);
    EXPECT_FALSE(panel->opened());
}

} // namespace
} // namespace tallisk
