/*
 * Draws tags as capsules in three settings: a removable chip, an offered tag and a filter bar. The
 * first two take their busy state at construction and have no setter for it, so showing another
 * state takes a new widget. The filter bar instead keeps its tags, choice and fold state, and
 * rebuilds its whole row whenever the choice or the fold changes. A click there goes through
 * `pick`, which updates the bar before telling the owner; `setChosen` and `setShowsAll` rebuild
 * without calling the owner back.
 */
#include "Tags/TagViews.h"

#include "Controls/ChoiceChip.h"
#include "Controls/TextLinkButton.h"
#include "Glyphs/PhIcon.h"
#include "Layouts/FlowLayout.h"
#include "Records/KeywordNotes.h"
#include "Strings/Lists.h"
#include "Strings/Notes.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/Spinner.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tallisk {

namespace {

// With a radius of half the height the ends are half circles, and a square frame, such as the
// remove button's, becomes a full circle.
QPainterPath capsule(const QRectF& frame)
{
    QPainterPath path;
    const double radius = frame.height() / 2;
    path.addRoundedRect(frame, radius, radius);
    return path;
}

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

// The round remove button of a tag chip: a cross, a spinner while its removal runs.
class RemoveButton final : public ButtonBase {
public:
    // `busy` and `removing` are separate: every chip of a busy keyword has its button disabled,
    // but a spinner is made only where `removing` is set.
    RemoveButton(const QString& tag, bool busy, bool removing, QWidget* parent)
        : ButtonBase(parent), m_busy(busy)
    {
        const QString help = toQString(Strings::Notes::remove(tag.toStdString()));
        setToolTip(plainToolTip(help));
        setAccessibleName(help);
        setEnabled(!busy);
        refreshPointing();
        if (removing) {
            m_spinner = new Spinner(9, this);
            setForeground(*m_spinner, resolve(Palette::graphite, *this));
            const QSize size = m_spinner->sizeHint();
            m_spinner->move((TagChip::kButtonSide - size.width()) / 2,
                            (TagChip::kButtonSide - size.height()) / 2);
        }
    }

    // The spinner's existence is the state itself, so no second flag has to be kept in step with
    // it.
    bool removing() const { return m_spinner != nullptr; }
    QSize sizeHint() const override { return {TagChip::kButtonSide, TagChip::kButtonSide}; }

protected:
    bool points() const override { return !m_busy; }
    bool hoverable() const override { return !m_busy; }
    bool hitButton(const QPoint& pos) const override
    {
        // Limits presses to the drawn circle; the corners of the square widget do not count as the
        // button.
        return capsule(QRectF(rect())).contains(QPointF(pos));
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double level = hoverLevel();
        if (level > 0)
            painter.fillPath(capsule(QRectF(rect())),
                             withAlpha(resolve(Palette::ink, *this), TagChip::kHoverWash * level));
        // The spinner is a child widget that paints itself, so only the hover wash is drawn
        // beneath it.
        if (removing()) return;
        painter.setPen(resolve(level > 0.5 ? Palette::ink : Palette::graphite, *this));
        // A 10-point glyph at offset 4 is centred in the 18-point side: 4 + 10 + 4.
        Glyphs::draw(painter, Ph::x, QPointF(4, 4), 10, PhWeight::bold);
    }

private:
    bool m_busy;
    Spinner* m_spinner = nullptr;
};

} // namespace

TagChip::TagChip(const std::string& tag, bool busy, bool removing, std::function<void()> remove,
                 QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(9, 0, 4, 0);
    row->setSpacing(4);
    auto* glyph = new PhIcon(Ph::tag, 11, PhWeight::regular, this);
    glyph->setTone(Palette::graphite);
    row->addWidget(glyph, 0, Qt::AlignVCenter);
    auto* text = new ToneLabel(toQString(tag), Palette::ink, this);
    text->setFont(Typeface::system(12, QFont::Medium));
    row->addWidget(text, 0, Qt::AlignVCenter);
    auto* button = new RemoveButton(toQString(tag), busy, removing, this);
    QObject::connect(button, &QAbstractButton::clicked, this, [remove = std::move(remove)] {
        // The callback may be empty, and calling an empty std::function would throw.
        if (remove) remove();
    });
    m_button = button;
    row->addWidget(m_button, 0, Qt::AlignVCenter);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

bool TagChip::showsSpinner() const
{
    // The cast is sound because the constructor stores nothing but a RemoveButton in `m_button`;
    // putting another kind of button there would break it.
    return static_cast<RemoveButton*>(m_button)->removing();
}

void TagChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = capsule(QRectF(rect()));
    painter.fillPath(shape, resolve(Palette::paper, *this));
    // A one-point pen straddles its path, so the half-point inset keeps the whole stroke within
    // the widget instead of having its outer half clipped.
    painter.strokePath(capsule(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5)),
                       QPen(resolve(Palette::rule, *this), 1));
}

SuggestedTag::SuggestedTag(const std::string& tag, bool busy, QWidget* parent)
    : ButtonBase(parent), m_tag(toQString(tag))
{
    setFont(Typeface::system(12, QFont::Medium));
    setText(m_tag);
    setToolTip(plainToolTip(toQString(Strings::Notes::addThis(tag))));
    setEnabled(!busy);
}

QSize SuggestedTag::sizeHint() const
{
    // Left margin, plus glyph, gap, text and right margin. `paintEvent` places the glyph and text
    // by the same numbers, so change both together. A text 40.2 wide gives 71.2, rounded up to 72
    // so that its end is not clipped.
    const double width = 9 + 10 + 3 + QFontMetricsF(font()).horizontalAdvance(m_tag) + 9;
    return {static_cast<int>(std::ceil(width)), kHeight};
}

void SuggestedTag::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A disabled tag counts as not hovered, whatever level the hover animation still holds.
    const double level = isEnabled() ? hoverLevel() : 0;
    const QColor ink = resolve(Palette::ink, *this);
    if (level > 0) painter.fillPath(capsule(QRectF(rect())), withAlpha(ink, kHoverFill * level));
    QPen dashed(level > 0.5 ? withAlpha(ink, kHoverBorder) : resolve(Palette::rule, *this), 1);
    // Dash lengths are multiples of the pen width, here 1, so dashes are 3 long with gaps of 2.
    dashed.setDashPattern({3, 2});
    painter.strokePath(capsule(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5)), dashed);
    painter.setPen(ink);
    Glyphs::draw(painter, Ph::plus, QPointF(9, (height() - 10) / 2.0), 10, PhWeight::bold);
    const QFontMetricsF metrics(font());
    painter.setFont(font());
    // drawText takes the baseline, not the top. With height 24, ascent 12 and descent 3 the
    // baseline is 16.5, which puts the text from 4.5 to 19.5, centred.
    painter.drawText(QPointF(9 + 10 + 3, (height() + metrics.ascent() - metrics.descent()) / 2),
                     m_tag);
}

TagFilterBar::TagFilterBar(std::vector<std::string> tags, std::optional<std::string> chosen,
                           Choose choose, QWidget* parent)
    : QWidget(parent), m_tags(std::move(tags)), m_chosen(std::move(chosen)),
      m_choose(std::move(choose))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* glyph = new PhIcon(Ph::tag, 15, PhWeight::regular, this);
    glyph->setTone(Palette::graphite);
    glyph->setFixedHeight(26);
    row->addWidget(glyph, 0, Qt::AlignTop);
    m_flowBox = new QWidget(this);
    m_flow = new FlowLayout(8, std::nullopt, m_flowBox);
    row->addWidget(m_flowBox, 1, Qt::AlignTop);
    // Must come last: `rebuild` fills `m_flow` and parents the chips to `m_flowBox`.
    rebuild();
}

std::vector<std::string> TagFilterBar::shown(const std::vector<std::string>& tags,
                                             const std::optional<std::string>& chosen,
                                             bool showsAll)
{
    // With 11 tags all are returned, with 12 only ten. This check also guarantees that the list
    // holds the ten tags copied next.
    if (showsAll || tags.size() < kFoldFrom) return tags;
    std::vector<std::string> folded(tags.begin(), tags.begin() + kFoldedCount);
    if (!chosen) return folded;
    const auto match = std::find_if(tags.begin(), tags.end(),
                                    [&](const std::string& tag) { return isChosen(tag, chosen); });
    // Only a match beyond the first ten is appended, so no tag shows twice: the tag at index 10
    // becomes an eleventh chip, the one at index 9 is already there. A choice that matches no tag
    // adds nothing.
    if (match != tags.end() && match - tags.begin() >= static_cast<std::ptrdiff_t>(kFoldedCount))
        folded.push_back(*match);
    return folded;
}

bool TagFilterBar::isChosen(const std::string& tag, const std::optional<std::string>& chosen)
{
    return chosen && KeywordTags::same(tag, *chosen);
}

void TagFilterBar::setChosen(std::optional<std::string> chosen)
{
    // This comparison is exact, unlike `isChosen`: a choice differing only in case is stored and
    // rebuilds the row, though the same chip stays marked.
    if (chosen == m_chosen) return;
    m_chosen = std::move(chosen);
    rebuild();
}

void TagFilterBar::setShowsAll(bool showsAll)
{
    if (showsAll == m_showsAll) return;
    m_showsAll = showsAll;
    rebuild();
}

void TagFilterBar::pick(std::optional<std::string> chosen)
{
    // The bar is updated first, so the owner's callback already finds the new choice in
    // `chosen()`. If the owner answers by setting that same value, `setChosen` returns at once.
    setChosen(chosen);
    if (m_choose) m_choose(std::move(chosen));
}

std::vector<ChoiceChip*> TagFilterBar::chips() const
{
    std::vector<ChoiceChip*> found;
    for (int i = 0; i < m_flow->count(); ++i) {
        // The fold link sits in the same layout; the cast leaves it out.
        if (auto* chip = dynamic_cast<ChoiceChip*>(m_flow->itemAt(i)->widget()))
            found.push_back(chip);
    }
    return found;
}

void TagFilterBar::rebuild()
{
    // Chips are few (a dozen, or every tag once unfolded): building them again is simpler than
    // reconciling them, and keeps their order the list's.
    while (QLayoutItem* item = m_flow->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // The widget may be the very chip whose click led here, so it is hidden now and
            // deleted only after its handler has returned.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands the item over to the caller, and deleting it does not delete its widget.
        delete item;
    }
    // The old link is about to be deleted, so `foldLink()` must not go on returning it when no new
    // one is made.
    m_fold = nullptr;

    ChoiceChip::Values every;
    every.title = toQString(Strings::Notes::allTags());
    every.chosen = !m_chosen;
    every.help = toQString(Strings::Notes::allHelp());
    auto* all = new ChoiceChip(every, m_flowBox);
    QObject::connect(all, &QAbstractButton::clicked, this, [this] { pick(std::nullopt); });
    m_flow->addWidget(all);

    for (const std::string& tag : shown(m_tags, m_chosen, m_showsAll)) {
        ChoiceChip::Values values;
        values.title = toQString(tag);
        values.chosen = isChosen(tag, m_chosen);
        values.help = toQString(Strings::Notes::filterHelp());
        auto* chip = new ChoiceChip(values, m_flowBox);
        // Copies the tag, since the list being looped over is a temporary that is gone by the time
        // of a click. `m_chosen` is read at the click, which is how a second click clears the
        // filter.
        QObject::connect(chip, &QAbstractButton::clicked, this, [this, tag] {
            pick(isChosen(tag, m_chosen) ? std::nullopt : std::optional<std::string>(tag));
        });
        m_flow->addWidget(chip);
    }

    // Tests the full list, not the chips shown, so the link stays after unfolding and can fold the
    // list again.
    if (m_tags.size() >= kFoldFrom) {
        const QString title = toQString(
            m_showsAll ? std::string(Strings::Lists::showLess())
                       : Strings::Lists::showAll(static_cast<std::int64_t>(m_tags.size())));
        m_fold = new TextLinkButton(title, m_flowBox);
        m_fold->setFont(Typeface::system(12));
        m_fold->setFixedHeight(26);
        QObject::connect(m_fold, &QAbstractButton::clicked, this,
                         [this] { setShowsAll(!m_showsAll); });
        m_flow->addWidget(m_fold);
    }
    // The new row may need a different number of lines, so the parent layout has to ask for the
    // size again.
    updateGeometry();
}

} // namespace tallisk
