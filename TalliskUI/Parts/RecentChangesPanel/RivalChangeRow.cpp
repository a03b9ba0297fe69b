/*
 * Builds the widgets of one change row and paints its old and new values as a single wrapped text
 * in two colours. The constructor assembles a head line, then asks detail() for the text: an empty
 * answer brings in a sentence chosen by the field, anything else goes to ChangeDetail with the
 * index where the new value begins. ChangeDetail measures and paints through the same wrap(), so
 * the height it asks of the layout and the lines it draws agree.
 */
#include "RecentChangesPanel/RivalChangeRow.h"

#include "Icons/AppIconView.h"
#include "RecentChangesPanel/ElidedLine.h"
#include "Measurement/RivalChanges.h"
#include "Seals/CountryChip.h"
#include "Strings/RivalChanges.h"
#include "Strings/TextHelpers.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace tallisk {

namespace {

// Five UTF-16 units: two spaces, the arrow, two spaces. detail() joins the values with it and the
// row's constructor counts it into the split.
constexpr auto kChangeArrow = u"  →  ";

// The old value and the arrow in graphite, the new value in ink, wrapped over at most three lines;
// a longer text ends the third line with an ellipsis. Plain text throughout.
class ChangeDetail final : public QWidget {
public:
    // `split` counts UTF-16 units up to the first character of the new value and must lie within
    // the text: "4.99", the arrow and "5.99" give 4 + 5 = 9 in a text of 13.
    ChangeDetail(QString text, qsizetype split, QWidget* parent)
        : QWidget(parent), m_text(std::move(text)), m_split(split)
    {
        setFont(Typeface::system(12.5));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // Must cap at the same count as paintEvent(): text that wraps to 5 lines gets the height
        // of 3, and wrap() sets the lines one lineSpacing() apart, the unit used here.
        QTextLayout layout(m_text, font());
        const auto lines = std::min<int>(wrap(layout, width), RivalChangeRow::kDetailLines);
        return static_cast<int>(std::ceil(lines * QFontMetricsF(font()).lineSpacing()));
    }
    // A long value asks for a reasonable line, not its whole length: it wraps instead.
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font());
        const double width = std::min(metrics.horizontalAdvance(m_text), kPreferredWidth);
        return {static_cast<int>(std::ceil(width)),
                static_cast<int>(std::ceil(metrics.lineSpacing()))};
    }
    QSize minimumSizeHint() const override
    {
        return {0, static_cast<int>(std::ceil(QFontMetricsF(font()).lineSpacing()))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor old = resolve(Palette::graphite, *this);
        const QColor now = resolve(Palette::ink, *this);
        QTextLayout layout(m_text, font());
        QTextCharFormat oldFormat;
        oldFormat.setForeground(old);
        QTextCharFormat newFormat;
        newFormat.setForeground(now);
        // Ranges are start and length, and together cover the whole text. They set a colour and no
        // font, so the lines break as they did in heightForWidth().
        layout.setFormats(
            {{0, static_cast<int>(m_split), oldFormat},
             {static_cast<int>(m_split), static_cast<int>(m_text.size() - m_split), newFormat}});
        const int count = wrap(layout, width());
        const QFontMetricsF metrics(font());
        for (int i = 0; i < std::min(count, RivalChangeRow::kDetailLines); ++i) {
            const QTextLine line = layout.lineAt(i);
            if (i + 1 < RivalChangeRow::kDetailLines || count <= RivalChangeRow::kDetailLines) {
                line.draw(&painter, QPointF(0, 0));
                continue;
            }
            // The last line shown, cut with an ellipsis, in the colours of its two parts.
            const qsizetype start = line.textStart();
            // Takes the text from here to its very end, not just this line's share, so that what
            // was left over brings the ellipsis.
            const QString rest = metrics.elidedText(m_text.mid(start), Qt::ElideRight, width());
            // How much of the cut line still belongs to the old value. With the split at 40, a
            // line starting at 30 has 10 graphite characters; one starting at 60 gives -20,
            // clamped to 0, and is all ink. The upper bound covers an old value that itself runs
            // past the cut.
            const qsizetype oldLength = std::clamp<qsizetype>(m_split - start, 0, rest.size());
            const double baseline = line.y() + metrics.ascent();
            painter.setPen(old);
            painter.drawText(QPointF(0, baseline), rest.left(oldLength));
            painter.setPen(now);
            painter.drawText(QPointF(metrics.horizontalAdvance(rest.left(oldLength)), baseline),
                             rest.mid(oldLength));
        }
    }

private:
    static constexpr double kPreferredWidth = 420;

    // Lays the text out at `width` and answers how many lines it takes.
    static int wrap(QTextLayout& layout, int width)
    {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        const double spacing = QFontMetricsF(layout.font()).lineSpacing();
        layout.beginLayout();
        double y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Each line needs its width before the next createLine(), which goes on where this one
            // ended. A width of 0 counts as 1.
            line.setLineWidth(std::max(1, width));
            line.setPosition(QPointF(0, y));
            y += spacing;
        }
        layout.endLayout();
        // The full count, beyond the three lines shown: paintEvent() needs it to tell whether text
        // was left over.
        return layout.lineCount();
    }

    QString m_text;
    qsizetype m_split;
};

ToneLabel* changeLine(const QString& text, Tone tone, const QFont& font, QWidget* parent)
{
    auto* label = new ToneLabel(text, tone, parent);
    label->setFont(font);
    label->setWordWrap(false);
    return label;
}

// Eight codes give five chips and "+3", whose tooltip is built from all eight; five or fewer give
// chips alone, and no codes an empty widget.
QWidget* changeCountries(const std::vector<std::string>& codes, QWidget* parent)
{
    auto* chips = new QWidget(parent);
    auto* row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const auto shown = std::min<std::size_t>(codes.size(), RivalChangeRow::kShownCountries);
    for (std::size_t i = 0; i < shown; ++i)
        row->addWidget(new CountryChip(toQString(codes[i]), chips), 0, Qt::AlignVCenter);
    if (codes.size() > shown) {
        auto* more = changeLine(QStringLiteral("+%1").arg(codes.size() - shown), Palette::graphite,
                                Typeface::system(11, QFont::Medium), chips);
        more->setToolTip(plainToolTip(toQString(Strings::RivalChanges::places(codes))));
        row->addWidget(more, 0, Qt::AlignVCenter);
    }
    return chips;
}

} // namespace

QString RivalChangeRow::detail(const RivalChange& change)
{
    // The constructor takes the empty text as its sign to show the sentence. For words the arrow
    // alone keeps the result non-empty, even between two empty values.
    if (RivalChanges::shown(change.field) != RivalChanges::Shown::words) return {};
    return toQString(Strings::RivalChanges::text(change.before, change.field)) +
           QString::fromUtf16(kChangeArrow) +
           toQString(Strings::RivalChanges::text(change.after, change.field));
}

RivalChangeRow::RivalChangeRow(RivalChange change, bool showsApp, const IconSource* icons,
                               QWidget* parent)
    : QWidget(parent), m_change(std::move(change))
{
    const TrackedApp& app = m_change.app;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);
    if (showsApp) {
        row->addWidget(new AppIconView(icons, app.store, app.storeID, toQString(app.displayName()),
                                       30, std::nullopt, this),
                       0, Qt::AlignTop);
    }
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    row->addLayout(column, 1);

    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    if (showsApp) {
        first->addWidget(new ElidedLine(toQString(app.displayName()), Palette::ink,
                                        Typeface::system(13.5, QFont::DemiBold), this),
                         0, Qt::AlignBottom);
    }
    const QString label = toQString(Strings::RivalChanges::label(m_change.field, app.store));
    first->addWidget(
        showsApp ? changeLine(label, Palette::graphite, Typeface::system(12.5), this)
                 : changeLine(label, Palette::ink, Typeface::system(12.5, QFont::DemiBold), this),
        0, Qt::AlignBottom);
    first->addWidget(changeCountries(m_change.countries, this), 0, Qt::AlignVCenter);
    // The stretch pushes the day to the right edge; the fixed gap after it remains when the
    // stretch has shrunk to nothing.
    first->addStretch(1);
    first->addSpacing(8);
    if (showsApp) {
        first->addWidget(changeLine(toQString(Strings::shortDay(m_change.day)), Palette::graphite,
                                    Typeface::numeral(13), this),
                         0, Qt::AlignBottom);
    }
    column->addLayout(first);

    const QString values = detail(m_change);
    if (values.isEmpty()) {
        auto* sentence = new ToneLabel(toQString(Strings::RivalChanges::without(m_change.field)),
                                       Palette::graphite, this);
        sentence->setFont(Typeface::system(12.5));
        sentence->setWordWrap(true);
        column->addWidget(sentence);
    } else {
        // Repeats the first two parts of detail() to find where the third begins; if the two fell
        // out of step, the colours would change at the wrong character.
        const auto split =
            toQString(Strings::RivalChanges::text(m_change.before, m_change.field)).size() +
            QString::fromUtf16(kChangeArrow).size();
        auto* text = new ChangeDetail(values, split, this);
        // The full text, since the painted one may end after three lines.
        text->setToolTip(plainToolTip(values));
        column->addWidget(text);
    }
}

} // namespace tallisk
