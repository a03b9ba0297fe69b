/*
 * Shows one listing field as a column: a header, the framed text, a bar for the share of the
 * character limit in use, and lines for words that were taken out or moved elsewhere. The
 * constructor counts the characters first, because the counter and the bar both read that count,
 * and then adds the parts from top to bottom. Text changed for display goes only to the text view
 * and its highlight search, while counting uses the original. The freeze toggle keeps no state
 * here: it asks the callbacks in the content and rebuilds its label after a click.
 */
#include "ProposerScreen/FieldBox.h"

#include "Glyphs/PhIcon.h"
#include "Layouts/BareLayout.h"
#include "ListingRules/ListingRules.h"
#include "Strings/Listing.h"
#include "Strings/Proposer.h"
#include "Text/UnicodeText.h"
#include "PanelRows/BaselineRow.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/SelectableText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Working/PointingHand.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <iterator>
#include <set>
#include <unordered_set>

namespace tallisk {

namespace {

constexpr double kFieldTextSize = 13.5;
constexpr double kFieldNoteSize = 12.5;
constexpr double kFieldLinesSize = 11.5;
constexpr double kFieldBoxRadius = 8;
constexpr double kFieldMarkOpacity = 0.12;
constexpr double kFieldTrackOpacity = 0.6;

// The share of the field's limit in use, as a capsule over a faint track.
class FieldFillBar final : public QWidget {
public:
    // Text over the limit gives a share above 1, which is clamped so the fill ends at the track's
    // edge. The overrun then shows only through the tone the caller picks.
    FieldFillBar(double share, Tone tone, QWidget* parent)
        : QWidget(parent), m_share(std::clamp(share, 0.0, 1.0)), m_tone(tone)
    {
        setFixedHeight(static_cast<int>(FieldBox::kBarHeight));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Half the height as corner radius turns both rectangles into capsules.
        const double radius = height() / 2.0;
        QColor track = resolve(Palette::rule, *this);
        track.setAlphaF(static_cast<float>(kFieldTrackOpacity));
        painter.setBrush(track);
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
        // An empty field shows the bare track.
        if (m_share <= 0) return;
        painter.setBrush(resolve(m_tone, *this));
        painter.drawRoundedRect(QRectF(0, 0, width() * m_share, height()), radius, radius);
    }

private:
    double m_share;
    Tone m_tone;
};

// The field's text on paper in a rounded frame with a hairline inside its edge.
class FieldTextFrame final : public QWidget {
public:
    // The content may arrive without a parent: adding it to this widget's layout makes the frame
    // its parent, and so its owner.
    FieldTextFrame(QWidget* content, QWidget* parent) : QWidget(parent)
    {
        auto* column = BareLayout::column(this, 0);
        column->setContentsMargins(12, 9, 12, 9);
        column->addWidget(content);
        setMinimumHeight(FieldBox::kMinimumBoxHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen one unit wide is centred on its path, so insetting by half a unit keeps the whole
        // hairline inside the widget. The radius drops by the same half to stay concentric with
        // the outer edge.
        const QRectF inside = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setBrush(resolve(Palette::paper, *this));
        painter.setPen(QPen(resolve(Palette::rule, *this), 1));
        painter.drawRoundedRect(inside, kFieldBoxRadius - 0.5, kFieldBoxRadius - 0.5);
    }
};

std::string joinedWords(const std::vector<std::string>& words)
{
    std::string joined;
    for (const std::string& word : words) {
        if (!joined.empty()) joined += ", ";
        joined += word;
    }
    return joined;
}

std::string movesText(const FieldBox::Moves& moves)
{
    switch (moves.to) {
    case ListingSlot::name:
        return Strings::Proposer::movesToName(moves.words);
    case ListingSlot::subtitle:
        return Strings::Proposer::movesToSubtitle(moves.words);
    case ListingSlot::keywords:
        return Strings::Proposer::movesToKeywords(moves.words);
    case ListingSlot::title:
        return Strings::Proposer::movesToTitle(moves.words);
    case ListingSlot::shortDescription:
        return Strings::Proposer::movesToShortDescription(moves.words);
    }
    // Reached only by a value outside the listed slots; the switch has no default, so compilers
    // can warn when a new slot is not handled.
    return {};
}

} // namespace

// Prepares keywords for wrapping: a zero-width space after each comma allows a line break there,
// and no-break spaces hold a phrase together. "photo editor,scan" can break before "scan" but not
// inside "photo editor". Other slots pass through unchanged, and missing text stays missing.
std::optional<std::string> FieldBox::shown(ListingSlot slot, const std::optional<std::string>& text)
{
    if (!text || slot != ListingSlot::keywords) return text;
    std::string out;
    bool first = true;
    for (const std::string_view item : ListingRules::keywordItems(*text)) {
        if (!first) out += ",\u200B";
        first = false;
        for (const char c : item) {
            if (c == ' ')
                out += "\u00A0";
            else
                out += c;
        }
    }
    return out;
}

// Finds the highlighted words in the text exactly as displayed, since the zero-width spaces added
// to keywords shift later positions. Words are lowercased before the lookup, so an entry in
// `highlight` has to be lower case to match.
std::vector<FieldBox::Range> FieldBox::lit(const QString& shown,
                                           const std::vector<std::string>& highlight)
{
    if (highlight.empty()) return {};
    const std::unordered_set<std::string> wanted(highlight.begin(), highlight.end());
    const std::string text = shown.toStdString();
    std::vector<Range> ranges;
    for (const std::string_view word : letterOrNumberRuns(text)) {
        if (!wanted.contains(lowercased(word))) continue;
        // The word is a view into `text`, so the pointer difference is its byte offset in UTF-8.
        // Ranges need UTF-16 units, hence the prefix is decoded and measured: in "Café app", "app"
        // starts at byte 6 but at unit 5.
        const auto offset = static_cast<qsizetype>(word.data() - text.data());
        ranges.push_back({static_cast<int>(QString::fromUtf8(text.data(), offset).size()),
                          static_cast<int>(toQString(word).size())});
    }
    return ranges;
}

// Words with no destination, in their original order. Together with `moves` this splits the
// removed words, so none is reported both as dropped and as moved.
std::vector<std::string> FieldBox::removedOnly(const std::vector<std::string>& removed,
                                               const std::map<std::string, ListingSlot>& movedTo)
{
    std::vector<std::string> words;
    std::copy_if(removed.begin(), removed.end(), std::back_inserter(words),
                 [&](const std::string& word) { return !movedTo.contains(word); });
    return words;
}

// Builds one line per destination, listing its words in the order of `removed`. With "scan", "pdf"
// and "fax" removed, and "scan" and "fax" mapped to the subtitle, the result is a single subtitle
// line, "scan, fax"; "pdf" is left to `removedOnly`.
std::vector<FieldBox::Moves> FieldBox::moves(const std::vector<std::string>& removed,
                                             const std::map<std::string, ListingSlot>& movedTo)
{
    // The set reduces many words with the same destination to one entry; the sort below then fixes
    // the line order by raw value.
    std::set<ListingSlot> fields;
    for (const auto& [word, slot] : movedTo)
        fields.insert(slot);
    std::vector<ListingSlot> ordered(fields.begin(), fields.end());
    std::sort(ordered.begin(), ordered.end(),
              [](ListingSlot a, ListingSlot b) { return rawValue(a) < rawValue(b); });
    std::vector<Moves> lines;
    for (const ListingSlot field : ordered) {
        std::vector<std::string> words;
        for (const std::string& word : removed) {
            const auto found = movedTo.find(word);
            if (found != movedTo.end() && found->second == field) words.push_back(word);
        }
        // A destination that no removed word points to says nothing.
        if (!words.empty()) lines.push_back({field, joinedWords(words)});
    }
    return lines;
}

FieldBox::FieldBox(Content content, QWidget* parent)
    : QWidget(parent), m_content(std::move(content))
{
    // Must come before `makeHeader`, which prints the count. It measures the original text, not
    // the display form with its added zero-width spaces.
    if (m_content.text) m_count = static_cast<std::int64_t>(characterCount(*m_content.text));
    auto* column = BareLayout::column(this, kSpacing);
    column->addWidget(makeHeader());
    column->addWidget(makeBox());
    if (m_content.text) {
        // Exactly at the limit still counts as fitting. With a limit of 30, 30 characters fill the
        // bar in the signal tone, and 33 give a share of 1.1, drawn as a full bar in the loss
        // tone.
        const bool over = m_count > limit();
        m_fillBar = new FieldFillBar(static_cast<double>(m_count) / limit(),
                                     over ? Palette::loss : Palette::signal, this);
        column->addWidget(m_fillBar);
    }
    const QFont small = Typeface::system(kFieldLinesSize);
    if (const auto words = removedOnly(m_content.removed, m_content.movedTo); !words.empty()) {
        m_removedLine =
            new WrappedText(std::vector<WrappedText::Run>{{toQString(Strings::Proposer::removed())},
                                                          {toQString(joinedWords(words)), false,
                                                           Palette::loss, true}},
                            small, Palette::graphite, 0, this);
        column->addWidget(m_removedLine);
    }
    for (const Moves& line : moves(m_content.removed, m_content.movedTo)) {
        auto* text = new WrappedText(toQString(movesText(line)), small, Palette::graphite, 0, this);
        m_movesLines.push_back(text);
        column->addWidget(text);
    }
}

int FieldBox::limit() const
{
    // The qualification is needed: a plain `limit` would find this member function and hide the
    // free one.
    return tallisk::limit(m_content.slot);
}

QWidget* FieldBox::makeHeader()
{
    auto* header = new BaselineRow(8, this);
    auto* name = new ToneLabel(toQString(Strings::Listing::label(m_content.slot)),
                               Palette::graphite, header);
    name->setFont(Typeface::system(12, QFont::Medium));
    header->addLabel(name);
    // A field without text gets no toggle, even when freeze callbacks are supplied.
    if (m_content.frozen && m_content.text) {
        auto* toggle = new PlainHandButton(header);
        m_toggle = toggle;
        // Has to run before the size and baseline are read below, because it creates the label
        // they are measured from.
        showFreeze();
        QObject::connect(toggle, &QAbstractButton::clicked, this, [this] {
            const Freeze& freeze = *m_content.frozen;
            // The state is read back after setting it, so the label shows what the callbacks
            // report, not what the click asked for.
            freeze.set(!freeze.get());
            showFreeze();
        });
        const int height = toggle->sizeHint().height();
        header->addFixed(toggle, BaselineRow::labelBaseline(m_toggleLabel->title(), height));
    }
    header->addSpacer(0);
    if (m_content.text) {
        const bool over = m_count > limit();
        m_counter = new ToneLabel(QString::number(m_count) + u'/' + QString::number(limit()),
                                  over ? Palette::loss : Palette::graphite, header);
        m_counter->setFont(Typeface::numeral(15));
        m_counter->setToolTip(
            plainToolTip(toQString(Strings::Proposer::characters(m_count, limit()))));
        header->addLabel(m_counter);
    }
    return header;
}

// Requires the freeze callbacks and an existing toggle. The cast holds because `makeHeader` stores
// a `PlainHandButton` there. Each call builds a new label, so `m_toggleLabel` is updated along
// with the button.
void FieldBox::showFreeze()
{
    auto* toggle = static_cast<PlainHandButton*>(m_toggle);
    const bool frozen = m_content.frozen->get();
    auto* label = new PhLabel(
        toQString(frozen ? Strings::Proposer::frozen() : Strings::Proposer::freeze()),
        frozen ? Ph::lock : Ph::lockOpen, 15, frozen ? PhWeight::fill : PhWeight::regular);
    label->title().setFont(Typeface::system(11, frozen ? QFont::DemiBold : QFont::Normal));
    setForegroundTone(*label, frozen ? Palette::signal : Palette::graphite);
    toggle->setLabel(label);
    m_toggleLabel = label;
    toggle->setToolTip(plainToolTip(
        toQString(frozen ? Strings::Proposer::frozenHelp() : Strings::Proposer::freezeHelp())));
}

QWidget* FieldBox::makeBox()
{
    QWidget* content = nullptr;
    // Only missing text leads to the note; an empty string is still text and gets an empty text
    // view.
    if (const auto text = shown(m_content.slot, m_content.text)) {
        const QString displayed = toQString(*text);
        std::vector<SelectableText::Mark> marks;
        for (const Range& range : lit(displayed, m_content.highlight))
            marks.push_back(
                {range.start, range.length, Palette::gain, Palette::gain, kFieldMarkOpacity});
        m_textView = new SelectableText(displayed, Typeface::system(kFieldTextSize), Palette::ink,
                                        std::move(marks));
        content = m_textView;
    } else {
        QFont italic = Typeface::system(kFieldNoteSize);
        italic.setItalic(true);
        m_unknown = new WrappedText(toQString(m_content.unknownNote), italic, Palette::graphite);
        content = m_unknown;
    }
    return new FieldTextFrame(content, this);
}

} // namespace tallisk
