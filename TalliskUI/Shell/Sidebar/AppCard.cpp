#include "Sidebar/AppCard.h"

#include "AppsViews/AppsViews.h"
#include "Glyphs/PhIcon.h"
#include "Icons/AppIconView.h"
#include "Motion/Motion.h"
#include "Strings/Nav.h"
#include "Strings/Sidebar.h"
#include "Theme/ClampedText.h"
#include "Theme/PopoverPlacement.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/PointingHand.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

// At most two lines, kept at full height: a long name wraps rather than being cut at once.
ToneLabel* appCardLine(const QString& text, double size, QFont::Weight weight, Tone tone,
                       QWidget* parent)
{
    auto* line = new ToneLabel(text, tone, parent);
    line->setFont(Typeface::system(size, weight));
    line->setWordWrap(true);
    line->setMaximumHeight(int(std::ceil(QFontMetricsF(line->font()).lineSpacing() * 2)));
    line->setMinimumWidth(1);
    return line;
}

// The name, over the same two lines at most, ends with "…" where it would take a third (the
// card's tooltip gives it whole) instead of spilling over the lines above and below it.
ClampedText* appCardName(const QString& name, QWidget* parent)
{
    auto* line =
        new ClampedText(name, Typeface::system(14, QFont::DemiBold), Palette::ink, 2, parent);
    line->setMaximumHeight(int(std::ceil(QFontMetricsF(line->font()).lineSpacing() * 2)));
    line->setMinimumWidth(1);
    return line;
}

QColor appCardMix(const QColor& a, const QColor& b, double share)
{
    const auto channel = [share](double x, double y) { return float(x * (1 - share) + y * share); };
    return QColor::fromRgbF(channel(a.redF(), b.redF()), channel(a.greenF(), b.greenF()),
                            channel(a.blueF(), b.blueF()));
}

} // namespace

AppCard::AppCard(std::optional<Info> info, SwitcherPanel::Content switcher, SidebarActions actions,
                 bool startsOpen, const IconSource* icons, QWidget* parent)
    : QAbstractButton(parent), m_info(std::move(info)), m_switcher(std::move(switcher)),
      m_actions(std::move(actions)), m_icons(icons), m_startsOpen(startsOpen),
      m_hover(new EasedSwitch(*this, Motion::kFeedbackMilliseconds, Motion::easeOut(),
                              [this] { update(); })),
      m_openEase(new EasedSwitch(*this, Motion::kFeedbackMilliseconds, Motion::easeOut(),
                                 [this] { update(); }))
{
    setAttribute(Qt::WA_Hover);
    // The card is as tall as its wrapped lines at the width it is given.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    const QString switchApp = toQString(Strings::Nav::switchApp());
    int leastHeight = 0;
    int snugHeight = 0;
    if (m_info) {
        const QString name = toQString(m_info->name);
        auto* icon = new AppIconView(m_icons, m_info->store, m_info->storeID, name, kIconSize,
                                     std::nullopt, this);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(icon, 0, Qt::AlignVCenter);
        auto* lines = new QVBoxLayout;
        lines->setSpacing(2);
        auto* nameLine = appCardName(name, this);
        auto* stageLine = appCardLine(AppsViews::storeNamesWhole(toQString(m_info->stage)), 11.5,
                                      QFont::Normal, Palette::graphite, this);
        // The lines stand in the middle of whatever height the card keeps.
        lines->addStretch(1);
        lines->addWidget(nameLine);
        lines->addWidget(stageLine);
        m_nameLine = nameLine;
        m_stageLine = stageLine;
        lines->addStretch(1);
        row->addLayout(lines, 1);
        // The card keeps room for a stage line of two lines under a name of one, so the rows
        // below stay where they are from one product to the next.
        const QMargins margins = row->contentsMargins();
        leastHeight = margins.top() + margins.bottom() +
                      int(std::ceil(QFontMetricsF(nameLine->font()).lineSpacing())) +
                      lines->spacing() + stageLine->maximumHeight();
        // Without that room: what the lines take, one line each at the least.
        snugHeight = margins.top() + margins.bottom() +
                     int(std::ceil(QFontMetricsF(nameLine->font()).lineSpacing())) +
                     lines->spacing() +
                     int(std::ceil(QFontMetricsF(stageLine->font()).lineSpacing()));
        setToolTip(plainToolTip(name + QLatin1Char('\n') + switchApp));
        setAccessibleName(name + QStringLiteral(", ") + toQString(m_info->stage));
    } else {
        auto* add = new ToneLabel(toQString(Strings::Sidebar::addApp()), Palette::ink, this);
        add->setFont(Typeface::system(13.5, QFont::DemiBold));
        row->addWidget(add, 1);
        setToolTip(plainToolTip(switchApp));
        setAccessibleName(toQString(Strings::Sidebar::addApp()));
    }
    setAccessibleDescription(switchApp);
    row->addSpacing(4);
    auto* caret = new PhIcon(Ph::caretUpDown, 14, PhWeight::bold, this);
    caret->setTone(Palette::graphite);
    row->addWidget(caret, 0, Qt::AlignVCenter);
    for (auto* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Layouts ask the card's layout for its height at a width, which has none for the unwrapped
    // "Add an App"; the least height holds the card open then, and keeps a product's card from
    // growing with its stage line. A product's card takes no floor from the row's size hint:
    // that wraps the lines at their hinted width, narrower than the card gives them.
    if (m_info) {
        m_snugHeight = snugHeight;
        m_roomyHeight = leastHeight;
    } else {
        m_snugHeight = m_roomyHeight = row->totalSizeHint().height();
    }
    setMinimumHeight(m_roomyHeight);

    connect(this, &QAbstractButton::clicked, this, [this] { setOpen(!m_open); });
    connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
    PointingHand::apply(*this, true);
}

AppCard::~AppCard()
{
    delete m_popover;
}

SwitcherPanel::Actions AppCard::closingActions()
{
    // Each closes the switcher first, then hands over to the sidebar.
    const auto closing = [this](std::function<void()> then) {
        return [this, then] {
            setOpen(false);
            if (then) then();
        };
    };
    const auto closingWithID = [this](std::function<void(const std::string&)> then) {
        return [this, then](const std::string& id) {
            setOpen(false);
            if (then) then(id);
        };
    };
    return {m_actions.describe,
            closingWithID(m_actions.choose),
            closing(m_actions.allApps),
            closing(m_actions.addApp),
            closing(m_actions.planApp),
            closing({}),
            closingWithID(m_actions.remove)};
}

void AppCard::setOpen(bool open)
{
    if (m_open == open) return;
    m_open = open;
    m_openEase->set(open);
    if (open) {
        m_popover = new QFrame(nullptr, Qt::Popup | Qt::FramelessWindowHint);
        m_popover->setPalette(palette());
        auto* layout = new QVBoxLayout(m_popover);
        layout->setContentsMargins(0, 0, 0, 0);
        m_panel = new SwitcherPanel(m_switcher, closingActions(), m_icons, m_popover);
        layout->addWidget(m_panel);
        m_popover->installEventFilter(this);
        m_popover->adjustSize();
        // Beside the card's trailing edge, so it opens to the right of the sidebar.
        m_popover->move(PopoverPlacement::place(*this, m_popover->size(),
                                                PopoverPlacement::Side::trailing,
                                                PopoverPlacement::Align::leading, 8));
        m_popover->show();
    } else if (m_popover != nullptr) {
        QFrame* popover = m_popover;
        m_popover = nullptr;
        m_panel = nullptr;
        popover->removeEventFilter(this);
        popover->hide();
        popover->deleteLater();
    }
    update();
}

QWidget* AppCard::popover() const
{
    return m_popover;
}

QColor AppCard::outline() const
{
    const QColor ink = resolve(Palette::ink, *this);
    const QColor rule = resolve(Palette::rule, *this);
    const QColor surface = resolve(Palette::surface, *this);
    const QColor hovered = appCardMix(surface, ink, 0.28);
    const QColor resting = appCardMix(rule, hovered, m_hover->level());
    return appCardMix(resting, ink, m_openEase->level());
}

QSize AppCard::sizeHint() const
{
    const QSize hint = layout()->sizeHint();
    return {hint.width(), std::max(hint.height(), minimumHeight())};
}

void AppCard::setKeepsStageRoom(bool keeps)
{
    const int least = keeps ? m_roomyHeight : m_snugHeight;
    if (minimumHeight() == least) return;
    setMinimumHeight(least);
    updateGeometry();
}

bool AppCard::hasHeightForWidth() const
{
    return true;
}

int AppCard::heightForWidth(int width) const
{
    if (m_nameLine == nullptr || m_stageLine == nullptr)
        return std::max(layout()->totalHeightForWidth(width), minimumHeight());
    // The lines wrap at the width the row leaves them beside the icon and the caret. The row's own
    // answer wraps them at their hinted width instead, a line more than they take.
    auto* row = static_cast<QHBoxLayout*>(layout());
    const QMargins margins = row->contentsMargins();
    const int beside = int(std::ceil(kIconSize)) + row->spacing() + 4 + row->spacing() + 14;
    const int lines = std::max(1, width - margins.left() - margins.right() - beside);
    const auto lineHeight = [lines](const QWidget& line) {
        return std::min(line.heightForWidth(lines), line.maximumHeight());
    };
    const int text =
        margins.top() + lineHeight(*m_nameLine) + 2 + lineHeight(*m_stageLine) + margins.bottom();
    return std::max(text, minimumHeight());
}

void AppCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown()) {
        painter.translate(width() / 2.0, height() / 2.0);
        painter.scale(0.98, 0.98);
        painter.translate(-width() / 2.0, -height() / 2.0);
    }
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1.5);
    QPainterPath shape;
    shape.addRoundedRect(card, kCornerRadius, kCornerRadius);
    // A faint shadow a point below.
    QPainterPath shadow;
    shadow.addRoundedRect(card.translated(0, 1), kCornerRadius, kCornerRadius);
    painter.fillPath(shadow, QColor(0, 0, 0, 10));
    painter.fillPath(shape, resolve(Palette::surface, *this));
    painter.setPen(QPen(outline(), 1));
    painter.drawPath(shape);
}

void AppCard::enterEvent(QEnterEvent* event)
{
    m_hover->set(true);
    QAbstractButton::enterEvent(event);
}

void AppCard::leaveEvent(QEvent* event)
{
    m_hover->set(false);
    QAbstractButton::leaveEvent(event);
}

void AppCard::showEvent(QShowEvent* event)
{
    QAbstractButton::showEvent(event);
    // A card asked to stand open opens each time it comes on screen: hidden a moment (the first
    // run standing in for the window), it closed its popup.
    if (m_startsOpen && !m_open) setOpen(true);
}

bool AppCard::eventFilter(QObject* watched, QEvent* event)
{
    // A click outside closes the popup window on its own: the card follows.
    if (watched == m_popover && event->type() == QEvent::Hide) {
        QFrame* popover = m_popover;
        m_popover = nullptr;
        m_panel = nullptr;
        m_open = false;
        m_openEase->set(false);
        popover->removeEventFilter(this);
        popover->deleteLater();
        update();
    }
    return QAbstractButton::eventFilter(watched, event);
}

} // namespace tallisk
