/*
 * Lays out a store listing as rows of label, text and length count, with the tracked keywords
 * marked inside the text and the absent ones listed last. The constructor builds everything once.
 * For each line it calls lit, which searches a lower-cased copy by byte, turns the hits into
 * character indices and returns UTF-16 runs for SelectableText. The character index is what ties
 * the copy to the shown text, so lit gives up when the two counts differ.
 */
#include "MarketScreen/FichePanel.h"

#include "Instruments/Eyebrow.h"
#include "Strings/Fiche.h"
#include "Strings/Proposer.h"
#include "Strings/TextHelpers.h"
#include "Text/UnicodeText.h"
#include "Layouts/BareLayout.h"
#include "PanelRows/BaselineRow.h"
#include "Theme/Hairline.h"
#include "Theme/Palette.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/QtText.h"
#include "Theme/SelectableText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace tallisk {

namespace {

constexpr int kLabelWidth = 150;
constexpr int kFicheCellSpacing = 16;
constexpr int kLinePadding = 10;
// The missing keywords wrap between keywords only: no-break spaces hold each keyword whole and
// its separator after it, so a line never starts with a dot.
const QString kWordSeparator = QStringLiteral("\u00A0\u00A0\u00B7  ");

// Judges by the character's first scalar, so a letter followed by combining accents still counts
// as a letter; an empty character gives false.
bool isLetterOrDigit(std::string_view character)
{
    const std::u32string scalars = tallisk::scalars(character);
    return !scalars.empty() && QChar::isLetterOrNumber(scalars.front());
}

// Kana, the common ideographs and Hangul syllables: words written without spaces between them.
bool isUnspacedScript(std::string_view token)
{
    // One scalar in range is enough, so a token mixing Latin letters with kana is also searched
    // without word boundaries.
    for (const char32_t scalar : scalars(token)) {
        if ((scalar >= 0x3040 && scalar <= 0x9FFF) || (scalar >= 0xAC00 && scalar <= 0xD7AF))
            return true;
    }
    return false;
}

// Where each character starts in `text`, and the text's end.
std::vector<std::size_t> characterStarts(const std::string& text)
{
    // A text of n characters gives n + 1 entries, so entry i + 1 closes character i: "né", with é
    // as one two-byte scalar, gives 0, 1, 3. The subtraction needs views that point into text
    // itself.
    std::vector<std::size_t> starts;
    for (const std::string_view character : characters(text))
        starts.push_back(static_cast<std::size_t>(character.data() - text.data()));
    starts.push_back(text.size());
    return starts;
}

ToneLabel* labelCell(std::string_view text, QWidget* parent)
{
    ToneLabel* label = makeEyebrow(text, parent);
    label->setFixedWidth(kLabelWidth);
    return label;
}

} // namespace

// For "Été calme" and the word "calme", with é as one scalar, the match covers bytes 6 to 11 of
// the lower case, which are characters 4 to 9, and comes back as start 4, length 5.
std::vector<FichePanel::Mark> FichePanel::lit(const std::string& text,
                                              const std::vector<std::string>& words)
{
    const std::string lowered = lowercased(text);
    const std::vector<std::size_t> starts = characterStarts(text);
    const std::vector<std::size_t> loweredStarts = characterStarts(lowered);
    // Offsets found in the lower case only hold in the text while both have as many characters.
    if (starts.size() != loweredStarts.size()) return {};

    // A set, so a run shared by several keywords, such as "sleep" in "sleep sounds" and "deep
    // sleep", is searched and marked once.
    std::set<std::string> tokens;
    for (const auto& word : words) {
        const std::string loweredWord = lowercased(word);
        for (const std::string_view run : alphanumericWords(loweredWord))
            tokens.emplace(run);
    }
    // UTF-16 offsets of the text's characters, for the marks.
    std::vector<int> utf16(starts.size(), 0);
    // Each entry adds the UTF-16 size of the character before it; a single-scalar emoji adds 2, so
    // later marks start one unit further than their character index.
    for (std::size_t i = 1; i < starts.size(); ++i) {
        utf16[i] =
            utf16[i - 1] +
            static_cast<int>(QString::fromUtf8(text.data() + starts[i - 1],
                                               static_cast<qsizetype>(starts[i] - starts[i - 1]))
                                 .size());
    }
    // Gives the character index for a byte offset, or nullopt when the byte falls inside a
    // character. The end of the text is a valid answer too, as the index one past the last
    // character.
    auto characterAt = [&](std::size_t byte) -> std::optional<std::size_t> {
        const auto found = std::lower_bound(loweredStarts.begin(), loweredStarts.end(), byte);
        if (found == loweredStarts.end() || *found != byte) return std::nullopt;
        return static_cast<std::size_t>(found - loweredStarts.begin());
    };
    auto characterText = [&](std::size_t index) {
        return std::string_view(lowered).substr(loweredStarts[index],
                                                loweredStarts[index + 1] - loweredStarts[index]);
    };

    std::vector<Mark> marks;
    for (const auto& token : tokens) {
        const bool anywhere = isUnspacedScript(token);
        std::size_t from = 0;
        while (from <= lowered.size()) {
            const std::size_t found = lowered.find(token, from);
            if (found == std::string::npos) break;
            const std::size_t end = found + token.size();
            // Advanced before the checks, since each continue below would otherwise find the same
            // match for ever.
            from = end;
            // Only whole characters are marked: a letter is never split from its accent.
            const auto first = characterAt(found);
            const auto last = characterAt(end);
            if (!first || !last) continue;
            if (!anywhere) {
                // The characters just outside the match decide: "calm" is rejected in "calmly"
                // because "l" follows. At either end of the text there is no neighbour to read, so
                // the bounds tests come first.
                const bool before = *first > 0 && isLetterOrDigit(characterText(*first - 1));
                const bool after =
                    *last + 1 < loweredStarts.size() && isLetterOrDigit(characterText(*last));
                if (before || after) continue;
            }
            marks.push_back({utf16[*first], utf16[*last] - utf16[*first]});
        }
    }
    // Matches were gathered token by token, in the set's order: in "Sleep calm", "calm" at 6 is
    // pushed before "sleep" at 0.
    std::sort(marks.begin(), marks.end(),
              [](const Mark& a, const Mark& b) { return a.start < b.start; });
    return marks;
}

FichePanel::FichePanel(ListingFiche fiche, std::vector<std::string> words, QWidget* parent)
    : QWidget(parent)
{
    auto* column = BareLayout::column(this, 0);
    column->addWidget(
        new PanelTitle(toQString(Strings::Fiche::title()),
                       toQString(Strings::Fiche::readOn(Strings::shortDay(fiche.day))), this));

    for (const auto& line : fiche.lines) {
        auto* row = new BaselineRow(kFicheCellSpacing, this);
        row->setMargins(QMargins(0, kLinePadding, 0, kLinePadding));
        row->addLabel(labelCell(line.label, row));

        // The marked runs on the signal wash, as plain text the user can select.
        std::vector<SelectableText::Mark> marks;
        // The offsets hold only for the QString of this same line.text, so the text given to
        // SelectableText must stay unaltered.
        for (const Mark& mark : lit(line.text, words))
            marks.push_back({mark.start, mark.length, Palette::signal, Palette::signalWash, 1});
        auto* text = new SelectableText(toQString(line.text), Typeface::system(14), Palette::ink,
                                        std::move(marks), row);
        row->addFilling(text, [text] { return text->firstBaseline(); });

        const auto length = static_cast<std::int64_t>(characterCount(line.text));
        // A text exactly at its limit is not over: 30/30 stays graphite, 31/30 takes the loss
        // colour.
        const bool over = length > line.limit;
        auto* count =
            new ToneLabel(QString::number(length) + QLatin1Char('/') + QString::number(line.limit),
                          over ? Palette::loss : Palette::graphite, row);
        count->setFont(Typeface::numeral(16));
        count->setToolTip(
            plainToolTip(toQString(over ? Strings::Fiche::over(line.limit)
                                        : Strings::Proposer::characters(length, line.limit))));
        row->addLabel(count);
        if (!m_lines.empty()) Hairline::over(*row);
        m_counts.push_back(count);
        m_lines.push_back(row);
        column->addWidget(row);
    }

    // Without absent keywords no row is built and m_missing stays null, so callers of missingWords
    // must check.
    if (!fiche.absent.empty()) {
        auto* row = new BaselineRow(kFicheCellSpacing, this);
        row->setMargins(QMargins(0, kLinePadding, 0, kLinePadding));
        ToneLabel* label = labelCell(Strings::Fiche::missing(), row);
        label->setToolTip(plainToolTip(toQString(Strings::Fiche::missingHelp())));
        row->addLabel(label);
        QStringList absent;
        for (const auto& phrase : fiche.absent)
            absent << toQString(phrase).replace(QLatin1Char(' '), QChar(0x00A0));
        m_missing = new WrappedText(absent.join(kWordSeparator), Typeface::system(13),
                                    Palette::amberInk, 0, row);
        row->addText(m_missing, true);
        column->addWidget(row);
    }
}

} // namespace tallisk
