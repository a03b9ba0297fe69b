/*
 * Builds the app switcher: a search field, a scrolled list of apps beneath it and two fixed action
 * rows at the bottom. A change of the text drops the keyboard choice and builds a new list, either
 * the matches or the user's own apps followed by recent competitors. The keyboard choice m_keyed
 * is an index into targets(), which must name the choices in the order rebuild() lays them out.
 * m_buttons leads from a target to its button, so a choice can be lit and scrolled into view.
 * Clicks and Return end in the callbacks of m_actions, and an unset callback is skipped.
 */
#include "Sidebar/SwitcherPanel.h"

#include "DashedChip/DashedChip.h"
#include "Glyphs/PhIcon.h"
#include "Icons/AppIconView.h"
#include "Motion/Motion.h"
#include "Strings/Measuring.h"
#include "Strings/Nav.h"
#include "Strings/SideNav.h"
#include "Theme/Discard.h"
#include "Theme/QtText.h"
#include "Theme/RuleLine.h"
#include "Theme/SlimScrollBar.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/PointingHand.h"

#include <QAction>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace tallisk {

namespace {

// The inset is used for the margins of the list and also in SwitcherRow::sizeHint(), which
// subtracts it twice from the panel's width. Both must use the same value, or the row heights are
// measured for the wrong width.
constexpr int kSwitcherInset = 10;
constexpr int kSwitcherIconSize = 30;

// The layout's height at `width`. A layout without wrapped lines has no height for a width (Qt
// answers -1): its size hint holds then.
int switcherHeight(const QLayout& layout, int width)
{
    return layout.hasHeightForWidth() ? layout.totalHeightForWidth(width)
                                      : layout.totalSizeHint().height();
}

ToneLabel* switcherLabel(const QString& text, double size, QFont::Weight weight, Tone tone,
                         QWidget* parent)
{
    auto* out = new ToneLabel(text, tone, parent);
    out->setFont(Typeface::system(size, weight));
    return out;
}

// A label of at most two lines that keeps its full height.
ToneLabel* switcherTwoLineLabel(const QString& text, double size, QFont::Weight weight, Tone tone,
                                QWidget* parent)
{
    auto* out = switcherLabel(text, size, weight, tone, parent);
    out->setWordWrap(true);
    // Rounded up so that a fractional line height does not cut the second line: a spacing of 15.6
    // gives 31.2 and so 32.
    out->setMaximumHeight(int(std::ceil(QFontMetricsF(out->font()).lineSpacing() * 2)));
    // Lets the layout squeeze the label below the width of its text, so a long name wraps instead
    // of widening the row.
    out->setMinimumWidth(1);
    return out;
}

ToneLabel* switcherSectionHeader(std::string_view text, QWidget* parent)
{
    auto* out = new ToneLabel(toQString(text).toUpper(), Palette::graphite, parent);
    QFont font = Typeface::engraved(10);
    // Absolute spacing adds a fixed amount after each letter, whatever the font size.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    out->setFont(font);
    out->setContentsMargins(8, 4, 8, 6);
    return out;
}

// The see-all link: graphite text, ink while hovered or chosen with the keyboard; a faint ink
// fill only for the keyboard choice.
class SeeAllLink final : public QAbstractButton {
public:
    SeeAllLink(int total, QWidget* parent) : QAbstractButton(parent)
    {
        setAttribute(Qt::WA_Hover);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 3, 8, 3);
        row->setSpacing(3);
        m_text = switcherLabel(toQString(Strings::SideNav::seeAll(total)), 12, QFont::Normal,
                               Palette::graphite, this);
        m_caret = new PhIcon(Ph::caretRight, 10, PhWeight::bold, this);
        m_caret->setTone(Palette::graphite);
        row->addWidget(m_text, 0, Qt::AlignVCenter);
        row->addWidget(m_caret, 0, Qt::AlignVCenter);
        const QString help = toQString(Strings::SideNav::seeAllCompetitors(total));
        setToolTip(plainToolTip(help));
        setAccessibleName(help);
        PointingHand::apply(*this, true);
        connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
        connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
    }

    // The panel calls this whenever the keyboard choice moves, with false for a link that is not
    // the choice, so an earlier highlight goes away.
    void setKeyed(bool keyed)
    {
        m_keyed = keyed;
        recolour();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        m_text->setWindowOpacity(isDown() ? 0.7 : 1);
        // The fill belongs to the keyboard choice alone; hovering shows only in the colour of the
        // text and caret. A parent paints before its children, so the fill lies beneath them.
        if (!m_keyed) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor ink = resolve(Palette::ink, *this);
        ink.setAlphaF(0.06f);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 6, 6);
        painter.fillPath(shape, ink);
    }
    void enterEvent(QEnterEvent* event) override
    {
        m_hovering = true;
        recolour();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        m_hovering = false;
        recolour();
        QAbstractButton::leaveEvent(event);
    }

private:
    void recolour()
    {
        // Hover and keyboard choice are kept apart and joined only here. A link that is still the
        // keyboard choice therefore stays ink when the pointer leaves it.
        const Tone tone = m_hovering || m_keyed ? Palette::ink : Palette::graphite;
        m_text->setTone(tone);
        m_caret->setTone(tone);
        update();
    }

    ToneLabel* m_text;
    PhIcon* m_caret;
    bool m_keyed = false;
    bool m_hovering = false;
};

// The search field's frame: paper, in a rule outline that turns to ink while the field has focus.
class SwitcherSearchBox final : public QWidget {
public:
    explicit SwitcherSearchBox(QWidget* parent)
        : QWidget(parent), m_focus(new EasedSwitch(*this, Motion::kFeedbackMilliseconds,
                                                   Motion::easeOut(), [this] { update(); }))
    {
        setFixedHeight(30);
    }
    void setFocused(bool focused) { m_focus->set(focused); }
    bool focused() const { return m_focus->isOn(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double level = m_focus->level();
        // The line grows from 1 to 1.5 with focus. A pen straddles its path, so the box is inset
        // by half the line width, 0.75 at full focus, and the stroke stays inside the widget.
        const double lineWidth = 1 + 0.5 * level;
        const QRectF box =
            QRectF(rect()).adjusted(lineWidth / 2, lineWidth / 2, -lineWidth / 2, -lineWidth / 2);
        QPainterPath shape;
        shape.addRoundedRect(box, 8, 8);
        painter.fillPath(shape, resolve(Palette::paper, *this));
        // Rule at rest, ink at 75 % over the paper with focus, eased between the two.
        const QColor rule = resolve(Palette::rule, *this);
        const QColor ink = resolve(Palette::ink, *this);
        const QColor paper = resolve(Palette::paper, *this);
        // Mixes one colour channel at a time. With rule 0.8, ink 0 and paper 1 the focused value
        // is 0.25, and halfway there the result is 0.4 + 0.125 = 0.525.
        const auto mix = [level](double rest, double focus) {
            return float(rest * (1 - level) + focus * level);
        };
        const auto focusChannel = [](double a, double b) { return 0.75 * a + 0.25 * b; };
        // The result is an opaque colour. Half of the stroke lies over the paper fill and half
        // outside it, so a translucent line would show two shades.
        const QColor line =
            QColor::fromRgbF(mix(rule.redF(), focusChannel(ink.redF(), paper.redF())),
                             mix(rule.greenF(), focusChannel(ink.greenF(), paper.greenF())),
                             mix(rule.blueF(), focusChannel(ink.blueF(), paper.blueF())));
        painter.setPen(QPen(line, lineWidth));
        painter.drawPath(shape);
    }

private:
    EasedSwitch* m_focus;
};

} // namespace

// Turns any content widget into a clickable row. The row becomes the parent of `content` and so
// deletes it; callers hand over a widget without a parent and must not delete it themselves.
SwitcherRow::SwitcherRow(QWidget* content, QWidget* parent)
    : QAbstractButton(parent), m_content(content),
      m_hover(new EasedSwitch(*this, Motion::kFeedbackMilliseconds, Motion::easeOut(),
                              [this] { update(); }))
{
    setAttribute(Qt::WA_Hover);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 7, 8, 7);
    content->setParent(this);
    // Without this the labels and icons inside would be the widgets under the pointer; with it the
    // whole area of the row acts as the button.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(content);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
    PointingHand::apply(*this, true);
}

void SwitcherRow::setCurrent(bool current)
{
    m_current = current;
    update();
}

void SwitcherRow::setKeyed(bool keyed)
{
    m_keyed = keyed;
    update();
}

// The first state that holds wins: current, pressed, keyed, then hover. A keyed row gets the same
// 0.045 as a fully hovered one, and the outline drawn in paintEvent tells them apart. A resting
// row has opacity 0 and is not filled.
std::pair<Tone, double> SwitcherRow::background() const
{
    if (m_current) return {Palette::signalWash, 1};
    if (isDown()) return {Palette::ink, 0.08};
    if (m_keyed) return {Palette::ink, 0.045};
    return {Palette::ink, 0.045 * m_hover->level()};
}

QSize SwitcherRow::sizeHint() const
{
    // As tall as the wrapped lines need at the row's width in the panel: the panel's width less
    // the list's insets.
    const QSize natural = layout()->sizeHint();
    const int width = SwitcherPanel::kWidth - 2 * kSwitcherInset;
    return {natural.width(), switcherHeight(*layout(), width)};
}

QSize SwitcherRow::minimumSizeHint() const
{
    // Taken from the layout alone, so the row may become narrower than its natural width and the
    // wrapped labels take up the loss.
    return layout()->minimumSize();
}

bool SwitcherRow::hasHeightForWidth() const
{
    return layout()->hasHeightForWidth();
}

// Goes through switcherHeight() so that a row without wrapped lines answers with its hint height
// rather than Qt's -1.
int SwitcherRow::heightForWidth(int width) const
{
    return switcherHeight(*layout(), width);
}

void SwitcherRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown()) {
        // Scaling is about the origin, so the origin is moved to the centre and back. Only the
        // fill and outline painted here shrink; the child widgets paint themselves at full size.
        painter.translate(width() / 2.0, height() / 2.0);
        painter.scale(0.985, 0.985);
        painter.translate(-width() / 2.0, -height() / 2.0);
    }
    QPainterPath shape;
    // The half-point inset keeps the 1-point outline, which is centred on this path, from being
    // cut at the widget's edge.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius,
                         kCornerRadius);
    const auto [tone, opacity] = background();
    if (opacity > 0) {
        QColor fill = resolve(tone, *this);
        fill.setAlphaF(float(opacity));
        painter.fillPath(shape, fill);
    }
    // Drawn on top of whatever fill background() chose, so the row of the current app shows the
    // keyboard choice too, although its fill does not change.
    if (m_keyed) {
        QColor ink = resolve(Palette::ink, *this);
        ink.setAlphaF(float(outlineOpacity()));
        painter.setPen(QPen(ink, 1));
        painter.drawPath(shape);
    }
}

void SwitcherRow::enterEvent(QEnterEvent* event)
{
    m_hover->set(true);
    QAbstractButton::enterEvent(event);
}

void SwitcherRow::leaveEvent(QEvent* event)
{
    m_hover->set(false);
    QAbstractButton::leaveEvent(event);
}

// The order counts: the field, the scroll area and the action rows must exist before the closing
// rebuild(), which reads the field's text, fills the scroll area and goes through m_buttons.
SwitcherPanel::SwitcherPanel(Content content, Actions actions, const IconSource* icons,
                             QWidget* parent)
    : QWidget(parent), m_content(std::move(content)), m_actions(std::move(actions)), m_icons(icons)
{
    setFixedWidth(kWidth);
    setToolTip(plainToolTip(toQString(Strings::SideNav::switcherHelp())));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* box = new SwitcherSearchBox(this);
    m_searchBox = box;
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(10, 0, 10, 0);
    boxRow->setSpacing(6);
    auto* glass = new PhIcon(Ph::magnifyingGlass, 14, PhWeight::regular, box);
    glass->setTone(Palette::graphite);
    m_field = new QLineEdit(box);
    m_field->setFrame(false);
    m_field->setPlaceholderText(toQString(Strings::SideNav::searchApps()));
    m_field->setFont(Typeface::system(13));
    // The search box shows focus in its own outline, so the native macOS focus ring is turned off.
    m_field->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    // Keyboard focus stays in the field while the list is being walked, so the filter has to catch
    // the arrow keys and Escape before the line edit does.
    m_field->installEventFilter(this);
    m_clear = new PlainHandButton(box);
    auto* x = new PhIcon(Ph::x, 12, PhWeight::bold, m_clear);
    x->setTone(Palette::graphite);
    m_clear->setLabel(x);
    const QString clearText = toQString(Strings::SideNav::clearSearch());
    m_clear->setToolTip(plainToolTip(clearText));
    m_clear->setAccessibleName(clearText);
    // The field starts empty; from then on the textChanged handler decides whether the button
    // shows.
    m_clear->hide();
    boxRow->addWidget(glass, 0, Qt::AlignVCenter);
    boxRow->addWidget(m_field, 1);
    boxRow->addWidget(m_clear, 0, Qt::AlignVCenter);
    auto* boxHolder = new QVBoxLayout;
    boxHolder->setContentsMargins(kSwitcherInset, kSwitcherInset, kSwitcherInset, kSwitcherInset);
    boxHolder->addWidget(box);
    column->addLayout(boxHolder);
    column->addWidget(new RuleLine(this));

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A full scroll bar would take the width the rows' trailing markers need.
    useSlimScrollBar(*m_scroll);
    m_scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_scroll);
    column->addWidget(new RuleLine(this));

    auto* actionsBox = new QWidget(this);
    auto* actionColumn = new QVBoxLayout(actionsBox);
    actionColumn->setContentsMargins(kSwitcherInset, kSwitcherInset, kSwitcherInset,
                                     kSwitcherInset);
    actionColumn->setSpacing(2);
    // The two action rows are made once and live as long as the panel. They stand outside the
    // scroll area, in the same order in which targets() ends.
    actionColumn->addWidget(actionRow(toQString(Strings::Nav::addOrRemoveApps()), Ph::plus,
                                      {Target::Kind::addApp, {}}, actionsBox));
    actionColumn->addWidget(actionRow(toQString(Strings::SideNav::planAnApp()), Ph::plusSquare,
                                      {Target::Kind::planApp, {}}, actionsBox));
    column->addWidget(actionsBox);

    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_clear->setVisible(!text.isEmpty());
        // An index chosen in the old list would point at some other app in the new one, so the
        // choice is dropped before the rebuild. This runs for typing, for setQuery() and for both
        // ways of clearing the field.
        setKeyed(std::nullopt);
        rebuild();
    });
    connect(m_clear, &QAbstractButton::clicked, this, [this] { m_field->clear(); });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { activate(); });
    rebuild();
}

QString SwitcherPanel::query() const
{
    return m_field->text();
}

void SwitcherPanel::setQuery(const QString& query)
{
    m_field->setText(query);
}

// A field holding only spaces does not count as a search, so the usual list stays up. The clear
// button and escape() look at the untrimmed text and still treat such a field as filled.
bool SwitcherPanel::isSearching() const
{
    return !m_field->text().trimmed().isEmpty();
}

// The keyboard order from top to bottom. It must match what rebuild() lays out, since m_keyed is
// only a position in this list. The action rows are appended in both modes, so the result is never
// empty.
std::vector<SwitcherPanel::Target> SwitcherPanel::targets() const
{
    std::vector<Target> out;
    if (isSearching()) {
        for (const Product& product :
             SwitcherList::search(m_field->text().toStdString(), m_content.apps).found)
            out.push_back(Target::app(product.id));
    } else {
        for (const auto& entry : m_content.mine)
            out.push_back(Target::app(entry.id));
        // The same condition as for the link in rebuild(): 5 recent out of 12 others gives a
        // see-all entry, 5 out of 5 gives none. If the two differed, the arrow keys would stop at
        // a target without a button. The entry precedes the recent apps because the link stands in
        // their heading.
        if (!m_content.recent.empty() && int(m_content.recent.size()) < m_content.othersTotal)
            out.push_back({Target::Kind::allApps, {}});
        for (const auto& entry : m_content.recent)
            out.push_back(Target::app(entry.id));
    }
    out.push_back({Target::Kind::addApp, {}});
    out.push_back({Target::Kind::planApp, {}});
    return out;
}

// Works out targets() anew, so the answer follows the current text. No choice, or an index outside
// the list, matches nothing.
bool SwitcherPanel::isKeyed(const Target& target) const
{
    const auto all = targets();
    return m_keyed && *m_keyed >= 0 && *m_keyed < int(all.size()) &&
           all[std::size_t(*m_keyed)] == target;
}

// SwitcherList::move decides where a step leads, given the present choice, which may be none, and
// the number of targets. setKeyed() then lights the result and scrolls to it.
void SwitcherPanel::move(int step)
{
    setKeyed(SwitcherList::move(m_keyed, step, int(targets().size())));
}

// Return acts on the keyboard choice if there is one. Otherwise a search opens its first match, so
// typing a name and pressing Return is enough. Without a search or a choice nothing happens.
void SwitcherPanel::activate()
{
    const auto all = targets();
    if (m_keyed && *m_keyed >= 0 && *m_keyed < int(all.size())) {
        act(all[std::size_t(*m_keyed)]);
        return;
    }
    if (!isSearching()) return;
    const auto found = SwitcherList::search(m_field->text().toStdString(), m_content.apps);
    if (!found.found.empty() && m_actions.choose) m_actions.choose(found.found.front().id);
}

// Works in two stages: the first Escape empties the field, which brings back the full list, and
// the next one asks to close.
void SwitcherPanel::escape()
{
    if (!m_field->text().isEmpty()) {
        m_field->clear();
        return;
    }
    if (m_actions.close) m_actions.close();
}

// Null for a target that has no button at the moment, such as an app the search has filtered out.
QAbstractButton* SwitcherPanel::button(const Target& target) const
{
    const auto found = m_buttons.find(target);
    return found == m_buttons.end() ? nullptr : found->second;
}

bool SwitcherPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            switch (key->key()) {
            case Qt::Key_Down:
                move(1);
                // Returning true keeps the key from the line edit, which would otherwise handle it
                // as well.
                return true;
            case Qt::Key_Up:
                move(-1);
                return true;
            case Qt::Key_Escape:
                escape();
                return true;
            default:
                break;
            }
        } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // The events are only observed here: the filter returns false below, so the field
            // still receives its own focus change. The cast holds because the constructor stored a
            // SwitcherSearchBox in m_searchBox.
            static_cast<SwitcherSearchBox*>(m_searchBox)
                ->setFocused(event->type() == QEvent::FocusIn);
        }
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

void SwitcherPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The list was last measured when it was built, possibly before the panel was on screen, so
    // its height is taken again now.
    fitList();
    m_field->setFocus(Qt::OtherFocusReason);
    // Set directly as well, because Qt delivers the focus event only once the window is active;
    // the frame is lit from the start.
    static_cast<SwitcherSearchBox*>(m_searchBox)->setFocused(true);
}

void SwitcherPanel::fitList()
{
    // As tall as the list, up to the most the panel shows before it scrolls.
    m_list->ensurePolished();
    // The full panel width is right here, since the list layout counts its own margins in the
    // height for a width.
    m_scroll->setFixedHeight(std::min(kMaxListHeight, switcherHeight(*m_list->layout(), kWidth)));
}

void SwitcherPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), resolve(Palette::surface, *this));
}

void SwitcherPanel::setKeyed(std::optional<int> keyed)
{
    // Must be stored before the loop, because isKeyed() compares against it.
    m_keyed = keyed;
    const auto all = targets();
    // Every button is told, not only the new choice, which also clears the old one. The map holds
    // rows and the see-all link as plain buttons, so each is cast to find its own setKeyed().
    for (const auto& [target, button] : m_buttons) {
        const bool on = isKeyed(target);
        if (auto* row = dynamic_cast<SwitcherRow*>(button))
            row->setKeyed(on);
        else if (auto* link = dynamic_cast<SeeAllLink*>(button))
            link->setKeyed(on);
    }
    showKeyed();
}

// Brings the keyboard choice into view after a step. With margins of 0 the area scrolls only as
// far as needed, and not at all if the button is already visible.
void SwitcherPanel::showKeyed()
{
    const auto all = targets();
    if (!m_keyed || *m_keyed < 0 || *m_keyed >= int(all.size())) return;
    QAbstractButton* shown = button(all[std::size_t(*m_keyed)]);
    // The action rows lie outside the scroll area and never scroll it.
    if (shown != nullptr && m_list != nullptr && m_list->isAncestorOf(shown))
        m_scroll->ensureWidgetVisible(shown, 0, 0);
}

// The common end for Return on a keyboard choice and for clicks on the action rows. Only the app
// kind uses the target's id.
void SwitcherPanel::act(const Target& target)
{
    switch (target.kind) {
    case Target::Kind::app:
        if (m_actions.choose) m_actions.choose(target.id);
        break;
    case Target::Kind::allApps:
        if (m_actions.allApps) m_actions.allApps();
        break;
    case Target::Kind::addApp:
        if (m_actions.addApp) m_actions.addApp();
        break;
    case Target::Kind::planApp:
        if (m_actions.planApp) m_actions.planApp();
        break;
    }
}

// Builds one app row for either section or for the search results, and enters it in m_buttons.
// `removable` adds a context menu with the remove action.
QAbstractButton* SwitcherPanel::entryRow(const SwitcherList::Entry& entry, bool removable,
                                         QWidget* parent)
{
    // Made without a parent; the SwitcherRow below adopts it.
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const QString name = toQString(entry.name);
    // Both parts are needed to look up an icon. Without them the row has no icon column and the
    // text starts at the leading edge.
    if (entry.iconStore && entry.iconStoreID)
        row->addWidget(new AppIconView(m_icons, *entry.iconStore, *entry.iconStoreID, name,
                                       kSwitcherIconSize, std::nullopt, content),
                       0, Qt::AlignVCenter);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(1);
    lines->addWidget(switcherTwoLineLabel(name, 13, QFont::DemiBold, Palette::ink, content));
    lines->addWidget(switcherTwoLineLabel(toQString(entry.detail), 11, QFont::Normal,
                                          Palette::graphite, content));
    // The stretch gives the text all the width that the icon and the trailing marker leave, and it
    // wraps within that.
    row->addLayout(lines, 1);
    row->addSpacing(8);
    // A row has at most one trailing marker, and the not-out chip wins over the count. The second
    // test asks whether a figure is present, not whether it is above zero.
    if (entry.notOut) {
        auto* chip = new DashedChip(toQString(Strings::SideNav::notOutChip()), 11, content);
        chip->setObjectName(QStringLiteral("notOutChip"));
        row->addWidget(chip, 0, Qt::AlignVCenter);
    } else if (entry.topTen) {
        auto* marker = new QWidget(content);
        // The figure and its words stay whole; the name and the stage beside them wrap instead.
        marker->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* markerRow = new QHBoxLayout(marker);
        markerRow->setContentsMargins(0, 0, 0, 0);
        markerRow->setSpacing(4);
        auto* count = new ToneLabel(QString::number(*entry.topTen), Palette::signal, marker);
        count->setFont(Typeface::numeral(15));
        markerRow->addWidget(count, 0, Qt::AlignBaseline);
        markerRow->addWidget(switcherLabel(toQString(Strings::SideNav::inTopTen()), 11,
                                           QFont::Normal, Palette::graphite, marker),
                             0, Qt::AlignBaseline);
        // When measuring has stopped, the help text names the date the figure belongs to instead
        // of speaking of the present.
        const std::string help =
            m_content.stoppedOn ? Strings::Measuring::topTenOn(*entry.topTen, *m_content.stoppedOn)
                                : Strings::SideNav::inTopTenHelp(*entry.topTen);
        marker->setToolTip(plainToolTip(toQString(help)));
        marker->setObjectName(QStringLiteral("topTen"));
        row->addWidget(marker, 0, Qt::AlignVCenter);
    }

    auto* button = new SwitcherRow(content, parent);
    button->setCurrent(entry.current);
    button->setToolTip(plainToolTip(name));
    button->setAccessibleName(name);
    // The handlers need a copy of their own: in a search the entry is a local of the loop in
    // rebuild() and is gone before a click can come.
    const std::string id = entry.id;
    connect(button, &QAbstractButton::clicked, this, [this, id] {
        if (m_actions.choose) m_actions.choose(id);
    });
    if (removable) {
        // The action is a child of the button, so it goes away with the row. With
        // ActionsContextMenu Qt builds the menu from the widget's actions.
        auto* remove = new QAction(toQString(Strings::SideNav::removeApp(entry.name)), button);
        connect(remove, &QAction::triggered, this, [this, id] {
            if (m_actions.remove) m_actions.remove(id);
        });
        button->addAction(remove);
        button->setContextMenuPolicy(Qt::ActionsContextMenu);
    } else {
        button->setContextMenuPolicy(Qt::NoContextMenu);
    }
    // One button per target: a second row with the same id would take the first one's place here,
    // so an app should appear only once in a list.
    m_buttons[Target::app(entry.id)] = button;
    return button;
}

QAbstractButton* SwitcherPanel::actionRow(const QString& title, Ph glyph, const Target& target,
                                          QWidget* parent)
{
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* icon = new PhIcon(glyph, 16, PhWeight::regular, content);
    icon->setTone(Palette::graphite);
    auto* column = new QWidget(content);
    // As wide as an app icon, so the title lines up with the app names above. The 16-point glyph
    // sits centred in 30, with 7 on either side.
    column->setFixedWidth(kSwitcherIconSize);
    auto* centred = new QHBoxLayout(column);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addWidget(icon, 0, Qt::AlignCenter);
    row->addWidget(column);
    row->addWidget(switcherLabel(title, 13, QFont::Medium, Palette::ink, content), 1);
    auto* button = new SwitcherRow(content, parent);
    button->setAccessibleName(title);
    // The handler copies the target, because the caller passes a temporary. It goes through act(),
    // as Return does.
    connect(button, &QAbstractButton::clicked, this, [this, target] { act(target); });
    m_buttons[target] = button;
    return button;
}

// Replaces the whole list to fit the current text: forget the old buttons, build the new rows,
// swap them into the scroll area, then measure. The action rows are left alone.
void SwitcherPanel::rebuild()
{
    // Erasing removes only the pointers; the widgets go with the old list. Entries left behind
    // would point at deleted buttons. The two action rows are not part of the list and keep
    // theirs.
    for (auto it = m_buttons.begin(); it != m_buttons.end();) {
        if (it->first.kind == Target::Kind::addApp || it->first.kind == Target::Kind::planApp)
            ++it;
        else
            it = m_buttons.erase(it);
    }
    // The footnote belonged to the old list as well, so the pointer is cleared. It stays null
    // unless a search finds nothing or has more matches than it shows.
    m_footnote = nullptr;
    m_list = new QWidget;
    auto* column = new QVBoxLayout(m_list);
    column->setContentsMargins(kSwitcherInset, kSwitcherInset, kSwitcherInset, kSwitcherInset);
    column->setSpacing(2);

    if (isSearching()) {
        // The trimmed text serves the message only; the search itself gets the field's text as it
        // is, just as in targets() and activate().
        const QString trimmed = m_field->text().trimmed();
        const auto found = SwitcherList::search(m_field->text().toStdString(), m_content.apps);
        if (found.found.empty()) {
            m_footnote =
                switcherLabel(toQString(Strings::SideNav::noAppMatches(trimmed.toStdString())),
                              12.5, QFont::Normal, Palette::graphite, m_list);
            m_footnote->setWordWrap(true);
            m_footnote->setContentsMargins(8, 8, 8, 8);
            column->addWidget(m_footnote);
        } else {
            for (const Product& product : found.found) {
                SwitcherList::Entry entry;
                // The callback supplies the full entry for a product. Without one the row shows
                // just the name, and the id keeps it clickable.
                if (m_actions.describe) {
                    entry = m_actions.describe(product);
                } else {
                    entry.id = product.id;
                    entry.name = product.name;
                }
                // Only the user's own apps can be removed, so a competitor found by the search
                // gets no context menu.
                column->addWidget(entryRow(entry, product.isMine, m_list));
            }
            if (found.more > 0) {
                m_footnote = switcherLabel(toQString(Strings::SideNav::moreMatches(found.more)),
                                           11.5, QFont::Normal, Palette::graphite, m_list);
                m_footnote->setContentsMargins(8, 4, 8, 0);
                column->addWidget(m_footnote);
            }
        }
    } else {
        auto* header = new QHBoxLayout;
        header->setSpacing(8);
        header->addWidget(switcherSectionHeader(Strings::Nav::yourApps(), m_list), 0,
                          Qt::AlignBaseline);
        if (m_content.stoppedOn) {
            auto* stopped =
                switcherLabel(toQString(Strings::Measuring::measuredOn(*m_content.stoppedOn)), 11,
                              QFont::Normal, Palette::loss, m_list);
            stopped->setContentsMargins(8, 0, 8, 0);
            // It takes the rest of the row, its text at the trailing end: one line where it
            // fits, and where a long date or language does not, a second line rather than a
            // cut one.
            stopped->setWordWrap(true);
            stopped->setAlignment(Qt::AlignRight | Qt::AlignTop);
            header->addWidget(stopped, 1, Qt::AlignBaseline);
        } else {
            header->addStretch(1);
        }
        column->addLayout(header);
        for (const auto& entry : m_content.mine)
            column->addWidget(entryRow(entry, true, m_list));
        // Without recent competitors the whole section is left out, along with its rule, heading
        // and see-all link.
        if (!m_content.recent.empty()) {
            column->addSpacing(8);
            // Created on the panel, but adding it to the column makes the list its parent, so it
            // is removed together with the old list.
            column->addWidget(new RuleLine(this));
            column->addSpacing(8);
            auto* recentHeader = new QHBoxLayout;
            recentHeader->setSpacing(8);
            recentHeader->addWidget(
                switcherSectionHeader(Strings::SideNav::recentCompetitors(), m_list), 0,
                Qt::AlignBaseline);
            recentHeader->addStretch(1);
            // Must stay the same test as in targets(), so that the link exists exactly when the
            // keyboard order includes it.
            if (int(m_content.recent.size()) < m_content.othersTotal) {
                auto* link = new SeeAllLink(m_content.othersTotal, m_list);
                connect(link, &QAbstractButton::clicked, this, [this] {
                    if (m_actions.allApps) m_actions.allApps();
                });
                m_buttons[{Target::Kind::allApps, {}}] = link;
                recentHeader->addWidget(link, 0, Qt::AlignBaseline);
            }
            column->addLayout(recentHeader);
            for (const auto& entry : m_content.recent)
                column->addWidget(entryRow(entry, false, m_list));
        }
    }
    // Takes up spare height when the viewport is taller than the rows, which would otherwise be
    // spread apart.
    column->addStretch(1);
    // A row of the previous list may be the sender of this rebuild: it goes once its event is over.
    discard(m_scroll->takeWidget());
    // The scroll area now owns the list. It would delete a widget it still held at once, which is
    // why the old one was taken out first. This call also switches on the list's background fill,
    // so turning that off has to come afterwards.
    m_scroll->setWidget(m_list);
    // The scroll area fills what it holds; the list stands on the panel's surface.
    m_list->setAutoFillBackground(false);
    // Comes after the swap because it measures m_list and sets the height of the area that now
    // holds it.
    fitList();
    // New rows know nothing of the keyboard choice, so it is handed to them again. After a change
    // of the text there is none, and they all start unlit.
    for (const auto& [target, button] : m_buttons)
        if (auto* row = dynamic_cast<SwitcherRow*>(button)) row->setKeyed(isKeyed(target));
}

} // namespace tallisk
