/*
 * Turns a day's to-watch items into child widgets and replaces them all on each change. setModel
 * derives the items and calls rebuild, which drops the old title and rows, then fills the column
 * anew; row wraps the content from line in a button or a plain holder. Clicks leave through the
 * two callbacks given to the constructor. The limit and the expanded state live in the panel, not
 * in its widgets, so both outlast a rebuild.
 */
#include "Attention/AttentionPanel.h"

#include "Glyphs/PhIcon.h"
#include "Motion/EasedSwitch.h"
#include "Motion/Motion.h"
#include "ReadModels/Today.h"
#include "Seals/NewTag.h"
#include "Strings/Lists.h"
#include "Strings/ToWatch.h"
#include "Strings/Today.h"
#include "Strings/Text.h"
#include "PanelRows/BaselineRow.h"
#include "Theme/Hairline.h"
#include "Theme/Palette.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Working/PointingHand.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tallisk {

namespace {

constexpr double kChevronOpacity = 0.6;

std::vector<WrappedText::Run> shownRuns(const AttentionItem& item)
{
    std::vector<WrappedText::Run> runs;
    // An item without runs still shows its title, as a single plain run.
    if (item.runs.empty()) {
        runs.push_back({toQString(item.title), false});
        return runs;
    }
    for (const AttentionItem::Run& run : item.runs)
        runs.push_back({toQString(run.text), run.strong});
    return runs;
}

} // namespace

ToWatchRow::ToWatchRow(QWidget* line, QWidget* parent)
    : QAbstractButton(parent), m_hover(new EasedSwitch(*this, Motion::kFeedbackMilliseconds,
                                                       Motion::easeOut(), [this] { update(); }))
{
    setAttribute(Qt::WA_Hover);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kBleed, 0, kBleed, 0);
    // The content and its children cover the button, so without this they would take the clicks
    // meant for it.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(line);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The sentence wraps, so the row's height depends on its width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // wash() reads isDown(), so a press and a release each need a repaint of their own; the hover
    // switch only reports hover.
    connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
    PointingHand::apply(*this, isEnabled());
}

bool ToWatchRow::hovering() const
{
    return m_hover->isOn();
}

// A press wins over hover and shows at once, without easing. Hover scales with the switch: at a
// level of 0.5 the opacity is 0.045 * 0.5 = 0.0225.
double ToWatchRow::wash() const
{
    if (isDown()) return kPressedWash;
    return kHoverWash * m_hover->level();
}

void ToWatchRow::paintEvent(QPaintEvent*)
{
    const double opacity = wash();
    if (opacity <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Resolved at each paint instead of being stored, so the wash follows the palette.
    QColor ink = resolve(Palette::ink, *this);
    ink.setAlphaF(float(opacity));
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(shape, ink);
}

void ToWatchRow::enterEvent(QEnterEvent* event)
{
    // Passing isEnabled() rather than true keeps the wash off when the pointer enters a disabled
    // row.
    m_hover->set(isEnabled());
    QAbstractButton::enterEvent(event);
}

void ToWatchRow::leaveEvent(QEvent* event)
{
    m_hover->set(false);
    QAbstractButton::leaveEvent(event);
}

void ToWatchRow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        PointingHand::apply(*this, isEnabled());
        // No leave event need follow when a row is disabled under the pointer, so hover ends here.
        // Enabling it again brings back the hand, but the wash waits for the next enter event.
        if (!isEnabled()) m_hover->set(false);
    }
    QAbstractButton::changeEvent(event);
}

// The lookup is kept because each later setModel needs it again. A limit must be zero or more, as
// rebuild casts it to an unsigned count. setModel comes last: it already uses the column and the
// limit.
AttentionPanel::AttentionPanel(const TodayModel& model, AttentionItems::KeywordLookup keyword,
                               std::function<void(std::int64_t)> openKeyword,
                               std::function<void(const std::string&)> openNameWatch,
                               std::optional<int> limit, QWidget* parent)
    : QWidget(parent), m_keyword(std::move(keyword)), m_openKeyword(std::move(openKeyword)),
      m_openNameWatch(std::move(openNameWatch)), m_limit(limit), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    setModel(model);
}

void AttentionPanel::setModel(const TodayModel& model)
{
    m_items = AttentionItems::items(model, m_keyword);
    rebuild();
}

bool AttentionPanel::truncatable() const
{
    // Strictly less: with a limit of 5, five items need no toggle and six do.
    return m_limit && *m_limit < static_cast<int>(m_items.size());
}

// The choice is stored even when the list fits its limit, and takes effect once a later model
// makes it longer.
void AttentionPanel::setShowsAll(bool showsAll)
{
    if (showsAll == m_showsAll) return;
    m_showsAll = showsAll;
    rebuild();
}

void AttentionPanel::rebuild()
{
    // The toggle that asked for this may still be on the stack: old widgets go once it returns.
    if (m_headingHolder != nullptr) {
        // deleteLater acts only back in the event loop, so hiding keeps the old widgets from
        // showing among the new ones until then.
        m_headingHolder->hide();
        m_headingHolder->deleteLater();
    }
    for (QWidget* old : m_rows) {
        old->hide();
        old->deleteLater();
    }
    m_rows.clear();
    // takeAt hands over the layout item alone; deleting it leaves its widget to the deferred
    // deletion above.
    while (QLayoutItem* item = m_column->takeAt(0))
        delete item;

    const bool truncated = truncatable();
    std::optional<PanelToggle> toggle;
    if (truncated) {
        const auto title = m_showsAll ? std::string(Strings::Lists::showLess())
                                      : Strings::Lists::showAll(std::int64_t(m_items.size()));
        toggle = PanelToggle{toQString(title), std::nullopt, [this] { setShowsAll(!m_showsAll); }};
    }
    // The title carries either the count or the toggle, never both.
    const std::optional<QString> count =
        truncated ? std::nullopt
                  : std::optional<QString>(QString::number(qsizetype(m_items.size())));
    // The holder insets the title by the same bleed as the rows' content, so their left and right
    // edges line up.
    m_headingHolder = new QWidget(this);
    m_heading = new PanelTitle(toQString(Strings::Today::toWatch()), count, false,
                               std::move(toggle), std::nullopt, m_headingHolder);
    auto* inset = new QHBoxLayout(m_headingHolder);
    inset->setContentsMargins(ToWatchRow::kBleed, 0, ToWatchRow::kBleed, 0);
    inset->addWidget(m_heading);
    m_column->addWidget(m_headingHolder);

    // With 8 items and a limit of 5 this is 5 while collapsed and 8 once expanded.
    const std::size_t shown = truncated && !m_showsAll ? std::size_t(*m_limit) : m_items.size();
    for (std::size_t i = 0; i < shown; ++i) {
        QWidget* line = row(m_items[i]);
        if (i > 0) Hairline::over(*line, ToWatchRow::kBleed);
        m_column->addWidget(line);
        m_rows.push_back(line);
    }
}

// A phrase takes precedence when an item has both targets. An empty callback makes the click do
// nothing.
QWidget* AttentionPanel::row(const AttentionItem& item)
{
    QWidget* content = line(item);
    if (item.phraseID) {
        auto* button = new ToWatchRow(content, this);
        // The click handler keeps a copy, because a later setModel replaces m_items while this row
        // may still await its deletion.
        const std::int64_t phrase = *item.phraseID;
        connect(button, &QAbstractButton::clicked, this, [this, phrase] {
            if (m_openKeyword) m_openKeyword(phrase);
        });
        return button;
    }
    if (item.nameWatch) {
        auto* button = new ToWatchRow(content, this);
        button->setAccessibleDescription(toQString(Strings::ToWatch::opensItsPage()));
        const std::string name = *item.nameWatch;
        connect(button, &QAbstractButton::clicked, this, [this, name] {
            if (m_openNameWatch) m_openNameWatch(name);
        });
        return button;
    }
    // The holder repeats the button's margins, so rows that open nothing align with those that do.
    auto* still = new QWidget(this);
    auto* layout = new QHBoxLayout(still);
    layout->setContentsMargins(ToWatchRow::kBleed, 0, ToWatchRow::kBleed, 0);
    layout->addWidget(content);
    return still;
}

// The line comes back without a parent: the caller must take it over, as row does by adding it to
// a layout.
QWidget* AttentionPanel::line(const AttentionItem& item)
{
    auto* line = new BaselineRow(12);
    line->setMargins(QMargins(0, 10, 0, 10));
    auto* glyph = new PhIcon(item.glyph, 16, PhWeight::fill);
    glyph->setTone(toneOf(item.hue));
    line->addGlyph(glyph, 16, 3);

    auto* texts = new QWidget;
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    auto* sentence = new WrappedText(shownRuns(item), Typeface::system(13), Palette::ink, 1);
    column->addWidget(sentence);
    if (!item.detail.empty()) {
        column->addWidget(
            new WrappedText(toQString(item.detail), Typeface::system(12), Palette::graphite, 1));
    }
    // The text block lines up by the first line of its sentence, whether or not a detail follows
    // below.
    line->addFilling(texts, [sentence] { return sentence->firstBaseline(); });

    if (item.isNew) {
        auto* tag = new NewTag;
        line->addFixed(tag, tag->baseline());
    }
    auto* chevron = new PhIcon(Ph::caretRight, 11, PhWeight::bold);
    chevron->setTone(Palette::graphite);
    chevron->setOpacity(item.phraseID || item.nameWatch ? kChevronOpacity : 0);
    line->addGlyph(chevron, 11, 0);
    return line;
}

} // namespace tallisk
