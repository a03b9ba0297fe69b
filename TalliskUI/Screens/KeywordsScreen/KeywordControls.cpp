/*
 * Lays out a bar of filter tabs, country menu, search field and layout switch by hand.
 * arrangementFor chooses one of three arrangements for a width, heightForWidth tells the parent
 * layout how tall that is, and place() sets the geometry, so a change to one of them must be
 * carried into the others. What the user does leaves through the Actions callbacks, each of which
 * may be empty; new state comes back through setTabs, setCountry and setLayoutChoice, which don't
 * call them.
 */
#include "KeywordsScreen/KeywordControls.h"

#include "Glyphs/PhIcon.h"
#include "KeywordsScreen/KeywordRowOrder.h"
#include "Layouts/BareLayout.h"
#include "ReadModels/RankScale.h"
#include "Strings/Keywords.h"
#include "Strings/OverviewScale.h"
#include "Strings/TextHelpers.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/PointingHand.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

#include <algorithm>

namespace tallisk {

namespace KeywordControlValues {

FilterTabs::Counts counts(const std::vector<KeywordRow>& inCountry)
{
    FilterTabs::Counts counts;
    // Each filter is counted in a pass of its own, so a row may count under several tabs and the
    // numbers need not add up to the total.
    for (const KeywordFilter& filter : {KeywordFilter::all(), KeywordFilter::topTen(),
                                        KeywordFilter::ranked(), KeywordFilter::notRanked()}) {
        counts.emplace_back(
            filter, std::count_if(inCountry.begin(), inCountry.end(), [&](const KeywordRow& row) {
                return KeywordRowOrder::passes(filter, row);
            }));
    }
    return counts;
}

std::optional<std::pair<KeywordFilter, QString>>
segmentTab(const KeywordFilter& filter, const std::vector<KeywordRow>& inCountry, Store store)
{
    // Only a filter that holds a rank segment gets the extra tab. It is made even when its count
    // is 0.
    const auto* band = std::get_if<RankSegment>(&filter.choice);
    if (band == nullptr) return std::nullopt;
    const auto count =
        std::count_if(inCountry.begin(), inCountry.end(),
                      [&](const KeywordRow& row) { return RankSegments::holds(*band, row.rank); });
    const std::string label = RankSegments::title(*band, searchCap(store));
    return std::pair{filter, toQString(Strings::OverviewScale::segmentTab(label, count))};
}

} // namespace KeywordControlValues

namespace {

constexpr int kSpacing = 12;
constexpr int kRowGap = 8;
constexpr int kFieldHeight = 30;
// The search field is exactly this wide when everything fits in one row. In the second arrangement
// it ranges from kSearchLeast to kSearchMost; in the third it has only the lower limit.
constexpr int kSearchWidth = 200;
constexpr int kSearchMost = 360;
constexpr int kSearchLeast = 160;
constexpr double kFieldRadius = 8;

// The rounded surface with a rule border that the menu and the search field stand on.
void paintField(QWidget& widget)
{
    QPainter painter(&widget);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The outline is 1 wide and centred on the path. Moving the path in by half a pixel keeps the
    // whole stroke inside the widget instead of cutting off its outer half.
    path.addRoundedRect(QRectF(widget.rect()).adjusted(0.5, 0.5, -0.5, -0.5), kFieldRadius,
                        kFieldRadius);
    painter.fillPath(path, resolve(Palette::surface, widget));
    painter.setPen(QPen(resolve(Palette::rule, widget), 1));
    painter.drawPath(path);
}

class MenuField final : public QAbstractButton {
public:
    explicit MenuField(QWidget* parent) : QAbstractButton(parent)
    {
        PointingHand::apply(*this, true);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        // The width follows the icon, text and caret in the button's layout, while the height is
        // fixed. A new country name therefore changes the hint, which setCountry passes on.
        return {layout() != nullptr ? layout()->sizeHint().width() : 0, kFieldHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override { paintField(*this); }
};

class SearchField final : public QWidget {
public:
    explicit SearchField(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override { paintField(*this); }
};

PhIcon* toned(Ph glyph, double size, PhWeight weight, QWidget* parent)
{
    auto* icon = new PhIcon(glyph, size, weight, parent);
    icon->setTone(Palette::graphite);
    return icon;
}

QString countryTitle(const std::string& code, const char* gap)
{
    return toQString(Strings::flag(code)) + QString::fromLatin1(gap) +
           toQString(Strings::countryName(code));
}

} // namespace

KeywordControls::KeywordControls(std::vector<std::string> countries,
                                 std::optional<KeywordsLayout> layout, Actions actions,
                                 QWidget* parent)
    : QWidget(parent), m_actions(std::move(actions)), m_countries(std::move(countries))
{
    // Serves as a window onto the tabs: the scroll bars are off, and the tabs keep their own size
    // even when the box is narrower.
    m_tabsBox = new QScrollArea(this);
    m_tabsBox->setFrameShape(QFrame::NoFrame);
    m_tabsBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabsBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabsBox->viewport()->setAutoFillBackground(false);
    m_tabsBox->setWidgetResizable(false);
    // Gives m_tabs a value before anything measures it; it needs m_tabsBox, so it can't come
    // earlier.
    setTabs(KeywordFilter::all(), {}, std::nullopt);
    // With fewer than two countries there is nothing to choose. m_menu and m_menuText then stay
    // null, which the measuring and placing code allows for.
    if (m_countries.size() >= 2) {
        auto* menu = new MenuField(this);
        auto* row = BareLayout::row(menu, 6);
        row->setContentsMargins(10, 0, 10, 0);
        row->addWidget(toned(Ph::globeHemisphereWest, 14, PhWeight::regular, menu), 0,
                       Qt::AlignVCenter);
        m_menuText = new ToneLabel(QString(), Palette::ink, menu);
        m_menuText->setFont(Typeface::system(13, QFont::Medium));
        row->addWidget(m_menuText, 0, Qt::AlignVCenter);
        row->addWidget(toned(Ph::caretDown, 11, PhWeight::bold, menu), 0, Qt::AlignVCenter);
        auto* entries = new QMenu(menu);
        QObject::connect(entries->addAction(toQString(Strings::Keywords::allCountries())),
                         &QAction::triggered, this, [this] {
                             if (m_actions.country) m_actions.country(std::nullopt);
                         });
        entries->addSeparator();
        for (const std::string& code : m_countries) {
            QObject::connect(entries->addAction(countryTitle(code, "  ")), &QAction::triggered,
                             this, [this, code] {
                                 if (m_actions.country) m_actions.country(code);
                             });
        }
        // The entries open under the button's lower left corner. popup() returns at once, and the
        // choice arrives through the actions' triggered signals.
        QObject::connect(menu, &QAbstractButton::clicked, menu, [menu, entries] {
            entries->popup(menu->mapToGlobal(QPoint(0, menu->height())));
        });
        m_menu = menu;
        // Comes after m_menu is set, because setCountry resizes the menu as soon as m_menuText
        // exists.
        setCountry(std::nullopt);
    }

    auto* search = new SearchField(this);
    auto* searchRow = BareLayout::row(search, 6);
    searchRow->setContentsMargins(10, 0, 10, 0);
    searchRow->addWidget(toned(Ph::magnifyingGlass, 14, PhWeight::regular, search), 0,
                         Qt::AlignVCenter);
    m_search = new QLineEdit(search);
    m_search->setFrame(false);
    m_search->setFont(Typeface::system(13));
    m_search->setPlaceholderText(toQString(Strings::Keywords::searchPrompt()));
    m_search->setAttribute(Qt::WA_MacShowFocusRect, false);
    // Lets the rounded surface painted by SearchField show through the line edit.
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    searchRow->addWidget(m_search, 1, Qt::AlignVCenter);
    // textChanged also fires when the text is set by code, not just when the user types.
    QObject::connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_actions.query) m_actions.query(text);
    });
    m_searchBox = search;

    if (layout) {
        m_switch = new LayoutSwitch(
            *layout,
            [this](KeywordsLayout chosen) {
                if (m_actions.layout) m_actions.layout(chosen);
            },
            this);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Without this flag a parent layout would not ask heightForWidth, and the bar would not get
    // the height of a second row.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    place();
}

// Builds a new FilterTabs on every call instead of changing the old one, so a pointer to the
// earlier tabs must not be kept.
void KeywordControls::setTabs(const KeywordFilter& filter, const FilterTabs::Counts& counts,
                              std::optional<std::pair<KeywordFilter, QString>> segment)
{
    auto* tabs = new FilterTabs(filter, counts, std::move(segment), [this](const KeywordFilter& f) {
        if (m_actions.filter) m_actions.filter(f);
    });
    tabs->adjustSize();
    // The old tabs may be the sender of the click that led here: they go once it has returned.
    if (QWidget* old = m_tabsBox->takeWidget()) old->deleteLater();
    // setWidget deletes a widget that is still set at once, which is why the old tabs are taken
    // out first.
    m_tabsBox->setWidget(tabs);
    m_tabs = tabs;
    // Tells the parent layout that the hint may have changed. place() is still called, since a bar
    // whose size stays the same gets no resize event.
    updateGeometry();
    place();
}

void KeywordControls::setCountry(const std::optional<std::string>& country)
{
    if (m_menuText == nullptr) return;
    m_menuText->setText(country ? countryTitle(*country, " ")
                                : toQString(Strings::Keywords::allCountries()));
    m_menu->updateGeometry();
    m_menu->adjustSize();
    updateGeometry();
    place();
}

void KeywordControls::setLayoutChoice(KeywordsLayout layout)
{
    if (m_switch != nullptr) m_switch->setChosenLayout(layout);
}

QString KeywordControls::countryLabel() const
{
    return m_menuText != nullptr ? m_menuText->text() : QString();
}

QStringList KeywordControls::menuEntries() const
{
    QStringList entries;
    if (m_menu == nullptr) return entries;
    // The entries are found as a child of the menu button, which was given as their parent. "All
    // countries" comes first in the result, and the separator is left out.
    const auto* menu = m_menu->findChild<QMenu*>();
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) entries << action->text();
    }
    return entries;
}

// With tabs 400 wide, a menu of 120 and a switch of 80, one row needs 400 + 132 + 24 + 200 + 92 =
// 848. Below that the second arrangement holds down to 532, the width of tabs and menu, and
// anything narrower gets the third. A part that is absent adds neither its width nor its spacing.
int KeywordControls::arrangementFor(int width) const
{
    const int tabs = m_tabs->sizeHint().width();
    const int menu = m_menu != nullptr ? m_menu->sizeHint().width() + kSpacing : 0;
    const int toggle = m_switch != nullptr ? m_switch->sizeHint().width() + kSpacing : 0;
    // One row: tabs, menu, a space of at least 12, the search field 200 wide and the switch.
    if (tabs + menu + 2 * kSpacing + kSearchWidth + toggle <= width) return 1;
    if (tabs + menu <= width && kSearchLeast + toggle <= width) return 2;
    return 3;
}

int KeywordControls::heightForWidth(int width) const
{
    const int tabs = m_tabs->sizeHint().height();
    // The menu shares the first row only in the first two arrangements, so the third uses the
    // height of the tabs alone. With tabs 28 high and a menu, the second comes to 30 + 8 + 30 = 68
    // and the third to 28 + 8 + 30 = 66.
    const int first = std::max(tabs, m_menu != nullptr ? kFieldHeight : 0);
    switch (arrangementFor(width)) {
    case 1:
        return std::max(first, kFieldHeight);
    case 2:
        return first + kRowGap + kFieldHeight;
    default:
        return tabs + kRowGap + kFieldHeight;
    }
}

QSize KeywordControls::sizeHint() const
{
    const int width = 1000;
    return {width, heightForWidth(width)};
}

QSize KeywordControls::minimumSizeHint() const
{
    // At width 0 the search field can't fit, so this is the height of the third arrangement. The
    // zero width lets the page become narrower than the tabs.
    return {0, heightForWidth(0)};
}

void KeywordControls::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void KeywordControls::place()
{
    // The tabs come first while the bar is built: the rest is placed once it exists.
    if (m_searchBox == nullptr) return;
    const int w = width();
    m_arrangement = arrangementFor(w);
    const QSize tabs = m_tabs->sizeHint();
    m_tabs->resize(tabs);
    const int menuWidth = m_menu != nullptr ? m_menu->sizeHint().width() : 0;
    const int toggleWidth = m_switch != nullptr ? m_switch->sizeHint().width() : 0;
    const int toggleHeight = m_switch != nullptr ? m_switch->sizeHint().height() : 0;
    // Skips a null widget, so the menu and the switch can be placed below without a check.
    auto centred = [](QWidget* widget, int x, int rowTop, int rowHeight, int width, int height) {
        if (widget != nullptr)
            widget->setGeometry(x, rowTop + (rowHeight - height) / 2, width, height);
    };
    const int firstHeight = std::max(tabs.height(), m_menu != nullptr ? kFieldHeight : 0);
    if (m_arrangement == 1) {
        const int rowHeight = std::max(firstHeight, kFieldHeight);
        centred(m_tabsBox, 0, 0, rowHeight, tabs.width(), tabs.height());
        centred(m_menu, tabs.width() + kSpacing, 0, rowHeight, menuWidth, kFieldHeight);
        // Worked out from the right edge: in a bar 900 wide with a switch of 80, the switch starts
        // at 820 and the search field at 900 - 80 - 12 - 200 = 608.
        int right = w;
        if (m_switch != nullptr) {
            right -= toggleWidth;
            centred(m_switch, right, 0, rowHeight, toggleWidth, toggleHeight);
            right -= kSpacing;
        }
        centred(m_searchBox, right - kSearchWidth, 0, rowHeight, kSearchWidth, kFieldHeight);
        return;
    }
    if (m_arrangement == 2) {
        centred(m_tabsBox, 0, 0, firstHeight, tabs.width(), tabs.height());
        centred(m_menu, tabs.width() + kSpacing, 0, firstHeight, menuWidth, kFieldHeight);
        const int top = firstHeight + kRowGap;
        const int toggle = m_switch != nullptr ? toggleWidth + kSpacing : 0;
        // With a switch of 80, a width of 700 leaves 608, which is cut to 360. arrangementFor has
        // already made sure that at least kSearchLeast is left.
        const int search = std::clamp(w - toggle, kSearchLeast, kSearchMost);
        centred(m_searchBox, 0, top, kFieldHeight, search, kFieldHeight);
        centred(m_switch, w - toggleWidth, top, kFieldHeight, toggleWidth, toggleHeight);
        return;
    }
    // The tabs scroll sideways when the page is narrower than they are.
    centred(m_tabsBox, 0, 0, tabs.height(), std::min(w, tabs.width()), tabs.height());
    const int top = tabs.height() + kRowGap;
    int x = 0;
    if (m_menu != nullptr) {
        centred(m_menu, 0, top, kFieldHeight, menuWidth, kFieldHeight);
        x = menuWidth + kSpacing;
    }
    const int toggle = m_switch != nullptr ? toggleWidth + kSpacing : 0;
    // The search field fills the space between menu and switch. At a width of 500 with a menu of
    // 120 and a switch of 80 it gets 500 - 132 - 92 = 276, and the switch starts at 420 and ends
    // at the right edge.
    const int search = std::max(kSearchLeast, w - x - toggle);
    centred(m_searchBox, x, top, kFieldHeight, search, kFieldHeight);
    centred(m_switch, x + search + kSpacing, top, kFieldHeight, toggleWidth, toggleHeight);
}

} // namespace tallisk
