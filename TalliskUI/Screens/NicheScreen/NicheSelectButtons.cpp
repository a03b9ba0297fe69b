/*
 * Draws the closed drop-down fields for country and category and runs the popover under them. A
 * click makes a new popover, and the subclass fills it through makeList(), which turns the choices
 * into entries with text ids, marks the current one and wraps the caller's pick function. A pick
 * closes the popover first and then goes to the caller; the field's own value changes through
 * setCountry() or setGenre(). Disabling a field closes its popover and swaps its tooltip.
 */
#include "NicheScreen/NicheSelectButtons.h"

#include "Glyphs/Ph.h"
#include "Layouts/BareLayout.h"
#include "NicheScreen/NicheSearchList.h"
#include "Pages/Niche/NicheStatus.h"
#include "Rows/PopoverCard.h"
#include "Theme/Discard.h"
#include "Theme/PopoverPlacement.h"
#include "Strings/Niche.h"
#include "Strings/NicheScreen.h"
#include "Strings/TextHelpers.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <charconv>
#include <cmath>

namespace tallisk {

namespace {

constexpr double kSelectRadius = 8;
constexpr double kSelectPadding = 10;
constexpr double kSelectChevron = 11;
constexpr double kSelectGap = 8;
constexpr int kPopoverInset = 5;

QString countryFieldText(const std::string& code)
{
    return toQString(Strings::flag(code) + "  " + Strings::countryName(code));
}

QString categoryFieldText(std::optional<int> genre)
{
    return genre ? toQString(Strings::Niche::category(*genre))
                 : toQString(Strings::NicheScreen::chooseCategory());
}

// Turns a list id back into a genre number. The whole text has to be a number that fits an int:
// "12" gives 12, while "12x", an empty text or a number too large gives nothing.
std::optional<int> genreOf(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

NicheSelectLabel::NicheSelectLabel(const QString& text, bool placeholder, int width,
                                   QWidget* parent)
    : ButtonBase(parent), m_text(text), m_placeholder(placeholder), m_width(width)
{
    setFont(Typeface::system(13));
    setFixedSize(width, kHeight);
}

// Changes the text but not the size, which stays as fixed in the constructor, so a repaint is
// enough.
void NicheSelectLabel::setLabel(const QString& text, bool placeholder)
{
    m_text = text;
    m_placeholder = placeholder;
    update();
}

// Moves each colour channel, alpha included, in a straight line from the rule colour to the hover
// colour: a channel going from 0.2 to 0.6 stands at 0.4 when the hover level is 0.5. A disabled
// field counts as level 0 and keeps the plain rule colour.
QColor NicheSelectLabel::borderColour() const
{
    const QColor rule = resolve(Palette::rule, *this);
    const QColor hovered = faded(resolve(Palette::ink, *this), 0.45);
    const double level = isEnabled() ? hoverLevel() : 0;
    const auto mix = [level](double a, double b) { return a + (b - a) * level; };
    QColor border;
    border.setRgbF(
        float(mix(rule.redF(), hovered.redF())), float(mix(rule.greenF(), hovered.greenF())),
        float(mix(rule.blueF(), hovered.blueF())), float(mix(rule.alphaF(), hovered.alphaF())));
    return border;
}

// What is left for the text after the padding on both sides, the gap and the chevron: a field 176
// wide leaves 176 - 20 - 8 - 11 = 137.
QRectF NicheSelectLabel::textFrame() const
{
    return QRectF(kSelectPadding, 0, width() - 2 * kSelectPadding - kSelectGap - kSelectChevron,
                  height());
}

QString NicheSelectLabel::shownText() const
{
    return fontMetrics().elidedText(m_text, Qt::ElideRight, int(textFrame().width()));
}

void NicheSelectLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so surface, border, text and chevron fade alike.
    painter.setOpacity(isEnabled() ? 1 : kDisabledOpacity);
    const QRectF frame(rect());
    QPainterPath shape;
    shape.addRoundedRect(frame, kSelectRadius, kSelectRadius);
    painter.fillPath(shape, resolve(Palette::surface, *this));
    QPainterPath edge;
    // A pen 1 wide lies half on each side of its path, so moving the path in by 0.5 keeps the
    // whole border inside the widget. The radius shrinks by the same 0.5 to stay in line with the
    // filled shape.
    edge.addRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), kSelectRadius - 0.5,
                        kSelectRadius - 0.5);
    painter.strokePath(edge, QPen(borderColour(), 1));

    painter.setFont(font());
    painter.setPen(resolve(textTone(), *this));
    painter.drawText(textFrame(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
    painter.setPen(resolve(Palette::graphite, *this));
    // The chevron's box ends at the trailing padding and is centred in height: in a field 176 by
    // 28 its corner is at 155, 8.5.
    Glyphs::draw(
        painter, Ph::caretDown,
        QPointF(width() - kSelectPadding - kSelectChevron, (height() - kSelectChevron) / 2),
        kSelectChevron, PhWeight::bold);
}

NicheSelectButton::NicheSelectButton(const QString& text, bool placeholder, int width,
                                     QString enabledTip, QWidget* parent)
    : NicheSelectLabel(text, placeholder, width, parent), m_enabledTip(std::move(enabledTip))
{
    // makeList() is pure virtual here, so it must not be called from this constructor; it waits
    // for open(), by which time the subclass is complete.
    connect(this, &QAbstractButton::clicked, this, [this] { open(); });
    retip();
}

// The list's pick handler holds a pointer to this button, so the popover must not outlive it. If
// the popover is already gone the QPointer is null, and deleting null does nothing.
NicheSelectButton::~NicheSelectButton()
{
    delete m_popover;
}

// Replaces a popover left from before, so the list is made from the current value. The list goes
// in before adjustSize(), and the size is settled before place(), which works from it.
void NicheSelectButton::open()
{
    if (!isEnabled()) return;
    discard(m_popover);
    auto* popover = new PopoverCard(*this);
    m_popover = popover;
    auto* column = BareLayout::column(popover, 0);
    column->setContentsMargins(kPopoverInset, kPopoverInset, kPopoverInset, kPopoverInset);
    m_list = makeList();
    column->addWidget(m_list);
    popover->adjustSize();
    // Under the field, centred on it.
    popover->move(PopoverPlacement::place(*this, popover->size(), PopoverPlacement::Side::below));
    popover->show();
}

bool NicheSelectButton::isOpen() const
{
    return m_popover != nullptr && m_popover->isVisible();
}

// Asks whether the popover still exists, not whether it is visible as isOpen() does.
NicheSearchList* NicheSelectButton::list() const
{
    return m_popover ? m_list.data() : nullptr;
}

void NicheSelectButton::close()
{
    if (m_popover) m_popover->close();
}

// Reacts to the change itself, so setEnabled() is all a caller needs, also in the subclass
// constructors. A list left open on a disabled field could still be picked from, hence the close.
void NicheSelectButton::changeEvent(QEvent* event)
{
    NicheSelectLabel::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        retip();
        if (!isEnabled()) close();
    }
}

void NicheSelectButton::retip()
{
    setToolTip(
        plainToolTip(isEnabled() ? m_enabledTip : toQString(Strings::NicheScreen::whileRunning())));
    update();
}

// The base class is initialised before the members, so the field text is read from `country`
// before it is moved into m_country.
NicheCountryButton::NicheCountryButton(std::string country, bool enabled, Pick pick,
                                       QWidget* parent)
    : NicheSelectButton(countryFieldText(country), false, kWidth,
                        toQString(Strings::Niche::country()), parent),
      m_country(std::move(country)), m_pick(std::move(pick))
{
    setAccessibleName(toQString(Strings::Niche::country()));
    setAccessibleDescription(toQString(Strings::countryName(m_country)));
    setEnabled(enabled);
}

// Does not call the pick function, so an owner can set the value in answer to a pick without
// starting another round. A list already open keeps the mark it was made with.
void NicheCountryButton::setCountry(std::string country)
{
    if (country == m_country) return;
    m_country = std::move(country);
    setLabel(countryFieldText(m_country), false);
    setAccessibleDescription(toQString(Strings::countryName(m_country)));
}

NicheSearchList* NicheCountryButton::makeList()
{
    // Runs again for each query. The id is the bare code, which is what the pick hands on; the
    // flag and name are for display.
    const auto items = [](const std::string& query) {
        std::vector<NicheSearchList::Item> listed;
        for (const auto& code : NichePickers::countries(query))
            listed.push_back({code, Strings::flag(code) + "  " + Strings::countryName(code)});
        return listed;
    };
    // The new list has no parent yet; open() adds it to the popover's layout, which gives it one.
    return new NicheSearchList(toQString(Strings::NicheScreen::searchCountry()),
                               toQString(Strings::NicheScreen::noCountry()), items, m_country,
                               [this](const std::string& code) {
                                   close();
                                   if (m_pick) m_pick(code);
                               });
}

NicheCategoryButton::NicheCategoryButton(std::optional<int> genre, bool enabled, Pick pick,
                                         QWidget* parent)
    : NicheSelectButton(categoryFieldText(genre), !genre.has_value(), kWidth,
                        toQString(Strings::Niche::categoryLabel()), parent),
      m_genre(genre), m_pick(std::move(pick))
{
    setAccessibleName(toQString(Strings::Niche::categoryLabel()));
    // text() is the category name the base constructor has just stored. With no category the
    // description stays empty, so the prompt is not announced as a value.
    setAccessibleDescription(genre ? text() : QString());
    setEnabled(enabled);
}

// Going back to no category is allowed and brings the prompt back in graphite.
void NicheCategoryButton::setGenre(std::optional<int> genre)
{
    if (genre == m_genre) return;
    m_genre = genre;
    setLabel(categoryFieldText(genre), !genre.has_value());
    setAccessibleDescription(genre ? text() : QString());
}

NicheSearchList* NicheCategoryButton::makeList()
{
    const auto items = [](const std::string& query) {
        std::vector<NicheSearchList::Item> listed;
        for (const auto& category : NichePickers::categories(query))
            listed.push_back({std::to_string(category.id), category.name, category.indented});
        return listed;
    };
    std::optional<std::string> chosen;
    // Has to be written the same way as the ids in `items`, since the list finds the chosen row by
    // comparing the texts.
    if (m_genre) chosen = std::to_string(*m_genre);
    return new NicheSearchList(toQString(Strings::Niche::categoryLabel()),
                               toQString(Strings::Niche::nothingFound()), items, chosen,
                               [this](const std::string& id) {
                                   close();
                                   // The list deals in text ids, so the number is read back here;
                                   // an id that is not a number closes the list and picks nothing.
                                   const auto genre = genreOf(id);
                                   if (genre && m_pick) m_pick(*genre);
                               });
}

} // namespace tallisk
