/*
 * Builds the ideas card from the model and keeps it in step with it. A change to one of the
 * watched fields rebuilds the header note, the body, the ask line and the problem line; the body
 * holds skeleton rows, idea rows or a lead text. When an ask ends, the arrival counter tells
 * whether new ideas came, and if so the rows are let in one by one by raising the limit on the row
 * ids shown. Clicks go out to the model or the plan callback, and what the model makes of an ask
 * returns through its change signal.
 */
#include "NicheScreen/NicheIdeasPanel.h"

#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Glyphs/Ph.h"
#include "Glyphs/PhIcon.h"
#include "Layouts/FlowLayout.h"
#include "Motion/Motion.h"
#include "NicheScreen/NicheHeader.h"
#include "NicheScreen/NicheMotion.h"
#include "Pages/Niche/NicheModel.h"
#include "Strings/NicheScreen.h"
#include "Strings/Proposer.h"
#include "Theme/Discard.h"
#include "Theme/Hairline.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Working/Spinner.h"
#include "Working/WorkLabel.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

constexpr double kChipPadX = 8;
constexpr double kChipPadY = 3;
constexpr double kChipSpacing = 6;

QFont chipTermFont()
{
    return Typeface::system(12);
}

QFont chipFigureFont()
{
    return Typeface::numeral(12.5);
}

// Clears a layout of its widgets; a widget whose click is being handled goes once it is over.
void clearChildren(QWidget& holder)
{
    for (QObject* child : holder.children())
        if (auto* widget = qobject_cast<QWidget*>(child)) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
}

QVBoxLayout* column(QWidget& holder, int spacing)
{
    auto* layout = new QVBoxLayout(&holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// A rounded bar of a skeleton row.
class Bar final : public QWidget {
public:
    Bar(double width, double height, double radius) : m_radius(radius)
    {
        // The width is a ceiling, not a fixed size: with a minimum of 0 the bar can shrink in a
        // narrow panel, while sizeHint() still asks for the full width.
        setMaximumWidth(int(std::ceil(width)));
        setFixedHeight(int(std::round(height)));
        setMinimumWidth(0);
        m_width = int(std::ceil(width));
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {m_width, height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor fill = resolve(Palette::rule, *this);
        // Scales the alpha the tone already has, so a translucent rule colour becomes fainter
        // still instead of being set to 0.7.
        fill.setAlphaF(float(0.7 * fill.alphaF()));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }

private:
    double m_radius;
    int m_width = 0;
};

constexpr int kRowPadY = 14;
// How far below its place an idea row starts as it enters.
constexpr double kEnterRise = 6;

// Fades the widget in; with `rise`, its content also rises the last points into place (the row's
// own padding gives the room, so the rows around it never move). Under reduce motion it only
// fades.
void fadeIn(QWidget& widget, double rise = 0)
{
    // A null layout turns the rise off, leaving the fade alone. Otherwise the top and bottom
    // margins trade points: with a rise of 6 they start at 20 and 8 and end at 14 and 14, always
    // 28 together, so the row's height holds still.
    QLayout* layout = Motion::reduceMotion() || rise <= 0 ? nullptr : widget.layout();
    const auto lowered = [layout, rise](double progress) {
        if (layout == nullptr) return;
        const int below = int(std::lround(rise * (1 - progress)));
        layout->setContentsMargins(0, kRowPadY + below, 0, kRowPadY - below);
    };
    // Lowers the content before the motion starts, so that it is not seen in its final place
    // first.
    lowered(0);
    NicheMotion::enter(widget, lowered);
}

} // namespace

NicheChip::NicheChip(NicheIdeaRows::Chip chip, QWidget* parent)
    : QWidget(parent), m_chip(std::move(chip))
{
    // The chip's text is painted, not held in a label, so assistive tools have only this name to
    // read.
    setAccessibleName(toQString(m_chip.label));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize NicheChip::sizeHint() const
{
    // Must use the same fonts, gaps and padding as paintEvent, or the text would not fit its box.
    // A term 60 wide with two figures of 14 gives 60 + 6 + 14 + 6 + 14 + 16 = 116; a missing
    // figure takes its gap with it.
    const QFontMetricsF term(chipTermFont());
    const QFontMetricsF figures(chipFigureFont());
    double width = term.horizontalAdvance(toQString(m_chip.term));
    for (const auto& figure : {m_chip.popularity, m_chip.difficulty})
        if (figure) width += kChipSpacing + figures.horizontalAdvance(toQString(*figure));
    const double height = std::max(term.height(), figures.height());
    return {int(std::ceil(width + 2 * kChipPadX)), int(std::ceil(height + 2 * kChipPadY))};
}

void NicheChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(resolve(Palette::rule, *this), 1));
    painter.setBrush(resolve(Palette::surface, *this));
    // A 1-point line is drawn half on each side of its path, so the half-point inset keeps the
    // outline inside the widget instead of clipped at the edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5.5, 5.5);

    const QFont termFont = chipTermFont();
    const QFont figureFont = chipFigureFont();
    const QFontMetricsF term(termFont);
    const QFontMetricsF figures(figureFont);
    // The texts share the box's vertical centre.
    const double centre = height() / 2.0;
    double x = kChipPadX;
    painter.setFont(termFont);
    painter.setPen(resolve(Palette::ink, *this));
    // drawText takes a baseline, not a top. In a box 21 high with ascent 11 and descent 3 the
    // baseline is 10.5 + 4 = 14.5, so the text spans 3.5 to 17.5, centred on 10.5.
    painter.drawText(QPointF(x, centre + (term.ascent() - term.descent()) / 2),
                     toQString(m_chip.term));
    x += term.horizontalAdvance(toQString(m_chip.term));
    painter.setFont(figureFont);
    // The pairs refer to the chip's own optionals and copy no strings; their order must match the
    // one sizeHint() measures.
    const std::pair<const std::optional<std::string>&, Tone> shown[] = {
        {m_chip.popularity, Palette::signal}, {m_chip.difficulty, Palette::graphite}};
    for (const auto& [figure, tone] : shown) {
        if (!figure) continue;
        x += kChipSpacing;
        painter.setPen(resolve(tone, *this));
        painter.drawText(QPointF(x, centre + (figures.ascent() - figures.descent()) / 2),
                         toQString(*figure));
        x += figures.horizontalAdvance(toQString(*figure));
    }
}

NicheIdeaRow::NicheIdeaRow(const NicheIdeaRows::Row& row, bool rule, std::function<void()> plan,
                           QWidget* parent)
    : QWidget(parent), m_row(row),
      m_plan(new OutlineButton(toQString(Strings::NicheScreen::planThisApp()), false))
{
    setAccessibleName(toQString(row.label));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, kRowPadY, 0, kRowPadY);
    line->setSpacing(20);

    auto* left = new QWidget;
    auto* stack = column(*left, 8);
    stack->addWidget(
        new WrappedText(toQString(row.title), Typeface::system(15, QFont::DemiBold), Palette::ink));
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(kChipSpacing);
    flow->setTopAligned(true);
    chips->setLayout(flow);
    for (const auto& chip : row.chips)
        flow->addWidget(new NicheChip(chip));
    stack->addWidget(chips);
    stack->addWidget(new WrappedText(toQString(row.why), Typeface::system(13), Palette::graphite));
    // The stretch gives the text column the spare width and leaves the button at its own size on
    // the right.
    line->addWidget(left, 1);

    m_plan->setToolTip(plainToolTip(toQString(Strings::NicheScreen::planThisAppHelp(row.title))));
    // The callback is moved into the connection, which ends with the row. The test is needed
    // because calling an empty std::function throws.
    connect(m_plan, &QAbstractButton::clicked, this, [plan = std::move(plan)] {
        if (plan) plan();
    });
    line->addWidget(m_plan, 0, Qt::AlignVCenter);
    if (rule) Hairline::over(*this);
}

NicheIdeaSkeleton::NicheIdeaSkeleton(bool rule, QWidget* parent) : QWidget(parent)
{
    // Uses the padding and spacing of NicheIdeaRow, with bars standing where the title, the chips,
    // the reason and the button go.
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, kRowPadY, 0, kRowPadY);
    line->setSpacing(20);
    auto* left = new QWidget;
    auto* stack = column(*left, 10);
    stack->addWidget(bar(300, 13, 4));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    for (double width : {110.0, 92.0, 124.0})
        chips->addWidget(bar(width, 20, 6));
    chips->addStretch(1);
    stack->addLayout(chips);
    stack->addWidget(bar(420, 10, 4));
    line->addWidget(left, 1);
    line->addWidget(bar(112, 28, 7), 0, Qt::AlignVCenter);
    if (rule) Hairline::over(*this);
}

QWidget* NicheIdeaSkeleton::bar(double width, double height, double radius)
{
    return new Bar(width, height, radius);
}

NicheIdeasPanel::NicheIdeasPanel(NicheModel& model, Plan plan, QWidget* parent)
    : QWidget(parent), m_model(model), m_plan(std::move(plan)),
      m_header(new NicheHeader(Strings::NicheScreen::ideas())), m_body(new QWidget),
      m_askLine(new QWidget), m_problem(new QWidget)
{
    // rebuildBody fetches this layout from m_body and adds to it without a null check, so it has
    // to exist before the first rebuild.
    column(*m_body, 0);
    // Must stay a QHBoxLayout, since rebuild() casts the problem line's layout to that type to add
    // the text after the icon.
    auto* problem = new QHBoxLayout(m_problem);
    problem->setContentsMargins(0, 8, 0, 0);
    problem->setSpacing(8);
    auto* warning = new PhIcon(Ph::warningCircle, 14, PhWeight::fill);
    warning->setTone(Palette::loss);
    problem->addWidget(warning, 0, Qt::AlignTop);

    auto* content = new QWidget;
    auto* stack = column(*content, 0);
    stack->addWidget(m_header);
    stack->addSpacing(8);
    stack->addWidget(m_body);
    stack->addSpacing(12);
    stack->addWidget(m_askLine);
    stack->addWidget(m_problem);
    // Takes up the spare height when the card is taller than its content, keeping the content at
    // the top.
    stack->addStretch(1);

    auto* card = new Panel(20);
    card->setContent(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);

    connect(&m_model, &NicheModel::changed, this, [this](NicheModel::Field field) {
        using F = NicheModel::Field;
        // A new model field that affects what the card shows has to be added here, or the card
        // keeps its old state until another listed field changes.
        if (field == F::askingIdeas || field == F::ideas || field == F::result ||
            field == F::ideasProblem || field == F::quota || field == F::waitNote ||
            field == F::running)
            rebuild();
        // After the rebuild: the reveal then adds its rows to a body that no rebuild replaces.
        if (field == F::askingIdeas) askingChanged(m_model.askingIdeas());
    });
    // The signal only tells of later changes, so the state the model already has is drawn here.
    rebuild();
}

// Worked out afresh from the model on each call, so nothing here can go stale; with no reading,
// the ideas are paired with an empty list of phrases.
std::vector<NicheIdeaRows::Row> NicheIdeasPanel::rows() const
{
    const auto& result = m_model.result();
    return NicheIdeaRows::rows(m_model.ideas(),
                               result ? result->phrases : std::vector<NicheFinder::Phrase>{});
}

std::optional<std::string>
NicheIdeasPanel::byline(const std::vector<NicheIdeaRows::Row>& rows) const
{
    // The row check comes from the caller's list, so the byline agrees with the rows that
    // rebuild() is about to show.
    if (!m_model.ideas() || rows.empty() || m_model.askingIdeas()) return std::nullopt;
    return NicheIdeaRows::byline(*m_model.ideas(), m_model.ideasAreFresh(), m_model.quota(),
                                 Calendar::current());
}

void NicheIdeasPanel::askingChanged(bool asking)
{
    if (asking) {
        // Noted at the start of the ask, so that its end can be told apart: a changed counter
        // means new ideas to reveal, an unchanged one brings all the kept rows back at once.
        m_arrivalAtAsk = m_model.ideasArrival();
        // Makes the remaining steps of an earlier reveal do nothing while the new ask runs.
        ++m_revealGeneration;
        // Set directly, not through setRevealed, since the skeletons fill the body now. When the
        // ask ends, rebuild() runs before the reveal, and this 0 keeps it from showing the new
        // rows all at once. Under reduce motion the limit stays and that rebuild shows them
        // straight away.
        if (!Motion::reduceMotion()) m_revealed = 0;
        return;
    }
    if (m_model.ideasArrival() == m_arrivalAtAsk)
        setRevealed(kAllRows, false);
    else
        reveal(int(rows().size()));
}

void NicheIdeasPanel::reveal(int count)
{
    // Each delayed step carries this number and acts only while it is still the current one, so
    // steps of an older reveal cannot change the rows of a newer one.
    const int generation = ++m_revealGeneration;
    if (count < 1 || Motion::reduceMotion()) {
        setRevealed(kAllRows, false);
        return;
    }
    setRevealed(0, false);
    // The first row enters without delay. Passing through 0 first makes sure that the limit
    // changes, as setRevealed ignores a value it already has.
    setRevealed(1, true);
    // Each later step is a zero-length move delayed on the animation clock, so the reveal keeps
    // to the same time as every other motion of the window.
    for (int step = 2; step <= count + 1; ++step) {
        // With three rows, the second comes at 60 ms, the third at 120 ms, and at 180 ms the limit
        // becomes kAllRows. That last step lifts the limit, so later rebuilds are no longer held
        // to this count.
        const int shown = step <= count ? step : kAllRows;
        Motion::animate(*this, kRevealStepSeconds * (step - 1), 1,
                        [this, generation, shown](double progress) {
                            // Progress 0 is ignored, so a report made at the start of the move
                            // cannot let the row in early.
                            if (progress > 0 && generation == m_revealGeneration)
                                setRevealed(shown, true);
                        });
    }
}

void NicheIdeasPanel::setRevealed(int revealed, bool entering)
{
    // A step may report progress more than once; repeats stop here and do not touch the body.
    if (m_revealed == revealed) return;
    m_revealed = revealed;
    rebuildBody(rows(), entering);
}

void NicheIdeasPanel::rebuild()
{
    const auto rows = this->rows();
    const auto byline = this->byline(rows);
    m_header->setNote(byline ? toQString(*byline) : QString());
    rebuildBody(rows, false);
    rebuildAskLine(rows);
    // Remembered before the old text goes, so the line fades in only when a problem first appears,
    // not each time a rebuild replaces its text.
    const bool problemShown = m_problemText != nullptr;
    discard(m_problemText);
    m_problemText = nullptr;
    if (const auto& problem = m_model.ideasProblem()) {
        m_problemText = new WrappedText(toQString(*problem), Typeface::system(12.5), Palette::loss);
        static_cast<QHBoxLayout*>(m_problem->layout())->addWidget(m_problemText, 1);
    }
    m_problem->setVisible(m_problemText != nullptr);
    if (m_problemText != nullptr && !problemShown) NicheMotion::enter(*m_problem);
}

void NicheIdeasPanel::rebuildBody(const std::vector<NicheIdeaRows::Row>& rows, bool entering)
{
    // Three states, tested in this order: asking shows skeletons even when older ideas exist, then
    // rows if there are some, else the lead text.
    auto* layout = m_body->layout();
    if (m_model.askingIdeas()) {
        // Already up: left alone, so that their fade is not started again by each change.
        if (skeletonCount() == 3) return;
        clearChildren(*m_body);
        // The lead was a child of the body just cleared. A pointer left set would make the later
        // test take it as still showing, and the lead would not come back.
        m_lead = nullptr;
        for (int at = 0; at < 3; ++at) {
            auto* skeleton = new NicheIdeaSkeleton(at > 0);
            layout->addWidget(skeleton);
            fadeIn(*skeleton);
        }
        return;
    }
    if (!rows.empty()) {
        std::vector<NicheIdeaRows::Row> wanted;
        for (const auto& row : rows)
            if (row.id < m_revealed) wanted.push_back(row);
        // The rows shown already stay, mid-entry or not, when they begin the rows wanted.
        auto views = rowViews();
        // Rows 0 and 1 on show with 0, 1 and 2 wanted are kept, and only row 2 is added. A changed
        // row, a shorter wanted list, or a lead or skeleton in the body starts the body over.
        bool kept = skeletonCount() == 0 && m_lead == nullptr && views.size() <= wanted.size();
        for (std::size_t at = 0; kept && at < views.size(); ++at)
            kept = views[at]->row() == wanted[at];
        if (!kept) {
            clearChildren(*m_body);
            m_lead = nullptr;
            views.clear();
        }
        for (std::size_t at = views.size(); at < wanted.size(); ++at) {
            const auto& row = wanted[at];
            // Captures a copy of the row, because the list it comes from is gone by the time of a
            // click.
            auto* view = new NicheIdeaRow(row, row.id > 0, [this, row] {
                if (m_plan) m_plan(row);
            });
            layout->addWidget(view);
            // Only rows added by a reveal step fade in; those a plain rebuild adds stand in place
            // at once.
            if (entering) fadeIn(*view, kEnterRise);
        }
        return;
    }
    if (m_lead != nullptr) return;
    clearChildren(*m_body);
    auto* lead = new WrappedText(toQString(Strings::NicheScreen::ideasLead()), Typeface::system(13),
                                 Palette::ink);
    lead->setMaximumWidth(640);
    lead->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(lead);
    m_lead = lead;
}

void NicheIdeasPanel::rebuildAskLine(const std::vector<NicheIdeaRows::Row>& rows)
{
    // A widget takes one layout at a time, so the old one must go before the new one is made.
    // Deleting a layout does not delete the widgets it arranged, hence the separate clearing.
    delete m_askLine->layout();
    clearChildren(*m_askLine);
    // Stays null while the agent is asked, so callers of askButton() must allow for null then.
    m_ask = nullptr;
    auto* line = new QHBoxLayout(m_askLine);
    line->setContentsMargins(0, 0, 0, 0);
    // Undoes the minimum of 30 set while waiting, which would otherwise carry over to the button
    // state.
    m_askLine->setMinimumHeight(0);
    if (m_model.askingIdeas()) {
        line->setSpacing(8);
        m_askLine->setMinimumHeight(30);
        auto* spinner = new Spinner(11);
        line->addWidget(spinner, 0, Qt::AlignVCenter);
        const auto& note = m_model.waitNote();
        m_askNote = new WrappedText(
            toQString(note ? *note : std::string(Strings::Proposer::thinkingAWhile())),
            Typeface::system(12.5), Palette::graphite);
        line->addWidget(m_askNote, 1, Qt::AlignVCenter);
        return;
    }
    line->setSpacing(12);
    // One optional settles three things: when set, its text is the note and the tooltip, and the
    // button is disabled; when empty, the note tells the cost instead.
    const auto unavailable = m_model.ideasUnavailable();
    const std::string note =
        unavailable ? *unavailable : NicheIdeaRows::cost(m_model.quota(), m_model.services().build);
    const QString title = toQString(rows.empty() ? Strings::NicheScreen::suggest()
                                                 : Strings::NicheScreen::suggestOthers());
    auto* label = new WorkLabel(title, Ph::lightbulb, false, QString());
    // With no ideas yet the ask is an ink button; once rows exist it becomes an outline button
    // whose title asks for others.
    if (rows.empty()) {
        auto* ink = new InkButton(title, false);
        ink->setLabel(label);
        m_ask = ink;
    } else {
        auto* outline = new OutlineButton(title, false);
        outline->setLabel(label);
        // The outline style fades its own text when disabled, not a label given to it.
        if (unavailable) {
            auto* faded = new QGraphicsOpacityEffect(label);
            faded->setOpacity(0.4);
            label->setGraphicsEffect(faded);
        }
        m_ask = outline;
    }
    m_ask->setEnabled(!unavailable);
    m_ask->setToolTip(plainToolTip(toQString(note)));
    // Nothing is updated here: the model's change signal brings the card to its waiting state.
    connect(m_ask, &QAbstractButton::clicked, this, [this] { m_model.suggestIdeas(); });
    line->addWidget(m_ask, 0, Qt::AlignVCenter);
    m_askNote = new WrappedText(toQString(note), Typeface::system(12), Palette::graphite);
    line->addWidget(m_askNote, 1, Qt::AlignVCenter);
}

std::vector<NicheIdeaRow*> NicheIdeasPanel::rowViews() const
{
    std::vector<NicheIdeaRow*> views;
    // Looks at direct children only, so a removed row stops counting once its parent is taken
    // away, even before it is deleted. New rows are appended, so the children's order is the order
    // shown, which rebuildBody relies on when it compares by position.
    for (QObject* child : m_body->children())
        if (auto* row = dynamic_cast<NicheIdeaRow*>(child)) views.push_back(row);
    return views;
}

// Lets rebuildBody tell a body already waiting, with its full three skeletons, from one that has
// to be filled.
int NicheIdeasPanel::skeletonCount() const
{
    int count = 0;
    for (QObject* child : m_body->children())
        if (dynamic_cast<NicheIdeaSkeleton*>(child)) ++count;
    return count;
}

QString NicheIdeasPanel::askNote() const
{
    return m_askNote ? m_askNote->text() : QString();
}

std::optional<QString> NicheIdeasPanel::problem() const
{
    // The text widget exists only while the model has a problem, so its pointer doubles as the
    // flag.
    if (!m_problemText) return std::nullopt;
    return m_problemText->text();
}

} // namespace tallisk
