/*
 * Provides the small controls and notices of the reviews page, built from the values and callbacks
 * handed to their constructors. A click only runs a callback: the controls do not change the
 * page's state or their own selection, so showing another choice takes newly built ones. Callbacks
 * are copied into the connections, so the caller's arguments need not outlive the constructor, but
 * they are called untested and must hold a callable. Most of the painting goes through one helper
 * for rounded shapes, with colours resolved at each paint.
 */
#include "ReviewsScreen/ReviewControls.h"

#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Glyphs/PhIcon.h"
#include "Strings/Reviews.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tallisk {

namespace {

constexpr double kTabFontSize = 12.5;
constexpr int kTabHeight = 24;
constexpr int kMenuHeight = 30;
constexpr int kEmptyTextWidth = 640;

QPainterPath rounded(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// One of the two tabs: its title semibold in ink on a lifted surface when selected, else medium
// graphite on nothing.
class ReviewTab final : public ButtonBase {
public:
    ReviewTab(const QString& title, bool selected, QWidget* parent)
        : ButtonBase(parent, Hover::instant), m_selected(selected)
    {
        setText(title);
        setFont(Typeface::system(kTabFontSize, selected ? QFont::DemiBold : QFont::Medium));
        setAccessibleName(title);
        if (selected) setAccessibleDescription(QStringLiteral("selected"));
        // The tab does not toggle itself: `m_selected` is fixed when it is built, and a click is
        // only reported. The description set above is therefore what tells assistive tools which
        // tab is selected.
        setCheckable(false);
    }

    bool selected() const { return m_selected; }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font());
        // The 20 is 10 on either side, as the title is drawn centred: a title 50.3 wide gives 51 +
        // 20 = 71.
        return QSize(qCeil(metrics.horizontalAdvance(text())) + 20, kTabHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_selected) {
            // One pixel shorter than the widget, which leaves room for the shadow: the same shape
            // moved down by one and painted first.
            const QRectF card = QRectF(rect()).adjusted(0, 0, 0, -1);
            painter.fillPath(rounded(card.translated(0, 1), 7), QColor(0, 0, 0, 20));
            painter.fillPath(rounded(card, 7), resolve(Palette::surface, *this));
        }
        // Set after the card is painted, so pressing fades the title alone.
        if (isDown()) painter.setOpacity(0.75);
        painter.setPen(resolve(m_selected ? Palette::ink : Palette::graphite, *this));
        painter.setFont(font());
        painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
    }

private:
    bool m_selected;
};

QAbstractButton* outlineAction(const ReviewAction& action, QWidget* parent)
{
    auto* button = new OutlineButton(action.title, true, parent);
    QObject::connect(button, &QAbstractButton::clicked, button, [run = action.run] { run(); });
    return button;
}

} // namespace

Stars::Stars(int rating, double size, QWidget* parent)
    : QWidget(parent), m_rating(rating), m_size(size)
{
    // The stars are only painted, so this name is what a screen reader has to go by.
    setAccessibleName(toQString(Strings::Reviews::outOfFive(rating)));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize Stars::sizeHint() const
{
    // Five stars with four gaps of one between them: at size 12 that is 64. It matches the step of
    // `m_size + 1` in `paintEvent`, where the last star starts at 52 and ends at 64.
    return QSize(qCeil(m_size * 5 + 4), qCeil(m_size));
}

void Stars::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double top = (height() - m_size) / 2;
    for (int position = 1; position <= 5; ++position) {
        // A rating of 3 draws three stars in ink and two in the hatch tone. The rating is not
        // clamped, but the loop always draws five: 0 gives none in ink, and anything above 5 looks
        // like 5.
        painter.setPen(resolve(position <= m_rating ? Palette::ink : Palette::hatch, *this));
        Glyphs::draw(painter, Ph::star, QPointF((position - 1) * (m_size + 1), top), m_size,
                     PhWeight::fill);
    }
}

ReviewTabs::ReviewTabs(bool unansweredOnly, std::int64_t all, std::int64_t unanswered,
                       std::function<void(bool)> choose, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(2);
    // The order counts: `tab` takes index 0 for all reviews and index 1 for the unanswered ones.
    for (const bool value : {false, true}) {
        const auto title =
            value ? Strings::Reviews::unanswered(unanswered) : Strings::Reviews::all(all);
        auto* tab = new ReviewTab(toQString(title), unansweredOnly == value, this);
        // A click on the tab already selected calls `choose` as well, with the value it already
        // has.
        connect(tab, &QAbstractButton::clicked, this, [choose, value] { choose(value); });
        row->addWidget(tab);
        m_tabs.push_back(tab);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QAbstractButton& ReviewTabs::tab(bool unanswered) const
{
    return *m_tabs[unanswered ? 1 : 0];
}

void ReviewTabs::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor wash = resolve(Palette::rule, *this);
    wash.setAlphaF(0.55f);
    painter.fillPath(rounded(QRectF(rect()), 9), wash);
}

FilterMenu::FilterMenu(Ph glyph, const QString& title,
                       std::vector<std::optional<ReviewAction>> items, QWidget* parent)
    : ButtonBase(parent), m_items(std::move(items))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(6);
    auto* icon = new PhIcon(glyph, 14, PhWeight::regular, this);
    icon->setTone(Palette::graphite);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    m_title = new ToneLabel(title, Palette::ink, this);
    m_title->setFont(Typeface::system(13, QFont::Medium));
    row->addWidget(m_title, 0, Qt::AlignVCenter);
    auto* caret = new PhIcon(Ph::caretDown, 11, PhWeight::bold, this);
    caret->setTone(Palette::graphite);
    row->addWidget(caret, 0, Qt::AlignVCenter);
    // The whole rectangle takes the click.
    for (QWidget* child : {static_cast<QWidget*>(icon), static_cast<QWidget*>(m_title),
                           static_cast<QWidget*>(caret)})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The title sits in a child label and not in the button's own text, so the accessible name has
    // to be set by hand.
    setAccessibleName(title);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Built anew for each click and deleted when it closes. `popup` does not wait, so the menu
        // must live on after this function returns; its top left corner goes to the button's lower
        // left.
        QMenu* menu = makeMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(mapToGlobal(QPoint(0, height())));
    });
}

QString FilterMenu::title() const
{
    return m_title->text();
}

QMenu* FilterMenu::makeMenu(QWidget* parent) const
{
    auto* menu = new QMenu(parent);
    for (const auto& item : m_items) {
        // An empty item stands for a separator line.
        if (!item) {
            menu->addSeparator();
            continue;
        }
        // Store words (a language, a country) are plain text: an ampersand is no mnemonic.
        QString title = item->title;
        // Done on a copy, so the stored title keeps its single ampersand: "Q&A" becomes "Q&&A"
        // here, and the menu shows "Q&A".
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = menu->addAction(title);
        connect(action, &QAction::triggered, menu, [run = item->run] { run(); });
    }
    return menu;
}

QSize FilterMenu::sizeHint() const
{
    // The width comes from the layout, because the icon, title and caret are child widgets that a
    // button's own size hint does not count.
    return QSize(layout()->sizeHint().width(), kMenuHeight);
}

void FilterMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so the 1-wide border falls on whole pixels and is not clipped.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillPath(rounded(box, 8), resolve(Palette::surface, *this));
    QColor border = resolve(hovering() ? Palette::ink : Palette::rule, *this);
    if (hovering()) border.setAlphaF(0.45f);
    painter.setPen(QPen(border, 1));
    painter.drawPath(rounded(box, 8));
}

ReviewsNote::ReviewsNote(const QString& text, std::optional<ReviewAction> action, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    auto* icon = new PhIcon(Ph::warning, 16, PhWeight::fill, this);
    icon->setTone(Palette::amber);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    m_text = new ToneLabel(text, Palette::ink, this);
    m_text->setFont(Typeface::system(12.5));
    m_text->setWordWrap(true);
    // The stretch lets the wrapped text take the free width and keeps the button, if there is one,
    // at the right end.
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    row->addSpacing(12);
    if (action) {
        m_button = outlineAction(*action, this);
        row->addWidget(m_button, 0, Qt::AlignVCenter);
    }
}

QString ReviewsNote::text() const
{
    return m_text->text();
}

void ReviewsNote::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillPath(rounded(box, 10), resolve(Palette::amberWash, *this));
    QColor border = resolve(Palette::amber, *this);
    border.setAlphaF(0.35f);
    painter.setPen(QPen(border, 1));
    painter.drawPath(rounded(box, 10));
}

EmptyState::EmptyState(Ph glyph, const QString& text, std::optional<ReviewAction> action,
                       QWidget* parent)
    : QWidget(parent), m_glyph(glyph)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new Panel(24, this);
    // Made without a parent and handed to the panel at the end, once it is filled; a way out
    // before `setContent` would leave it without an owner.
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto* icon = new PhIcon(glyph, 28, PhWeight::regular, body);
    icon->setTone(Palette::graphite);
    column->addWidget(icon, 0, Qt::AlignLeft);
    m_text = new ToneLabel(text, Palette::ink, body);
    m_text->setFont(Typeface::system(14));
    m_text->setWordWrap(true);
    m_text->setMaximumWidth(kEmptyTextWidth);
    // Beside a spacer rather than aligned: an aligned label keeps the narrow width of its size
    // hint and cuts its lines; here it takes what the panel gives, up to 640 points.
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addWidget(m_text, 1);
    line->addStretch(0);
    column->addLayout(line);
    if (action) {
        auto* button = new InkButton(action->title, false, body);
        // The button is the context of its own connection, so the copied callback goes when the
        // button does.
        connect(button, &QAbstractButton::clicked, button, [run = action->run] { run(); });
        column->addWidget(button, 0, Qt::AlignLeft);
        m_button = button;
    }
    panel->setContent(body);
    outer->addWidget(panel);
}

QString EmptyState::text() const
{
    return m_text->text();
}

} // namespace tallisk
