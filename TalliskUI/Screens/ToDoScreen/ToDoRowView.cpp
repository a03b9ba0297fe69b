/*
 * Draws one row of the to-do list as a header line that can be clicked and, while the row is open,
 * a detail block with evidence, an edit and a bar of buttons. The widgets are a throwaway picture
 * of `m_row`: `setRow` swaps the value and `build` makes the header and detail anew, so nothing is
 * patched in place. State that must outlive a rebuild, such as whether the evidence is shown in
 * full, sits in members of the row. Clicks don't change the row's value; they go out through the
 * actions, and a row opens or closes once a new value arrives by `setRow`.
 */
#include "ToDoScreen/ToDoRowView.h"

#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Controls/QuietButton.h"
#include "Controls/TextLinkButton.h"
#include "Glyphs/PhIcon.h"
#include "Instruments/Eyebrow.h"
#include "Motion/HoverWash.h"
#include "Motion/Motion.h"
#include "Seals/CountryChip.h"
#include "Strings/Lists.h"
#include "Strings/Steps.h"
#include "Strings/TextHelpers.h"
#include "Strings/Work.h"
#include "Theme/Hairline.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "ToDoScreen/StepLineView.h"
#include "Working/PointingHand.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <utility>

namespace tallisk {

namespace {

// The hover wash reaches this far past the row's text on both sides.
constexpr int kBleed = 12;

// The switch has no default, so a compiler that checks enum switches can point out a glyph added
// later. `sealCheck` leaves the switch and shares the last return with a value outside the enum.
Ph glyphOf(ToDoGlyph glyph)
{
    switch (glyph) {
    case ToDoGlyph::arrowCounterClockwise:
        return Ph::arrowCounterClockwise;
    case ToDoGlyph::trendDown:
        return Ph::trendDown;
    case ToDoGlyph::translate:
        return Ph::translate;
    case ToDoGlyph::target:
        return Ph::target;
    case ToDoGlyph::ranking:
        return Ph::ranking;
    case ToDoGlyph::textAa:
        return Ph::textAa;
    case ToDoGlyph::swap:
        return Ph::swap;
    case ToDoGlyph::magnifyingGlassPlus:
        return Ph::magnifyingGlassPlus;
    case ToDoGlyph::lightbulb:
        return Ph::lightbulb;
    case ToDoGlyph::sealCheck:
        break;
    }
    return Ph::sealCheck;
}

// The chevron: a caret that points down while the row is open, turning between the two.
class Chevron final : public PhIcon {
public:
    // Starts at rest in the given state, without a turn: 90 degrees when open, 0 when closed.
    Chevron(bool open, QWidget* parent)
        : PhIcon(Ph::caretRight, 12, PhWeight::bold, parent), m_angle(open ? 90 : 0)
    {
        setTone(Palette::graphite);
    }
    void turnTo(double angle, bool reduceMotion)
    {
        // The start angle is copied before the animation begins, because the steps overwrite
        // `m_angle`. From 0 to 90, a step at t = 0.5 gives 45; interpolating from the changing
        // member would overshoot that path.
        const double from = m_angle;
        const auto animation = toDoAnimation(reduceMotion);
        Motion::animate(
            *this, 0, animation.milliseconds,
            [this, from, angle](double t) {
                m_angle = from + (angle - from) * t;
                update();
            },
            animation.curve);
    }
    double angle() const override { return m_angle; }

private:
    // In degrees: 0 leaves the caret pointing right, 90 points it down.
    double m_angle;
};

// The edit's ground: paper in a rounded rectangle of radius 10, across the width.
class EditBox final : public QWidget {
public:
    explicit EditBox(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The colour is resolved against this widget at each paint and not kept, so a repaint
        // picks up the tone as it then stands.
        painter.setBrush(resolve(Palette::paper, *this));
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }
};

// Turns country codes into one readable list of names, in the order given, for the tooltip of the
// "+N" label.
QString countryNames(const std::vector<std::string>& codes)
{
    std::vector<std::string> names;
    for (const auto& code : codes)
        names.push_back(Strings::countryName(code));
    return toQString(Strings::list(names));
}

} // namespace

ToDoRowView::ToDoRowView(ToDoChangeRow row, bool first, ToDoActions actions, bool reduceMotion,
                         QWidget* parent)
    : QWidget(parent), m_row(std::move(row)), m_first(first), m_actions(std::move(actions)),
      m_reduceMotion(reduceMotion)
{
    // The column has to exist before `build`, which adds the header and detail to it. It outlives
    // rebuilds; only what it holds is replaced.
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    build();
}

// Replaces the header and detail with new ones made from `m_row`. It runs from the constructor,
// from `setRow` and from the evidence link's own click. Whether the row was open is read from
// `m_detail`, not from `m_row`, since `setRow` has already overwritten the old value by then.
void ToDoRowView::build()
{
    // The chevron turns from where it stood; a row shown for the first time stands still.
    m_chevronOpen = m_header != nullptr ? m_detail != nullptr : m_row.expanded;
    const bool wasOpen = m_chevronOpen;
    for (QWidget* old : {m_header, m_detail}) {
        if (old) {
            m_column->removeWidget(old);
            old->hide();
            // Deletion waits for the event loop because the click that led here may come from a
            // button inside the old detail, still running its signal. Hiding first keeps the old
            // widgets from showing beside the new ones until then.
            old->deleteLater();
        }
    }
    // These point into the detail just dropped, and `makeDetail` appends to the two lists, so they
    // must be emptied first. A closed row gets no new detail, and the null left here tells the
    // next `build` that it was closed.
    m_detail = nullptr;
    m_evidenceLines.clear();
    m_showAll = nullptr;
    m_bar.clear();
    m_header = makeHeader();
    m_column->addWidget(m_header);
    if (m_row.expanded) {
        m_detail = makeDetail();
        m_column->addWidget(m_detail);
    }
    // The new chevron was made at the old angle, so a row going from closed to open turns from 0
    // to 90. A rebuild that keeps the state skips the turn. The cast holds because `makeHeader`
    // stores a `Chevron` in `m_chevronIcon`.
    if (wasOpen != m_row.expanded)
        static_cast<Chevron*>(m_chevronIcon)->turnTo(m_row.expanded ? 90 : 0, m_reduceMotion);

    // The rule belongs to the row itself and not to the header, so it survives rebuilds and is
    // made or dropped only when the row stops or starts being the first.
    if (!m_first && !m_rule)
        m_rule = Hairline::over(*this, kBleed);
    else if (m_first && m_rule) {
        m_rule->deleteLater();
        m_rule = nullptr;
    }
}

// Builds the line that shows whether the row is open or closed and resets the pointers into it.
// `m_chevronOpen` must be set beforehand, as the chevron takes its starting angle from it.
QWidget* ToDoRowView::makeHeader()
{
    auto* header = new QWidget(this);
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(kBleed, 12, kBleed, 12);
    line->setSpacing(12);

    // The row button: icon, legend line and title; it fills what the other two leave.
    m_rowButton = new PlainHandButton(header);
    auto* label = new QWidget;
    auto* labelRow = new QHBoxLayout(label);
    labelRow->setContentsMargins(0, 0, 0, 0);
    labelRow->setSpacing(12);
    auto* icon = new PhIcon(glyphOf(m_row.glyph), 16, PhWeight::regular, label);
    icon->setTone(toneOf(m_row.hue));
    icon->setFixedWidth(16);
    labelRow->addWidget(icon, 0, Qt::AlignTop);
    labelRow->itemAt(0)->widget()->setContentsMargins(0, 1, 0, 0);

    auto* texts = new QWidget(label);
    auto* textColumn = new QVBoxLayout(texts);
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(4);
    auto* legendLine = new QHBoxLayout;
    legendLine->setSpacing(6);
    QFont legendFont = Typeface::engraved(9);
    legendFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.9);
    auto* legend = new ToneLabel(toQString(m_row.legend).toUpper(), toneOf(m_row.legendHue), texts);
    legend->setFont(legendFont);
    legendLine->addWidget(legend);
    m_chips = 0;
    m_more = nullptr;
    // Up to four countries get a chip and the rest are counted: seven give four chips and "+3",
    // while four give no count. The tooltip of the count names the whole list, including those
    // with chips.
    for (std::size_t i = 0; i < m_row.countries.size() && i < 4; ++i) {
        legendLine->addWidget(new CountryChip(toQString(m_row.countries[i]), texts));
        ++m_chips;
    }
    if (m_row.countries.size() >= 5) {
        auto* more = new ToneLabel(QStringLiteral("+%1").arg(m_row.countries.size() - 4),
                                   Palette::graphite, texts);
        more->setFont(Typeface::numeral(11));
        more->setToolTip(plainToolTip(countryNames(m_row.countries)));
        legendLine->addWidget(more);
        m_more = more;
    }
    legendLine->addStretch(1);
    textColumn->addLayout(legendLine);

    std::vector<WrappedText::Run> runs{{toQString(m_row.title), true}};
    // The summary follows the title in grey only while the row is closed. An open row shows the
    // title alone, with the summary still in the button's tooltip.
    if (!m_row.expanded && !m_row.summary.empty())
        runs.emplace_back("  " + toQString(m_row.summary), false, Palette::graphite);
    m_title = new WrappedText(std::move(runs), Typeface::system(13), Palette::ink, 0, texts);
    m_title->setStrongStyle(Palette::ink, QFont::DemiBold);
    textColumn->addWidget(m_title);
    labelRow->addWidget(texts, 1);
    m_rowButton->setLabel(label);
    m_rowButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_rowButton->setToolTip(plainToolTip(toQString(m_row.summary)));
    m_rowButton->setAccessibleDescription(toQString(m_row.toggle));
    connect(m_rowButton, &QAbstractButton::clicked, this, [this] { toggle(); });
    line->addWidget(m_rowButton, 1);

    // The button sits beside the row button, not inside it, so pressing it doesn't toggle the row.
    // With no action set, a click does nothing.
    if (m_row.prepare) {
        auto* prepare = new OutlineButton(toQString(m_row.prepare->title), true, header);
        prepare->setEnabled(m_row.prepare->enabled);
        prepare->setToolTip(plainToolTip(toQString(m_row.prepare->help)));
        connect(prepare, &QAbstractButton::clicked, this, [this] {
            if (m_actions.prepare) m_actions.prepare(m_row.step);
        });
        line->addWidget(prepare, 0, Qt::AlignVCenter);
    }

    m_chevron = new PlainHandButton(header);
    auto* chevronBox = new QWidget;
    auto* chevronLayout = new QHBoxLayout(chevronBox);
    chevronLayout->setContentsMargins(5, 5, 5, 5);
    // Given the state before this rebuild, not `m_row.expanded`, so that `build` has an angle to
    // turn from.
    m_chevronIcon = new Chevron(m_chevronOpen, chevronBox);
    chevronLayout->addWidget(m_chevronIcon);
    m_chevron->setLabel(chevronBox);
    // Room for the 12 point caret and the margin of 5 on both sides: 5 + 12 + 5 = 22.
    m_chevron->setFixedSize(22, 22);
    m_chevron->setToolTip(plainToolTip(toQString(m_row.toggle)));
    m_chevron->setAccessibleName(toQString(m_row.toggle));
    connect(m_chevron, &QAbstractButton::clicked, this, [this] { toggle(); });
    line->addWidget(m_chevron, 0, Qt::AlignVCenter);

    HoverWash::apply(*header, 8);
    return header;
}

// Builds the open part from top to bottom: evidence, edit, buttons. Evidence and edit are left out
// when empty; the bar is there regardless, since it carries the "not now" button. Expects
// `m_evidenceLines` and `m_bar` to be empty, as `build` leaves them.
QWidget* ToDoRowView::makeDetail()
{
    auto* detail = new QWidget(this);
    auto* column = new QVBoxLayout(detail);
    // Lined up with the title: the icon's frame and its spacing.
    column->setContentsMargins(kBleed + 28, 0, kBleed, 16);
    column->setSpacing(12);

    if (!m_row.evidence.empty()) {
        auto* block = new QVBoxLayout;
        block->setSpacing(8);
        auto* heading = new QHBoxLayout;
        heading->addWidget(makeEyebrow(m_row.evidenceLegend, detail));
        heading->addStretch(1);
        const auto total = m_row.evidence.size();
        // The link appears from five lines on. Four are shown in full, so folding hides at least
        // two lines.
        if (total >= 5) {
            m_showAll = new TextLinkButton(
                toQString(m_showsAllEvidence ? std::string(Strings::Lists::showLess())
                                             : Strings::Lists::showAll(std::int64_t(total))),
                detail);
            m_showAll->setFont(Typeface::system(11.5));
            // The rebuild replaces this link along with the rest of the detail. The flag is a
            // member that neither `build` nor `setRow` resets, so the choice holds when the row is
            // closed and opened again.
            connect(m_showAll, &QAbstractButton::clicked, this, [this] {
                m_showsAllEvidence = !m_showsAllEvidence;
                build();
            });
            heading->addWidget(m_showAll);
        }
        block->addLayout(heading);
        // Five lines show three while folded and five once unfolded; four show four either way.
        const std::size_t shown = total >= 5 && !m_showsAllEvidence ? 3 : total;
        for (std::size_t i = 0; i < shown; ++i) {
            auto* line = new StepLineView(m_row.evidence[i], detail);
            m_evidenceLines.push_back(line);
            block->addWidget(line);
        }
        column->addLayout(block);
    }

    if (!m_row.edit.empty()) {
        auto* box = new EditBox(detail);
        auto* boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(12, 12, 12, 12);
        boxColumn->setSpacing(8);
        boxColumn->addWidget(makeEyebrow(m_row.editLegend, box));
        for (const auto& line : m_row.edit)
            boxColumn->addWidget(new StepLineView(line, box));
        column->addWidget(box);
    }

    auto* bar = new QHBoxLayout;
    bar->setSpacing(8);
    if (m_row.localWords) {
        auto* find = new InkButton(toQString(m_row.localWords->title), true, detail);
        find->setToolTip(plainToolTip(toQString(m_row.localWords->help)));
        connect(find, &QAbstractButton::clicked, this, [this] {
            if (m_actions.openLocalWords) m_actions.openLocalWords();
        });
        bar->addWidget(find);
        m_bar.push_back(find);
    }
    // Tracking has three faces: a button that can be pressed, a plain label once done, and a busy
    // button meanwhile. The label goes into the layout but not into `m_bar`, which holds buttons.
    if (m_row.track) {
        switch (m_row.track->trackCase) {
        case ToDoTrack::Case::available: {
            auto* track = new OutlineButton(toQString(m_row.track->action.title), true, detail);
            track->setToolTip(plainToolTip(toQString(m_row.track->action.help)));
            connect(track, &QAbstractButton::clicked, this, [this] {
                if (m_actions.trackRow) m_actions.trackRow(m_row.step);
            });
            bar->addWidget(track);
            m_bar.push_back(track);
            break;
        }
        case ToDoTrack::Case::done: {
            auto* done =
                new PhLabel(toQString(m_row.track->done), Ph::check, 13, PhWeight::bold, detail);
            done->title().setFont(Typeface::system(12, QFont::Medium));
            setForegroundTone(*done, Palette::graphite);
            done->setContentsMargins(4, 0, 4, 0);
            bar->addWidget(done);
            break;
        }
        case ToDoTrack::Case::working: {
            auto* busy = new OutlineButton(QString(), true, detail);
            // The button is made with an empty title because this label takes its place. It is
            // disabled and has no click connected, so tracking can't be asked for twice while the
            // work runs.
            busy->setLabel(new WorkLabel(toQString(Strings::Steps::track()), std::nullopt, true,
                                         toQString(Strings::Work::adding())));
            setWorking(*busy, true);
            busy->setEnabled(false);
            bar->addWidget(busy);
            m_bar.push_back(busy);
            break;
        }
        }
    }
    // Needs both the button's text and the phrase to open; with either one absent there is no
    // button. The phrase is copied into the click handler, while the step is read from `m_row`
    // when the click comes.
    if (m_row.keyword && m_row.keywordPhrase) {
        auto* keyword = new OutlineButton(toQString(m_row.keyword->title), true, detail);
        keyword->setToolTip(plainToolTip(toQString(m_row.keyword->help)));
        const std::int64_t phrase = *m_row.keywordPhrase;
        connect(keyword, &QAbstractButton::clicked, this, [this, phrase] {
            if (m_actions.openKeyword) m_actions.openKeyword(phrase, m_row.step);
        });
        bar->addWidget(keyword);
        m_bar.push_back(keyword);
    }
    // The stretch pushes "not now" to the right edge, away from the other buttons, and the fixed
    // space keeps a gap when the bar is too narrow to stretch.
    bar->addStretch(1);
    bar->addSpacing(12);
    auto* notNow = new QuietButton(toQString(m_row.notNow.title), 12.5, true, detail);
    notNow->setToolTip(plainToolTip(toQString(m_row.notNow.help)));
    connect(notNow, &QAbstractButton::clicked, this, [this] {
        if (m_actions.notNow) m_actions.notNow(m_row.step);
    });
    bar->addWidget(notNow);
    m_bar.push_back(notNow);
    column->addLayout(bar);

    // The detail slides down 6 points into place as it fades in; with reduce motion it only
    // fades.
    ToDoEntrance::enter(*detail, m_reduceMotion ? QPointF() : QPointF(0, -kDetailDrop), 1,
                        m_reduceMotion);
    return detail;
}

// An equal value at the same place returns early, which keeps the present widgets and a running
// turn or fade. Any other difference, however small, rebuilds the header and detail.
void ToDoRowView::setRow(ToDoChangeRow row, bool first)
{
    if (row == m_row && first == m_first) return;
    m_row = std::move(row);
    m_first = first;
    build();
}

// Shared by the row button and the chevron. It only reports the row's id; `m_row.expanded` stays
// as it is until the owner sends a new row.
void ToDoRowView::toggle()
{
    if (m_actions.toggle) m_actions.toggle(m_row.id);
}

// The title wraps, so the height depends on the width. The answer comes from the column, which
// counts the header and, when open, the detail.
int ToDoRowView::heightForWidth(int width) const
{
    return layout()->totalHeightForWidth(width);
}

} // namespace tallisk
