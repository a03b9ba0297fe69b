/*
 * Lays out a review row as rectangles and text layouts, without widgets, and paints it from them.
 * The constructor lets y run down the row: header, body, author and tail are placed at y and move
 * it past their height, and the last y gives the row's height. Positions count from the row's top
 * left corner; paint shifts them by its origin, while partRect and partAt use them as they are. An
 * empty rectangle or a null text means that the part does not show. A change of state, width or
 * composer height needs a new drawing.
 */
#include "ReviewsScreen/ReviewRowDrawing.h"

#include "Glyphs/Ph.h"
#include "Instruments/InstrumentText.h"
#include "Records/ReviewLimits.h"
#include "Strings/Reviews.h"
#include "Strings/TextHelpers.h"
#include "Theme/Hairline.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

constexpr double kStarSize = 12;
constexpr double kStarGap = 1;
constexpr double kStarsWidth = 5 * kStarSize + 4 * kStarGap;
constexpr double kMetaGap = 12;
constexpr double kBodyLineSpacing = 2;
constexpr double kButtonRadius = 7;
constexpr double kBoxRadius = 10;
constexpr double kBoxPadding = 12;
constexpr double kReplyGlyph = 13;
constexpr double kGlyphGap = 6;
constexpr double kErrorGlyph = 15;
constexpr double kLinkDisabledOpacity = 0.4;
constexpr double kRestingUnderlineOpacity = 0.55;

QFont titleFont()
{
    return Typeface::system(13.5, QFont::DemiBold);
}
QFont metaFont()
{
    return Typeface::system(11.5);
}
QFont bodyFont()
{
    return Typeface::system(13);
}
QFont buttonFont()
{
    return Typeface::system(12, QFont::Medium);
}
QFont linkFont()
{
    return Typeface::system(12, QFont::Medium);
}
QFont errorFont()
{
    return Typeface::system(12);
}

// Grows to whole pixels so that nothing is cut off: a span from 10.2 to 20.1 becomes 10 to 21.
QRect outward(const QRectF& rect)
{
    return rect.toAlignedRect();
}

QColor toned(const Tone& tone, const QWidget& view, double opacity = 1)
{
    QColor colour = resolve(tone, view);
    colour.setAlphaF(static_cast<float>(colour.alphaF() * opacity));
    return colour;
}

} // namespace

// A paragraph laid out once at its width, drawn where it was placed.
struct ReviewRowDrawing::Text {
    QTextLayout layout;
    // Relative to the row's top left corner; set by the layout steps after construction, since a
    // position can depend on the text's own size.
    QPointF at;
    Tone tone;
    double height = 0;
    double firstAscent = 0;
    double firstHeight = 0;
    double naturalWidth = 0;

    // Without a width the text is not wrapped, and naturalWidth then tells how much room it needs;
    // the header places the meta text by it. With a width, a word too long for the line is broken
    // inside.
    Text(const QString& text, const QFont& font, Tone tone, std::optional<double> width,
         double lineSpacing)
        : layout(text, font), tone(tone)
    {
        QTextOption option;
        option.setWrapMode(width ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        double y = 0;
        bool first = true;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // A narrow view can make the room zero or negative; a line still gets at least 1, so
            // the layout has a width to work with.
            if (width) line.setLineWidth(std::max(1.0, *width));
            line.setPosition(QPointF(0, y));
            if (first) {
                firstAscent = line.ascent();
                firstHeight = line.height();
                first = false;
            }
            naturalWidth = std::max(naturalWidth, line.naturalTextWidth());
            y += line.height() + lineSpacing;
        }
        layout.endLayout();
        // y has the spacing added after the last line too, which is taken off again: three lines
        // of 16 with a spacing of 2 bring y to 54 and the height to 52.
        height = first ? 0 : y - lineSpacing;
    }

    void draw(QPainter& painter, QPointF origin, const QWidget& view) const
    {
        // The tone becomes a colour only now, so a change of appearance needs a repaint and no new
        // layout.
        painter.setPen(resolve(tone, view));
        layout.draw(&painter, origin + at);
    }
};

// Kept apart from the layout so that the caller can hold on to the dated words and pass them to
// the second constructor when only width or state changes. A reply without a date leaves replyDate
// empty, and texts and paint then skip it.
ReviewRowWords ReviewRowDrawing::words(const StoreReview& review, Store store,
                                       const ReviewsClock& clock)
{
    ReviewRowWords words;
    words.meta = toQString(meta(review, store, clock));
    if (review.reply && review.reply->date)
        words.replyDate =
            toQString(Strings::Reviews::date(*review.reply->date, clock.now, clock.calendar));
    return words;
}

ReviewRowDrawing::ReviewRowDrawing(const StoreReview& review, Store store,
                                   const ReviewsClock& clock, ReviewRowState state, int width,
                                   int composerHeight)
    : ReviewRowDrawing(review, store, words(review, store, clock), std::move(state), width,
                       composerHeight)
{
}

ReviewRowDrawing::ReviewRowDrawing(const StoreReview& review, Store store,
                                   const ReviewRowWords& words, ReviewRowState state, int width,
                                   int composerHeight)
    : m_review(review), m_store(store), m_state(std::move(state)), m_width(width),
      m_replyDate(words.replyDate)
{
    // The meta text comes first because layHeader needs its width to know what room the title has.
    m_meta = std::make_unique<Text>(words.meta, metaFont(), Palette::graphite, std::nullopt, 0);
    int y = kPadding;
    layHeader(width, y);
    if (!review.body.empty()) {
        y += kSpacing;
        m_body = std::make_unique<Text>(toQString(review.body), bodyFont(), Palette::ink,
                                        double(width), kBodyLineSpacing);
        m_body->at = QPointF(0, y);
        y += static_cast<int>(std::ceil(m_body->height));
    }
    y += kSpacing;
    const std::string author =
        review.author.empty() ? std::string(Strings::Reviews::anonymous()) : review.author;
    m_author =
        std::make_unique<Text>(toQString(author), metaFont(), Palette::graphite, double(width), 0);
    m_author->at = QPointF(0, y);
    y += static_cast<int>(std::ceil(m_author->height));
    layTail(width, composerHeight, y);
    m_height = y + kPadding;
}

// Defined here because the unique_ptr members need the complete Text to delete it.
ReviewRowDrawing::~ReviewRowDrawing() = default;

// Places the meta text at the right edge and the stars at the left. Without a title both are
// centred on the taller of the two: a meta text 14 high puts the stars at 1 and itself at 0.
void ReviewRowDrawing::layHeader(int width, int& y)
{
    const double metaWidth = m_meta->naturalWidth;
    m_meta->at.setX(width - metaWidth);
    double height = std::max(kStarSize, m_meta->height);
    double starsTop = (height - kStarSize) / 2;
    double metaTop = (height - m_meta->height) / 2;
    if (!m_review.title.empty()) {
        const double left = kStarsWidth + kSpacing;
        // The title gets what stars and meta text leave, but at least 40. At width 600 with a meta
        // text 100 wide that is 600 - 64 - 12 - 100 = 424, less kSpacing.
        m_title = std::make_unique<Text>(toQString(m_review.title), titleFont(), Palette::ink,
                                         std::max(40.0, width - left - kMetaGap - metaWidth), 0);
        m_title->at = QPointF(left, y);
        // The meta text stands on the title's first baseline; the stars centre on its first line.
        metaTop = std::max(0.0, m_title->firstAscent - m_meta->firstAscent);
        starsTop = std::max(0.0, (m_title->firstHeight - kStarSize) / 2);
        height = std::max({m_title->height, metaTop + m_meta->height, starsTop + kStarSize});
    }
    m_meta->at.setY(y + metaTop);
    m_stars = outward(QRectF(0, y + starsTop, kStarsWidth, kStarSize));
    y += static_cast<int>(std::ceil(height));
}

void ReviewRowDrawing::layTail(int width, int composerHeight, int& y)
{
    namespace Texts = Strings::Reviews;
    y += kSpacing + kTailLift;
    // The composer is a hole in the drawing: its rectangle is kept free at the height the caller
    // gives, and button, reply box and error stay empty, so they are neither painted nor hit.
    if (m_state.composing) {
        m_composer = QRect(0, y, width, composerHeight);
        y += composerHeight;
        return;
    }
    if (const auto& reply = m_review.reply) {
        const QFontMetricsF eyebrow(trackedEngraved(10, 1));
        const QFontMetricsF meta(metaFont());
        const QFontMetricsF link(linkFont());
        const double line = std::max({eyebrow.height(), meta.height(), link.height(), 12.0});
        const double inner = y + kBoxPadding;
        m_replyLine = outward(QRectF(kBoxPadding, inner, width - 2 * kBoxPadding, line));
        // The links are laid from the right edge inwards. At width 600 right starts at 588; a
        // remove link 70 wide takes 518 to 588, and with the gap of 4 the edit link ends at 514.
        // Without a remove link it ends at 588.
        double right = width - kBoxPadding;
        if (ReviewLimits::canDelete(m_store)) {
            // The title's width depends on the deleting state, so paint must draw the same words
            // that were measured here.
            const QString title =
                toQString(m_state.deleting ? Texts::deleting() : Texts::deleteReply());
            const double w = link.horizontalAdvance(title);
            m_remove =
                outward(QRectF(right - w, inner + (line - link.height()) / 2, w, link.height()));
            right -= w + 4;
        }
        const double editWidth = link.horizontalAdvance(toQString(Texts::editReply()));
        m_edit = outward(QRectF(right - editWidth, inner + (line - link.height()) / 2, editWidth,
                                link.height()));
        m_replyBody = std::make_unique<Text>(toQString(reply->body), bodyFont(), Palette::ink,
                                             width - 2 * kBoxPadding, kBodyLineSpacing);
        m_replyBody->at = QPointF(kBoxPadding, inner + line + 6);
        // Padding, the line, a gap of 6, the body, padding: a line of 16 and a body of 34 give 12
        // + 16 + 6 + 34 + 12 = 80.
        const double box = kBoxPadding + line + 6 + m_replyBody->height + kBoxPadding;
        m_replyBox = outward(QRectF(0, y, width, box));
        y += m_replyBox.height();
    } else {
        const QFontMetricsF metrics(buttonFont());
        // paint repeats these steps for the glyph and the word, so the two must change together: a
        // word 30 wide gives 12 + 13 + 6 + 30 + 12 = 73.
        const double w = 12 + kReplyGlyph + kGlyphGap +
                         metrics.horizontalAdvance(toQString(Texts::reply())) + 12;
        m_replyButton = outward(QRectF(0, y, w, metrics.height() + 8));
        y += m_replyButton.height();
    }
    if (m_state.error) {
        y += kSpacing;
        m_errorIcon = outward(QRectF(0, y, kErrorGlyph, kErrorGlyph));
        m_error = std::make_unique<Text>(toQString(*m_state.error), errorFont(), Palette::loss,
                                         width - kErrorGlyph - 6, 0);
        m_error->at = QPointF(kErrorGlyph + 6, y);
        y += static_cast<int>(std::ceil(std::max(kErrorGlyph, m_error->height)));
    }
}

// Takes the same steps as ReviewRow::meta; a change to the wording has to be made in both. Without
// a language or country the date stands alone, with no separator.
std::string ReviewRowDrawing::meta(const StoreReview& review, Store store,
                                   const ReviewsClock& clock)
{
    std::string place;
    if (store == Store::googlePlay) {
        if (const auto code = review.place()) place = Strings::Reviews::language(*code);
    } else if (review.country) {
        place = Strings::flag(*review.country) + " " + Strings::countryName(*review.country);
    }
    const std::string date = Strings::Reviews::date(review.date, clock.now, clock.calendar);
    return place.empty() ? date : place + " · " + date;
}

// Must follow the spacing of layHeader and layTail, or rows jump when their true height replaces
// the guess. It is given no row state, so an open composer or an error line is not counted.
int ReviewRowDrawing::estimate(const StoreReview& review, int width)
{
    // Measured once: the mean advance of a character and the height of a line of each text.
    static const QFontMetricsF body(bodyFont());
    static const QFontMetricsF title(titleFont());
    static const QFontMetricsF meta(metaFont());
    static const QFontMetricsF button(buttonFont());
    // Line breaks in the text add to the lines that wrapping makes: 300 bytes at a mean advance of
    // 7 are 2100, which in a room of 600 takes 4 lines; two breaks make it 6. Empty text takes
    // none.
    const auto lines = [](const std::string& text, const QFontMetricsF& metrics, double room) {
        if (text.empty()) return 0.0;
        const double breaks = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
        // Bytes for characters: a guess in any case, and no text is converted for it.
        const double advance = static_cast<double>(text.size()) * metrics.averageCharWidth();
        return breaks + std::max(1.0, std::ceil(advance / std::max(1.0, room)));
    };
    double height = 2 * kPadding;
    height += std::max(meta.height(),
                       lines(review.title, title, width - kStarsWidth - 120) * title.height());
    if (!review.body.empty())
        height += kSpacing + lines(review.body, body, width) * (body.height() + kBodyLineSpacing);
    height += kSpacing + meta.height() + kSpacing + kTailLift;
    if (review.reply) {
        height += 2 * kBoxPadding + meta.height() + 6 +
                  lines(review.reply->body, body, width - 2 * kBoxPadding) *
                      (body.height() + kBodyLineSpacing);
    } else {
        height += button.height() + 8;
    }
    return static_cast<int>(std::ceil(height));
}

QRect ReviewRowDrawing::partRect(ReviewPart part) const
{
    switch (part) {
    case ReviewPart::reply:
        return m_replyButton;
    case ReviewPart::edit:
        return m_edit;
    case ReviewPart::remove:
        return m_remove;
    }
    return {};
}

// A part that is disabled is found too; enabled tells whether it can be used.
std::optional<ReviewPart> ReviewRowDrawing::partAt(QPoint point) const
{
    for (const ReviewPart part : {ReviewPart::reply, ReviewPart::edit, ReviewPart::remove}) {
        const QRect rect = partRect(part);
        if (!rect.isEmpty() && rect.contains(point)) return part;
    }
    return std::nullopt;
}

bool ReviewRowDrawing::enabled(ReviewPart part) const
{
    if (partRect(part).isEmpty()) return false;
    // A deletion under way disables edit and remove; the reply button stays enabled whenever it
    // shows.
    return part == ReviewPart::reply || !m_state.deleting;
}

QStringList ReviewRowDrawing::texts() const
{
    namespace Texts = Strings::Reviews;
    QStringList texts;
    for (const Text* text : {m_title.get(), m_meta.get(), m_body.get(), m_author.get()})
        if (text != nullptr) texts.append(text->layout.text());
    if (!m_replyButton.isEmpty()) texts.append(toQString(Texts::reply()));
    // layTail fills the box only when the review has a reply, so m_review.reply may be read in
    // here without a test.
    if (!m_replyBox.isEmpty()) {
        texts.append(upperInLanguage(Texts::yourReply()));
        if (!m_replyDate.isEmpty()) texts.append(m_replyDate);
        if (m_review.reply->pending) texts.append(toQString(Texts::waitingForApple()));
        texts.append(toQString(Texts::editReply()));
        if (!m_remove.isEmpty())
            texts.append(toQString(m_state.deleting ? Texts::deleting() : Texts::deleteReply()));
        texts.append(m_replyBody->layout.text());
    }
    if (m_error) texts.append(m_error->layout.text());
    return texts;
}

void ReviewRowDrawing::paint(QPainter& painter, QPoint origin, const QWidget& view,
                             std::optional<ReviewPart> hovered, bool hairline) const
{
    namespace Texts = Strings::Reviews;
    // The painter belongs to the caller, so pen, font and hints are put back by restore at the
    // end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QPointF at(origin);
    if (hairline)
        painter.fillRect(QRectF(at.x(), at.y(), m_width, 1),
                         toned(Palette::rule, view, Hairline::kOpacity));

    for (int position = 1; position <= 5; ++position) {
        // Positions up to the rating are inked: a rating of 3 inks stars 1 to 3, and star 4 starts
        // 3 × 13 = 39 from the left.
        painter.setPen(resolve(position <= m_review.rating ? Palette::ink : Palette::hatch, view));
        Glyphs::draw(
            painter, Ph::star,
            at + QPointF(m_stars.left() + (position - 1) * (kStarSize + kStarGap), m_stars.top()),
            kStarSize, PhWeight::fill);
    }
    for (const Text* text : {m_title.get(), m_meta.get(), m_body.get(), m_author.get()})
        if (text != nullptr) text->draw(painter, at, view);

    if (!m_replyButton.isEmpty()) {
        const QRectF frame = QRectF(m_replyButton).translated(at);
        QPainterPath shape;
        shape.addRoundedRect(frame, kButtonRadius, kButtonRadius);
        painter.fillPath(shape, resolve(Palette::surface, view));
        const bool hover = hovered == ReviewPart::reply;
        QPainterPath edge;
        // Moved in by half of the 1 wide pen so that the stroke covers whole pixels inside the
        // frame; the radius shrinks by the same half.
        edge.addRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), kButtonRadius - 0.5,
                            kButtonRadius - 0.5);
        painter.strokePath(
            edge, QPen(hover ? toned(Palette::ink, view, 0.45) : resolve(Palette::rule, view), 1));
        painter.setPen(resolve(Palette::ink, view));
        Glyphs::draw(painter, Ph::arrowBendUpLeft,
                     QPointF(frame.left() + 12, frame.center().y() - kReplyGlyph / 2), kReplyGlyph,
                     PhWeight::bold);
        painter.setFont(buttonFont());
        painter.drawText(QRectF(frame.left() + 12 + kReplyGlyph + kGlyphGap, frame.top(),
                                frame.width(), frame.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, toQString(Texts::reply()));
    }

    if (!m_replyBox.isEmpty()) {
        const QRectF box = QRectF(m_replyBox).translated(at);
        QPainterPath shape;
        shape.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kBoxRadius, kBoxRadius);
        painter.fillPath(shape, resolve(Palette::paper, view));
        painter.strokePath(shape, QPen(resolve(Palette::rule, view), 1));

        const QRectF line = QRectF(m_replyLine).translated(at);
        double x = line.left();
        // Writes at x and moves x past the word, so the calls have to come in reading order. The
        // extra 1 of width keeps rounding from clipping the last letter.
        const auto word = [&](const QString& text, const QFont& font, const QColor& colour) {
            painter.setFont(font);
            painter.setPen(colour);
            const QFontMetricsF metrics(font);
            painter.drawText(
                QRectF(x, line.top(), metrics.horizontalAdvance(text) + 1, line.height()),
                Qt::AlignLeft | Qt::AlignVCenter, text);
            x += metrics.horizontalAdvance(text) + kSpacing;
        };
        word(upperInLanguage(Texts::yourReply()), trackedEngraved(10, 1),
             resolve(Palette::graphite, view));
        if (!m_replyDate.isEmpty()) word(m_replyDate, metaFont(), resolve(Palette::graphite, view));
        if (m_review.reply->pending) {
            painter.setPen(resolve(Palette::graphite, view));
            Glyphs::draw(painter, Ph::hourglassMedium, QPointF(x, line.center().y() - 6), 12,
                         PhWeight::regular);
            x += 12 + kSpacing;
            word(toQString(Texts::waitingForApple()), Typeface::system(11.5, QFont::Medium),
                 resolve(Palette::graphite, view));
        }
        // Words and underline are drawn apart, so the underline can have its own colour. Hovering
        // inks it while the link is enabled; a disabled link keeps the resting underline and fades
        // its words.
        const auto link = [&](ReviewPart part, const QString& title) {
            const QRectF rect = QRectF(partRect(part)).translated(at);
            const QFontMetricsF metrics(linkFont());
            painter.setFont(linkFont());
            painter.setPen(toned(Palette::ink, view, enabled(part) ? 1 : kLinkDisabledOpacity));
            painter.drawText(QPointF(rect.left(), rect.top() + metrics.ascent()), title);
            const bool inked = hovered == part && enabled(part);
            const double thickness = std::max(std::round(metrics.lineWidth()), 1.0);
            painter.fillRect(
                QRectF(rect.left(),
                       rect.top() + std::round(metrics.ascent() + metrics.underlinePos()),
                       rect.width(), thickness),
                inked ? resolve(Palette::ink, view)
                      : toned(Palette::graphite, view, kRestingUnderlineOpacity));
        };
        link(ReviewPart::edit, toQString(Texts::editReply()));
        if (!m_remove.isEmpty())
            link(ReviewPart::remove,
                 toQString(m_state.deleting ? Texts::deleting() : Texts::deleteReply()));
        m_replyBody->draw(painter, at, view);
    }

    if (m_error) {
        painter.setPen(resolve(Palette::loss, view));
        Glyphs::draw(painter, Ph::warningCircle, at + QPointF(m_errorIcon.topLeft()), kErrorGlyph,
                     PhWeight::fill);
        m_error->draw(painter, at, view);
    }
    painter.restore();
}

} // namespace tallisk
