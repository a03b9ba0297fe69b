/*
 * Tests the app switcher from the inside out: the panel with its search field, keyboard choice and
 * scrolling, then its rows, then the card that opens it. Panels are filled from a hand-made
 * content struct and report through callbacks that append to a list of strings, so a test compares
 * what was called and in what order. Keys and hover arrive as synthetic events sent directly to
 * the widget. Layout checks size or show the widgets first and then compare label geometry with
 * what the text needs; the fades run on a virtual clock.
 */
#include "Sidebar/AppCard.h"
#include "Sidebar/SwitcherPanel.h"

#include "Strings/Language.h"
#include "Strings/Measuring.h"
#include "Strings/SideNav.h"
#include "Theme/ClampedText.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"
#include "UI/Support/Render.h"
#include "UI/Support/TypedChildren.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using Target = SwitcherPanel::Target;

// The product has no apps; the panel tests need only its ID, name and ownership. The ID is put
// together before the name is moved away.
Product switcherProduct(std::string name, bool isMine)
{
    Product product;
    product.id = (isMine ? "mine|" : "watched|") + name;
    product.name = std::move(name);
    product.isMine = isMine;
    return product;
}

// Leaves the top-10 count and the current and not-out marks at their defaults, so a test that
// needs one sets it on the entry itself. It also serves as the describe callback, which gives
// search results the same lines.
SwitcherList::Entry switcherEntry(const Product& product)
{
    SwitcherList::Entry entry;
    entry.id = product.id;
    entry.name = product.name;
    entry.detail = product.isMine ? "Live, App Store" : "Competitor";
    return entry;
}

// Two own products, three of five competitors seen lately.
SwitcherPanel::Content switcherContent()
{
    SwitcherPanel::Content content;
    // The order matters, as the entries below pick products by index. The last two, Wins and Rout,
    // go only into the full list, so they are known to the panel but not among the recent ones.
    const std::vector<Product> products{
        switcherProduct("Habits", true),   switcherProduct("Tides", true),
        switcherProduct("Bloom", false),   switcherProduct("Sprout", false),
        switcherProduct("Habitat", false), switcherProduct("Wins", false),
        switcherProduct("Rout", false)};
    content.apps = products;
    content.mine = {switcherEntry(products[0]), switcherEntry(products[1])};
    content.recent = {switcherEntry(products[2]), switcherEntry(products[3]),
                      switcherEntry(products[4])};
    // Larger than the three recent entries, which is the condition for the link to all apps. A
    // test that wants no link lowers it to 3.
    content.othersTotal = 5;
    return content;
}

// Turns each callback into a line of text, with the product's ID where there is one. The callbacks
// point back at this object, so it has to outlive the panels that use them; the tests declare it
// first for that reason.
struct SwitcherLog {
    std::vector<std::string> calls;

    SwitcherPanel::Actions actions()
    {
        SwitcherPanel::Actions actions;
        actions.describe = [](const Product& product) { return switcherEntry(product); };
        actions.choose = [this](const std::string& id) { calls.push_back("choose " + id); };
        actions.allApps = [this] { calls.push_back("allApps"); };
        actions.addApp = [this] { calls.push_back("addApp"); };
        actions.planApp = [this] { calls.push_back("planApp"); };
        actions.close = [this] { calls.push_back("close"); };
        actions.remove = [this](const std::string& id) { calls.push_back("remove " + id); };
        return actions;
    }
};

// Delivers the press synchronously, so its effect can be checked on the next line. No key release
// follows, and the widget needs neither focus nor a window.
void pressKey(QWidget& widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

TEST(SwitcherPanel, listsTargetsInKeyboardOrderWithTheSeeAllLinkOnlyWhenCompetitorsAreHidden)
{
    SwitcherLog log;
    SwitcherPanel panel(switcherContent(), log.actions());
    // Eight targets: two own products, the link to all apps, three recent competitors and two
    // action rows. The keyboard tests count positions in this order, with the link at index 2 and
    // the plan row at 7.
    const std::vector<Target> expected{
        Target::app("mine|Habits"),   Target::app("mine|Tides"),     {Target::Kind::allApps, {}},
        Target::app("watched|Bloom"), Target::app("watched|Sprout"), Target::app("watched|Habitat"),
        {Target::Kind::addApp, {}},   {Target::Kind::planApp, {}}};
    EXPECT_EQ(panel.targets(), expected);
    ASSERT_NE(panel.button({Target::Kind::allApps, {}}), nullptr);

    auto all = switcherContent();
    all.othersTotal = 3;
    SwitcherPanel noLink(all, log.actions());
    EXPECT_EQ(noLink.targets().size(), 7u);
    EXPECT_EQ(noLink.button({Target::Kind::allApps, {}}), nullptr);

    // Here five competitors are still counted but none is recent. The link goes away with the
    // section, leaving two products and two action rows.
    auto none = switcherContent();
    none.recent.clear();
    SwitcherPanel noRecent(none, log.actions());
    EXPECT_EQ(noRecent.targets().size(), 4u);
    EXPECT_EQ(noRecent.button({Target::Kind::allApps, {}}), nullptr);
}

// The keys go to the search field, which passes them on to the list, so one can type and move
// without changing focus.
TEST(SwitcherPanel, movesWithArrowsWithoutWrappingAndActsOnReturn)
{
    SwitcherLog log;
    SwitcherPanel panel(switcherContent(), log.actions());
    QLineEdit& field = panel.searchField();

    // With nothing chosen yet, Up enters the list from its end, at index 7. Down from there stays
    // put instead of wrapping to the top.
    pressKey(field, Qt::Key_Up);
    EXPECT_EQ(panel.keyed(), 7);
    EXPECT_TRUE(panel.isKeyed({Target::Kind::planApp, {}}));
    pressKey(field, Qt::Key_Down);
    EXPECT_EQ(panel.keyed(), 7);
    for (int i = 0; i < 4; ++i)
        pressKey(field, Qt::Key_Up);
    // Four steps up from 7 lead to index 3, the first competitor. One more reaches the link at
    // index 2, which shows that the link takes part in keyboard movement like any row.
    EXPECT_TRUE(panel.isKeyed(Target::app("watched|Bloom")));
    pressKey(field, Qt::Key_Up);
    EXPECT_TRUE(panel.isKeyed({Target::Kind::allApps, {}}));
    pressKey(field, Qt::Key_Return);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"allApps"}));

    // Typing clears the keyboard choice.
    field.setText(QStringLiteral("h"));
    // A choice kept across a new query would point at an index in a list that has since changed.
    EXPECT_EQ(panel.keyed(), std::nullopt);
}

TEST(SwitcherPanel, searchesOnTypingAndOpensTheFirstMatchOnReturn)
{
    SwitcherLog log;
    SwitcherPanel panel(switcherContent(), log.actions());
    QLineEdit& field = panel.searchField();

    // Blanks alone do not count as a query: the usual list stays, and Return has neither a match
    // nor a chosen row to act on.
    field.setText(QStringLiteral("   "));
    EXPECT_FALSE(panel.isSearching());
    pressKey(field, Qt::Key_Return);
    EXPECT_TRUE(log.calls.empty());

    field.setText(QStringLiteral("hab"));
    // Own first, then the competitor; then the two action rows.
    EXPECT_EQ(panel.targets(), (std::vector<Target>{Target::app("mine|Habits"),
                                                    Target::app("watched|Habitat"),
                                                    {Target::Kind::addApp, {}},
                                                    {Target::Kind::planApp, {}}}));
    ASSERT_NE(panel.button(Target::app("watched|Habitat")), nullptr);
    EXPECT_EQ(panel.button(Target::app("mine|Tides")), nullptr);
    // No row has been chosen with the arrows, so Return falls back to the first match, here the
    // user's own product ahead of the competitor.
    pressKey(field, Qt::Key_Return);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"choose mine|Habits"}));

    log.calls.clear();
    // The footnote quotes the query without its surrounding blanks. With no match, Return does
    // nothing, although the two action rows are still there to be taken for a first result.
    field.setText(QStringLiteral(" zen "));
    ASSERT_NE(panel.footnote(), nullptr);
    EXPECT_EQ(panel.footnote()->text(), QString::fromUtf8("No app matches “zen”."));
    pressKey(field, Qt::Key_Return);
    EXPECT_TRUE(log.calls.empty());
}

// The first Escape is used up by clearing the text and must not reach the close callback. Only
// with an empty field does the second one close.
TEST(SwitcherPanel, escapeClearsTheSearchThenCloses)
{
    SwitcherLog log;
    SwitcherPanel panel(switcherContent(), log.actions());
    QLineEdit& field = panel.searchField();
    field.setText(QStringLiteral("bl"));
    pressKey(field, Qt::Key_Escape);
    EXPECT_TRUE(field.text().isEmpty());
    EXPECT_TRUE(log.calls.empty());
    pressKey(field, Qt::Key_Escape);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"close"}));
}

TEST(SwitcherPanel, foldsMatchesBeyondFiftyIntoALine)
{
    auto content = switcherContent();
    // Adds 51 matches, numbered 0 to 50, to the searchable products only. Fifty of them and the
    // two action rows make the 52 targets, and the one left over goes into the footnote.
    for (int i = 0; i < 51; ++i)
        content.apps.push_back(switcherProduct("Timer " + std::to_string(i), false));
    SwitcherLog log;
    SwitcherPanel panel(content, log.actions());
    panel.setQuery(QStringLiteral("timer"));
    EXPECT_EQ(panel.targets().size(), 52u);
    ASSERT_NE(panel.footnote(), nullptr);
    EXPECT_EQ(panel.footnote()->text(), toQString(Strings::SideNav::moreMatches(1)));
}

// Keyboard movement has to bring its row into view by itself, since no mouse or scroll bar is used
// here.
TEST(SwitcherPanel, scrollsTheKeyedRowIntoView)
{
    auto content = switcherContent();
    for (int i = 0; i < 20; ++i) {
        const auto product = switcherProduct("Own " + std::to_string(i), true);
        content.apps.push_back(product);
        content.mine.push_back(switcherEntry(product));
    }
    SwitcherLog log;
    SwitcherPanel panel(content, log.actions());
    // The panel needs its real size and a finished layout before its scroll positions mean
    // anything.
    panel.resize(panel.sizeHint());
    panel.show();
    QApplication::processEvents();
    QScrollArea& scroll = panel.scrollArea();
    EXPECT_EQ(scroll.height(), SwitcherPanel::kMaxListHeight);
    EXPECT_EQ(scroll.verticalScrollBar()->value(), 0);

    // The first step lands on index 0, so 22 steps end on index 21. After Habits and Tides at 0
    // and 1, that is "Own 19", the last of the own products.
    for (int i = 0; i < 22; ++i)
        panel.move(1);
    ASSERT_TRUE(panel.isKeyed(Target::app("mine|Own 19")));
    QWidget* row = panel.button(Target::app("mine|Own 19"));
    ASSERT_NE(row, nullptr);
    // The row's rectangle in the viewport's coordinates. Containing all of it is stricter than
    // overlapping it: a row half scrolled in would fail.
    const QRect inView(row->mapTo(scroll.viewport(), QPoint()), row->size());
    EXPECT_GT(scroll.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(scroll.viewport()->rect().contains(inView));

    // The action rows lie outside the list: choosing them leaves the list where it is.
    const int value = scroll.verticalScrollBar()->value();
    // Far more steps than there are rows: the choice stops at the last target instead of running
    // past the end.
    panel.move(100);
    EXPECT_TRUE(panel.isKeyed({Target::Kind::planApp, {}}));
    EXPECT_EQ(scroll.verticalScrollBar()->value(), value);
}

TEST(SwitcherRow, tintsTheCurrentRowAndOutlinesTheKeyedOne)
{
    // No clock is advanced in this test, so reduced motion lets the backgrounds and outlines be
    // read right after each change.
    const testing::ScopedReduceMotion still(true);
    auto content = switcherContent();
    content.mine[0].current = true;
    content.mine[1].notOut = true;
    // Tides gets a top-10 count although it is not out, to prove that the count is held back for
    // such a product and not merely missing.
    content.mine[1].topTen = 4;
    content.mine[0].topTen = 9;
    SwitcherLog log;
    SwitcherPanel panel(content, log.actions());
    auto* current = dynamic_cast<SwitcherRow*>(panel.button(Target::app("mine|Habits")));
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->background(), std::make_pair(Palette::signalWash, 1.0));
    // The first step down chooses the current row itself. Its wash must stay as it is, with the
    // outline added on top, so that both states remain visible together.
    panel.move(1);
    EXPECT_TRUE(current->keyed());
    EXPECT_EQ(current->background(), std::make_pair(Palette::signalWash, 1.0));
    EXPECT_DOUBLE_EQ(current->outlineOpacity(), 0.35);

    const QImage image = testing::render(*current, QSize(300, 50), Appearance::light);
    EXPECT_TRUE(
        testing::near(image.pixelColor(150, 25), Palette::signalWash.resolve(Appearance::light)));

    // A product not out shows the dashed chip and no top-10 count; another shows its count.
    auto* tides = panel.button(Target::app("mine|Tides"));
    EXPECT_NE(tides->findChild<QWidget*>(QStringLiteral("notOutChip")), nullptr);
    EXPECT_EQ(tides->findChild<QWidget*>(QStringLiteral("topTen")), nullptr);
    EXPECT_EQ(current->findChild<QWidget*>(QStringLiteral("notOutChip")), nullptr);
    EXPECT_NE(current->findChild<QWidget*>(QStringLiteral("topTen")), nullptr);

    // Rows of other products wash in ink while hovered.
    auto* other = dynamic_cast<SwitcherRow*>(panel.button(Target::app("watched|Bloom")));
    // A hand-made enter event, so the result does not depend on where the real pointer is. Hover
    // gives a faint wash but no outline, which is kept for the keyboard choice.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(other, &enter);
    EXPECT_EQ(other->background(), std::make_pair(Palette::ink, 0.045));
    EXPECT_DOUBLE_EQ(other->outlineOpacity(), 0);
}

// Two panels are built from the same content, before and after a stop date is set. Both are then
// compared, which shows that the date alone changes the help text and adds the line about
// measuring.
TEST(SwitcherPanel, saysWhenMeasuringStoppedAndDatesTheTopTenCounts)
{
    auto content = switcherContent();
    content.mine[0].topTen = 1;
    SwitcherLog log;
    // Relies on the first own product having a count; without one the child would not exist and
    // the lookup would give null.
    const auto topTenHelp = [&](const SwitcherPanel& panel) {
        return panel.button(Target::app("mine|Habits"))
            ->findChild<QWidget*>(QStringLiteral("topTen"))
            ->toolTip();
    };
    const auto showsText = [](const SwitcherPanel& panel, const QString& text) {
        const auto labels = panel.findChildren<QLabel*>();
        return std::any_of(labels.begin(), labels.end(),
                           [&](const QLabel* label) { return label->text() == text; });
    };

    SwitcherPanel measuring(content, log.actions());
    EXPECT_EQ(topTenHelp(measuring),
              plainToolTip(QStringLiteral("1 keyword in the top 10 on the latest day measured")));

    // Changing the content now does not touch the panel already built, so that one can still serve
    // as the case without a stop date.
    const Day stopped{2026, 3, 4};
    content.stoppedOn = stopped;
    SwitcherPanel halted(content, log.actions());
    EXPECT_EQ(topTenHelp(halted),
              plainToolTip(toQString(Strings::Measuring::topTenOn(1, stopped))));
    EXPECT_TRUE(showsText(halted, toQString(Strings::Measuring::measuredOn(stopped))));
    EXPECT_FALSE(showsText(measuring, toQString(Strings::Measuring::measuredOn(stopped))));
}

// Qt takes a plain function pointer as its message handler, so the lambda below cannot capture
// anything. A static list reached through this function is how the messages get out.
QStringList& switcherWarnings()
{
    static QStringList warnings;
    return warnings;
}

// A list long enough to scroll, with the longest lines a product has, keeps every line whole in
// either language; and neither it nor an empty list asks Qt for a negative size.
TEST(SwitcherPanel, keepsEveryLineWholeWhenItScrollsAndWhenItIsEmpty)
{
    // The list lives as long as the program, so warnings from an earlier run of this test would
    // otherwise be counted again.
    switcherWarnings().clear();
    // Replaces the handler for the whole process and keeps the old one to put back. Until then
    // only warnings are recorded, and other messages are dropped.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg) switcherWarnings().append(text);
        });
    SwitcherLog log;
    for (const UILanguage language : {UILanguage::en, UILanguage::fr}) {
        const Strings::ScopedLanguage scoped(language);
        // Only the own entries are filled in. Twelve of them with two-store stage lines and a stop
        // date are enough to bring the list to its greatest height.
        SwitcherPanel::Content content;
        for (int i = 0; i < 12; ++i) {
            auto entry = switcherEntry(switcherProduct("Pocket Budget " + std::to_string(i), true));
            entry.detail = "Live, App Store and Google Play";
            entry.topTen = 12;
            content.mine.push_back(entry);
        }
        content.stoppedOn = Day{2026, 12, 15};
        SwitcherPanel panel(content, log.actions());
        panel.show();
        QApplication::processEvents();
        EXPECT_EQ(panel.scrollArea().height(), SwitcherPanel::kMaxListHeight);
        for (const QLabel* label : panel.scrollArea().widget()->findChildren<QLabel*>()) {
            // Hidden labels have no meaningful size and would fail the comparison for no reason.
            if (!label->isVisibleTo(&panel)) continue;
            SCOPED_TRACE(label->text().toStdString());
            if (label->wordWrap()) {
                const int whole = label->heightForWidth(label->width());
                // A wrapped label may be limited to fewer lines on purpose, so the lesser of the
                // two heights is what it owes. Text that needs 48 pixels in a label capped at 32
                // passes at 32.
                EXPECT_GE(label->height(), std::min(whole, label->maximumHeight()));
            } else {
                // A label that does not wrap can only lose text sideways, so its width is what
                // counts.
                EXPECT_GE(label->width(), label->sizeHint().width());
            }
        }
    }
    SwitcherPanel empty({}, log.actions());
    empty.show();
    QApplication::processEvents();
    EXPECT_GE(empty.scrollArea().height(), 0);
    // Restored before the recorded warnings are checked, so that messages from later tests reach
    // the usual handler again.
    qInstallMessageHandler(previous);
    for (const QString& warning : switcherWarnings())
        EXPECT_FALSE(warning.contains(QStringLiteral("Negative"))) << warning.toStdString();
}

// The removal entry is an action on the row's button. A competitor's row has no actions at all, so
// nothing there can start a removal.
TEST(SwitcherRow, offersRemovalOnlyForOwnProducts)
{
    SwitcherLog log;
    SwitcherPanel panel(switcherContent(), log.actions());
    auto* own = panel.button(Target::app("mine|Tides"));
    ASSERT_EQ(own->actions().size(), 1);
    EXPECT_EQ(own->actions().front()->text(), QString::fromUtf8("Remove Tides…"));
    own->actions().front()->trigger();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"remove mine|Tides"}));
    EXPECT_TRUE(panel.button(Target::app("watched|Bloom"))->actions().isEmpty());
}

// The callbacks note whether the card was open at the moment they ran, which makes the order of
// closing and acting visible. They must exist before the card does, hence the reference to a
// pointer: a test that fires one has to set the pointer to the card first.
SidebarActions cardActions(std::vector<std::string>& calls, const AppCard*& card)
{
    SidebarActions actions;
    actions.describe = [](const Product& product) { return switcherEntry(product); };
    actions.choose = [&calls, &card](const std::string& id) {
        calls.push_back(std::string(card->isOpen() ? "open" : "closed") + " choose " + id);
    };
    actions.remove = [&calls, &card](const std::string& id) {
        calls.push_back(std::string(card->isOpen() ? "open" : "closed") + " remove " + id);
    };
    return actions;
}

// No product still means a working card: it keeps its switcher, and a second click closes what the
// first opened.
TEST(AppCard, withoutAProductInvitesToAddOneAndStillOpensTheSwitcher)
{
    std::vector<std::string> calls;
    const AppCard* seen = nullptr;
    AppCard card(std::nullopt, switcherContent(), cardActions(calls, seen), false);
    seen = &card;
    EXPECT_EQ(card.accessibleName(), QStringLiteral("Add an App"));
    EXPECT_EQ(card.toolTip(), plainToolTip(QStringLiteral("Switch to another app")));
    card.click();
    EXPECT_TRUE(card.isOpen());
    ASSERT_NE(card.switcher(), nullptr);
    card.click();
    EXPECT_FALSE(card.isOpen());
}

// The card in the sidebar's column: "Add an App" takes its row's height, and the rows below a
// product's card stay put whether its stage line takes one line or two.
TEST(AppCard, keepsItsPlaceInTheSidebarColumn)
{
    std::vector<std::string> calls;
    const AppCard* seen = nullptr;
    // Puts a card above a fixed 32-pixel widget in a fresh column and returns the card's height
    // and the position of the widget below. The column and its children are gone on return, so
    // only the two numbers leave.
    const auto placed = [&](std::optional<AppCard::Info> info) {
        QWidget column;
        auto* layout = new QVBoxLayout(&column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* card = new AppCard(std::move(info), switcherContent(), cardActions(calls, seen),
                                 false, nullptr, &column);
        auto* below = new QWidget(&column);
        below->setFixedHeight(32);
        layout->addWidget(card);
        layout->addWidget(below);
        layout->addStretch(1);
        column.resize(220, 300);
        column.show();
        layout->activate();
        return std::pair{card->height(), below->y()};
    };
    const auto [addHeight, addBelow] = placed(std::nullopt);
    // The smallest height allowed is one line of the title font plus 16 pixels. Fonts differ
    // between machines, so the line height is measured rather than written down.
    EXPECT_GE(addHeight, 16 + QFontMetrics(Typeface::system(13.5, QFont::DemiBold)).height());
    // Margins and spacing are zero, so the next widget starts exactly where the card ends.
    EXPECT_EQ(addBelow, addHeight);
    const auto oneLine = placed(AppCard::Info{"Habits", "Live", Store::appStore, "1"});
    const auto twoLines = placed(AppCard::Info{
        "Habits", "Not out yet, planned for the App Store and Google Play", Store::appStore, "1"});
    // Both numbers must agree: a card with a short stage line already keeps the room that a longer
    // one would take.
    EXPECT_EQ(oneLine, twoLines);
}

// The stage line wraps between words, never inside a store's name, and shows every line it takes,
// at every width the sidebar is dragged to.
TEST(AppCard, theStageLineKeepsEachStoreNameOnOneLine)
{
    std::vector<std::string> calls;
    const AppCard* seen = nullptr;
    for (const char* stage : {"Pas encore sortie, App Store", "Pas encore sortie, Google Play",
                              "En ligne, App Store et Google Play"}) {
        SCOPED_TRACE(stage);
        AppCard card(AppCard::Info{"Penny Pilot", stage, Store::appStore, "1"}, switcherContent(),
                     cardActions(calls, seen), false);
        QLabel* line = nullptr;
        // The first six characters are enough to find the label and contain an ordinary space, so
        // this also needs the spaces outside the store names to stay ordinary ones.
        for (auto* label : card.findChildren<QLabel*>())
            if (label->text().startsWith(QString::fromUtf8(stage).left(6))) line = label;
        ASSERT_NE(line, nullptr);
        // The plain spelling must not be found, because the space inside a store's name is a
        // no-break one. Turning those back into ordinary spaces has to give the original stage, so
        // nothing else was altered.
        EXPECT_FALSE(line->text().contains(QStringLiteral("App Store")));
        EXPECT_FALSE(line->text().contains(QStringLiteral("Google Play")));
        EXPECT_EQ(line->text().replace(QChar::Nbsp, u' '), QString::fromUtf8(stage));
        for (int width = 220; width <= 320; width += 4) {
            SCOPED_TRACE(width);
            // Gives the card the height it asks for at this width, then lays it out at once, so
            // the label's size is current when compared.
            card.resize(width, card.heightForWidth(width));
            card.layout()->activate();
            EXPECT_GE(line->height(), line->heightForWidth(line->width()));
        }
    }
}

// A name that would wrap over three lines keeps to two, the second ending with "…": nothing of it
// is cut at the card's top or runs into the stage line, and the card's tooltip gives it whole.
TEST(AppCard, aNameOfThreeLinesEndsItsSecondWithAnEllipsisAboveTheStageLine)
{
    std::vector<std::string> calls;
    const AppCard* seen = nullptr;
    const std::string name = "Penny Pilot Budget Planner and Bill Reminders for Families";
    for (const char* stage :
         {"Live, App Store and Google Play", "En ligne, App Store et Google Play"}) {
        SCOPED_TRACE(stage);
        AppCard card(AppCard::Info{name, stage, Store::appStore, "1"}, switcherContent(),
                     cardActions(calls, seen), false);
        constexpr int kWidth = 216;
        card.resize(kWidth, card.heightForWidth(kWidth));
        card.layout()->activate();
        const ClampedText* shown = testing::typedChild<ClampedText>(card);
        ASSERT_NE(shown, nullptr);
        // The label keeps the full name as its text and shortens only what it shows, which is why
        // the two are checked separately.
        EXPECT_EQ(shown->text(), toQString(name));
        EXPECT_TRUE(shown->cut());
        EXPECT_TRUE(shown->shownText().endsWith(QChar(0x2026))) << shown->shownText().toStdString();
        EXPECT_EQ(shown->lineCount(shown->width()), 2);
        EXPECT_GE(shown->height(), shown->heightForWidth(shown->width()));
        QLabel* stageLine = nullptr;
        for (auto* label : card.findChildren<QLabel*>())
            if (label->text().startsWith(QString::fromUtf8(stage).left(4))) stageLine = label;
        ASSERT_NE(stageLine, nullptr);
        EXPECT_GE(shown->y(), 8);
        EXPECT_LE(shown->geometry().bottom(), stageLine->y());
        EXPECT_LE(stageLine->geometry().bottom(), card.height() - 8);
        EXPECT_TRUE(card.toolTip().contains(toQString(name)));
    }
}

// The order matters to whatever the sidebar does next, such as asking a question: the popup must
// be gone by then. Each recorded call starts with "closed" to prove it, for a removal as well as
// for a choice.
TEST(AppCard, closesTheSwitcherBeforeTheSidebarActs)
{
    std::vector<std::string> calls;
    const AppCard* seen = nullptr;
    AppCard card(AppCard::Info{"Habits", "Live, App Store", Store::appStore, "1"},
                 switcherContent(), cardActions(calls, seen), false);
    // Needed before anything is clicked, since the callbacks ask this card whether it is open.
    seen = &card;
    EXPECT_EQ(card.toolTip(), plainToolTip(QStringLiteral("Habits\nSwitch to another app")));
    card.click();
    ASSERT_NE(card.switcher(), nullptr);
    card.switcher()->button(Target::app("mine|Tides"))->actions().front()->trigger();
    EXPECT_FALSE(card.isOpen());
    // The removal closed the switcher, so the card is opened once more and its switcher fetched
    // anew for the second half.
    card.click();
    card.switcher()->button(Target::app("watched|Bloom"))->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"closed remove mine|Tides",
                                               "closed choose watched|Bloom"}));
}

TEST(AppCard, outlineFadesToInkOnHoverAndStaysInkWhileOpen)
{
    testing::VirtualAnimationClock clock;
    std::vector<std::string> calls;
    const AppCard* seen = nullptr;
    AppCard card(AppCard::Info{"Habits", "Live, App Store", Store::appStore, "1"},
                 switcherContent(), cardActions(calls, seen), false);
    // Fixes the appearance to light, so the outline is resolved from the same colours as the
    // expected values.
    card.setPalette(qtPalette(Appearance::light));
    const QColor rule = Palette::rule.resolve(Appearance::light);
    const QColor ink = Palette::ink.resolve(Appearance::light);
    const QColor surface = Palette::surface.resolve(Appearance::light);
    EXPECT_TRUE(testing::near(card.outline(), rule));

    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&card, &enter);
    // After 40 ms the fade has left its starting colour, and 200 ms later it has arrived. Hovering
    // ends at ink of 28 % over the surface, not at full ink.
    clock.advance(40);
    EXPECT_FALSE(testing::near(card.outline(), rule));
    clock.advance(200);
    EXPECT_TRUE(testing::near(card.outline(), testing::over(ink, 0.28, surface)));

    card.click();
    clock.advance(200);
    QEvent leave(QEvent::Leave);
    // The pointer leaves while the switcher is open. The outline must hold at full ink instead of
    // fading back to the rule's colour.
    QApplication::sendEvent(&card, &leave);
    clock.advance(200);
    EXPECT_TRUE(testing::near(card.outline(), ink));
    const QImage image = testing::render(card, QSize(220, 56), Appearance::light);
    // Samples the middle of the top edge, where the outline is drawn, with a wider tolerance than
    // the other colour checks.
    EXPECT_TRUE(testing::near(image.pixelColor(110, 0), ink, 40));
    card.setOpen(false);
}

// Being asked to open has no effect until the card is shown, and then it takes effect within the
// call to show, before any events are processed.
TEST(AppCard, opensOnFirstDisplayWhenAskedTo)
{
    std::vector<std::string> calls;
    const AppCard* seen = nullptr;
    AppCard card(std::nullopt, switcherContent(), cardActions(calls, seen), true);
    EXPECT_FALSE(card.isOpen());
    card.show();
    EXPECT_TRUE(card.isOpen());
    ASSERT_NE(card.popover(), nullptr);
    EXPECT_TRUE(card.popover()->isVisible());
    card.setOpen(false);
}

// Asked to stand open (the picture mode's switcher), the card opens again each time it comes on
// screen: hidden a moment, while the first run stands in for the window, its popup closed.
TEST(AppCard, askedToStandOpenItOpensAgainWhenShownAgain)
{
    std::vector<std::string> calls;
    const AppCard* seen = nullptr;
    AppCard card(std::nullopt, switcherContent(), cardActions(calls, seen), true);
    card.show();
    ASSERT_NE(card.popover(), nullptr);
    card.hide();
    // Hides the popup explicitly as well, so that the card counts as closed before it is shown a
    // second time.
    card.popover()->hide();
    EXPECT_FALSE(card.isOpen());
    card.show();
    EXPECT_TRUE(card.isOpen());
    // The popover is asked for again instead of being kept from before, so the test holds whether
    // the card reuses it or makes a new one.
    ASSERT_NE(card.popover(), nullptr);
    EXPECT_TRUE(card.popover()->isVisible());
    card.setOpen(false);
}

} // namespace
} // namespace tallisk
