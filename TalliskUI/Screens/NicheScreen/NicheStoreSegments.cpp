/*
 * Draws a store switch whose Google Play half opens a note in a popover card and switches nothing.
 * Two frames are built up front, one with store names and one with logos alone; they lie at the
 * same place, and resizeEvent shows the one that fits the width. The segments measure and paint
 * themselves from one list of pieces, and an overlay above them rounds the corners. A click in
 * either frame reaches toggleReason, which closes an open card or builds a new one. The note's
 * button closes the card before the page's callback runs.
 */
#include "NicheScreen/NicheStoreSegments.h"

#include "Controls/OutlineButton.h"
#include "Glyphs/Ph.h"
#include "Layouts/BareLayout.h"
#include "Rows/PopoverCard.h"
#include "Theme/Discard.h"
#include "Theme/PopoverPlacement.h"
#include "Strings/NicheScreen.h"
#include "Strings/Sidebar.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <cmath>

namespace tallisk {

namespace {

constexpr double kSegmentRadius = 8;
constexpr int kSegmentPadding = 10;
constexpr int kSegmentSpacing = 5;
constexpr double kLogo = 13;
constexpr double kInfo = 11;
const QString kAppStore = QStringLiteral("App Store");
const QString kGooglePlay = QStringLiteral("Google Play");

// One segment's content, a row of glyphs and maybe a name, laid out left to right in one colour.
struct SegmentContent {
    struct Piece {
        std::optional<Ph> glyph;
        double size = 0;
        PhWeight weight = PhWeight::regular;
        QString text;
    };
    std::vector<Piece> pieces;
    QFont font;

    // Adds the padding on both sides, the pieces, and a gap between neighbours. A logo alone gives
    // 20 + 13 = 33; a logo and the info glyph give 20 + 13 + 5 + 11 = 49. The sum is rounded up
    // because the segments cast it to int, which would otherwise cut off a fraction of the
    // content.
    double width(const QFontMetricsF& metrics) const
    {
        double total = 2 * kSegmentPadding;
        for (std::size_t at = 0; at < pieces.size(); ++at) {
            if (at > 0) total += kSegmentSpacing;
            total +=
                pieces[at].glyph ? pieces[at].size : metrics.horizontalAdvance(pieces[at].text);
        }
        return std::ceil(total);
    }

    // Walks the pieces with the same padding, gaps and advances as width. A change to one must be
    // made in the other, or the content no longer fits the segment sized for it.
    void draw(QPainter& painter, const QRectF& frame, const QColor& colour) const
    {
        painter.setFont(font);
        painter.setPen(colour);
        const QFontMetricsF metrics(font);
        double x = frame.left() + kSegmentPadding;
        for (std::size_t at = 0; at < pieces.size(); ++at) {
            if (at > 0) x += kSegmentSpacing;
            const Piece& piece = pieces[at];
            if (piece.glyph) {
                // Glyphs are centred by hand: in a frame 28 high the centre is 14, so a glyph of
                // 13 starts at 7.5.
                Glyphs::draw(painter, *piece.glyph, QPointF(x, frame.center().y() - piece.size / 2),
                             piece.size, piece.weight);
                x += piece.size;
            } else {
                const double advance = metrics.horizontalAdvance(piece.text);
                // The spare pixel keeps rounding from clipping the last letter. The step to the
                // next piece uses the bare advance, so the total still agrees with width.
                painter.drawText(QRectF(x, frame.top(), advance + 1, frame.height()),
                                 Qt::AlignLeft | Qt::AlignVCenter, piece.text);
                x += advance;
            }
        }
    }
};

// The App Store segment: chosen, in paper on ink, deaf to clicks.
class AppStoreSegment final : public QWidget {
public:
    AppStoreSegment(bool names, QWidget* parent) : QWidget(parent)
    {
        m_content.font = Typeface::system(12, QFont::DemiBold);
        m_content.pieces.push_back({Ph::appStoreLogo, kLogo, PhWeight::bold, {}});
        if (names) m_content.pieces.push_back({std::nullopt, 0, PhWeight::regular, kAppStore});
        // The size is settled once, from the finished font and pieces. A piece added after this
        // would be drawn past the edge.
        setFixedSize(int(m_content.width(QFontMetricsF(m_content.font))),
                     NicheStoreSegments::kHeight);
        setToolTip(plainToolTip(kAppStore));
        setAccessibleName(kAppStore);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The fill is square. SegmentsBorder, lying above, covers the corners that stick out of
        // the rounded frame.
        painter.fillRect(rect(), resolve(Palette::ink, *this));
        m_content.draw(painter, QRectF(rect()), resolve(Palette::paper, *this));
    }

private:
    SegmentContent m_content;
};

// The Google Play segment: a button in graphite at 60 %, 90 % under the pointer.
class GooglePlaySegment final : public ButtonBase {
public:
    GooglePlaySegment(bool names, QWidget* parent) : ButtonBase(parent, Hover::instant)
    {
        m_content.font = Typeface::system(12);
        m_content.pieces.push_back({Ph::googlePlayLogo, kLogo, PhWeight::regular, {}});
        if (names) m_content.pieces.push_back({std::nullopt, 0, PhWeight::regular, kGooglePlay});
        m_content.pieces.push_back({Ph::info, kInfo, PhWeight::bold, {}});
        setFixedSize(int(m_content.width(QFontMetricsF(m_content.font))),
                     NicheStoreSegments::kHeight);
        setToolTip(plainToolTip(toQString(Strings::NicheScreen::googlePlayReason())));
        setAccessibleName(kGooglePlay);
        setAccessibleDescription(toQString(Strings::NicheScreen::googlePlayUnavailable()) +
                                 QStringLiteral(". ") +
                                 toQString(Strings::NicheScreen::googlePlayReason()));
    }

    // setFixedSize has already resized the widget, so this is the size measured from the content
    // and not the button base's own hint.
    QSize sizeHint() const override { return size(); }
    double contentOpacity() const { return hovering() ? 0.9 : 0.6; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // No background is painted here, so the frame's surface shows behind the faded content.
        m_content.draw(painter, QRectF(rect()),
                       faded(resolve(Palette::graphite, *this), contentOpacity()));
    }

private:
    SegmentContent m_content;
};

// The two segments side by side, clipped to one rounded frame with a rule border.
class SegmentsFrame final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), kSegmentRadius, kSegmentRadius);
        painter.fillPath(shape, resolve(Palette::surface, *this));
    }
};

// Rounds the frame's corners over its children and draws the border on top of them.
class SegmentsBorder final : public QWidget {
public:
    explicit SegmentsBorder(QWidget* parent) : QWidget(parent)
    {
        // The overlay covers the whole frame. Without this it would take the clicks and the
        // hovering meant for the Google Play button beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The paper outside the rounded corners hides the ink segment's square corners.
        QPainterPath outside;
        outside.addRect(QRectF(rect()));
        QPainterPath inside;
        inside.addRoundedRect(QRectF(rect()), kSegmentRadius, kSegmentRadius);
        painter.fillPath(outside.subtracted(inside), resolve(Palette::surface, *this));
        QPainterPath edge;
        // A pen 1 wide is centred on its path, so the path moves in by half a pixel and the line
        // covers 0 to 1 from the edge instead of losing its outer half. The radius shrinks by the
        // same half, from 8 to 7.5, to stay parallel to the frame's curve.
        edge.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kSegmentRadius - 0.5,
                            kSegmentRadius - 0.5);
        painter.strokePath(edge, QPen(resolve(Palette::rule, *this), 1));
    }
};

} // namespace

NicheGooglePlayNote::NicheGooglePlayNote(std::function<void()> findKeywords, QWidget* parent)
    : QWidget(parent), m_find(new OutlineButton(toQString(Strings::Sidebar::findKeywords()), true))
{
    auto* column = BareLayout::column(this, 12);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(new WrappedText(toQString(Strings::NicheScreen::googlePlayReason()),
                                      Typeface::system(12.5), Palette::ink));
    // The button was made without a parent; the layout hands it to the note here, which then owns
    // it.
    column->addWidget(m_find, 0, Qt::AlignLeft);
    // The text gets kWidth, 290, and the two side margins of 16 bring the note to 322.
    setFixedWidth(kWidth + 32);
    connect(m_find, &QAbstractButton::clicked, this, [findKeywords = std::move(findKeywords)] {
        // An empty callback is allowed and makes the press do nothing.
        if (findKeywords) findKeywords();
    });
}

// makeSegments runs inside the initialiser list and stores the buttons in m_namedPlay and
// m_barePlay. This relies on the header declaring those two before m_named and m_bare: declared
// after them, their null defaults would overwrite the stored pointers.
NicheStoreSegments::NicheStoreSegments(std::function<void()> findKeywords, QWidget* parent)
    : QWidget(parent), m_findKeywords(std::move(findKeywords)), m_named(makeSegments(true)),
      m_bare(makeSegments(false))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
    setAccessibleName(toQString(Strings::NicheScreen::store()));
    // The named form stands until resizeEvent has a width to judge by.
    m_bare->hide();
}

NicheStoreSegments::~NicheStoreSegments()
{
    // This runs while the members still stand, so the card and the note go before the callback
    // they reach through this object. The pointer is null if the card is already destroyed, and
    // deleting null does nothing.
    delete m_popover;
}

QWidget* NicheStoreSegments::makeSegments(bool names)
{
    auto* frame = new SegmentsFrame(this);
    auto* row = BareLayout::row(frame, 0);
    row->addWidget(new AppStoreSegment(names, frame));
    auto* googlePlay = new GooglePlaySegment(names, frame);
    (names ? m_namedPlay : m_barePlay) = googlePlay;
    row->addWidget(googlePlay);
    connect(googlePlay, &QAbstractButton::clicked, this, [this] { toggleReason(); });
    // The frame's size must be fixed before the border is made: the border is outside the layout
    // and copies its geometry from the frame only this once.
    frame->setFixedSize(frame->sizeHint());
    auto* border = new SegmentsBorder(frame);
    border->setGeometry(frame->rect());
    border->raise();
    return frame;
}

bool NicheStoreSegments::showsNames() const
{
    // isHidden is asked and not isVisible, which is also false while a parent is unshown and would
    // report the bare form before the page appears.
    return !m_named->isHidden();
}

ButtonBase& NicheStoreSegments::googlePlay() const
{
    return showsNames() ? *m_namedPlay : *m_barePlay;
}

void NicheStoreSegments::toggleReason()
{
    if (reasonOpen()) {
        m_popover->close();
        return;
    }
    // A card that was closed may still exist, so it is dropped before the new one takes its place
    // in m_popover.
    discard(m_popover);
    auto* popover = new PopoverCard(*this);
    m_popover = popover;
    m_note = new NicheGooglePlayNote(
        [this] {
            // The note closes before the page leaves for keyword finding.
            if (m_popover) m_popover->close();
            if (m_findKeywords) m_findKeywords();
        },
        popover);
    BareLayout::column(popover, 0)->addWidget(m_note);
    // The placement is worked out from the card's size, so the size must be final first.
    popover->adjustSize();
    popover->move(PopoverPlacement::place(*this, popover->size(), PopoverPlacement::Side::below));
    popover->show();
}

bool NicheStoreSegments::reasonOpen() const
{
    // Visibility counts, not mere existence: a card closed in some other way reads as closed, and
    // the next click opens a new one.
    return m_popover != nullptr && m_popover->isVisible();
}

NicheGooglePlayNote* NicheStoreSegments::note() const
{
    // The note can still exist after its card has closed, so the open state decides.
    return reasonOpen() ? m_note.data() : nullptr;
}

QSize NicheStoreSegments::sizeHint() const
{
    return m_named->size();
}

QSize NicheStoreSegments::minimumSizeHint() const
{
    // Together with sizeHint this gives a layout its range: it may squeeze the field from the
    // named frame down to the bare one, and no further.
    return m_bare->size();
}

void NicheStoreSegments::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A width exactly equal to the named frame's is enough for the names. The frames keep their
    // fixed sizes; only which one is visible changes.
    const bool names = width() >= m_named->width();
    m_named->setVisible(names);
    m_bare->setVisible(!names);
}

} // namespace tallisk
