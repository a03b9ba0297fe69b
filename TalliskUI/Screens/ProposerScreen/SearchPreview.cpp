/*
 * Measures listing lines in the system font and cuts them to the width a store's result row gives
 * them. A listing goes into row(), which takes the store's first two slots and its row width and
 * passes each line through fit(); the Row that comes back carries the cut flags note() words its
 * sentence from. Nothing is kept between calls, so each result depends only on its arguments and
 * the fonts.
 */
#include "ProposerScreen/SearchPreview.h"

#include "Strings/Plan.h"
#include "Strings/TextHelpers.h"
#include "Text/UnicodeText.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"

#include <QTextLayout>

namespace tallisk::SearchPreview {

namespace {

// These follow from the 390-point phone in SearchResultRow: 390 less 16 + 64 + 12 before the text
// and 12 + 72 + 16 after it leaves 198. Change them together with that layout.
constexpr double kAppStoreRowWidth = 198;
constexpr double kPlayRowWidth = 282;

std::string candidate(const std::vector<std::string_view>& characters, std::size_t count)
{
    std::string start;
    for (std::size_t i = 0; i < count; ++i)
        start += characters[i];
    return std::string(trimmedBlanksAndTabs(start)) + "\u2026";
}

} // namespace

QFont font(const Face& face)
{
    return Typeface::system(face.size, face.bold ? QFont::DemiBold : QFont::Normal);
}

double width(const std::string& text, const Face& face)
{
    QTextLayout layout(toQString(text), font(face));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    double measured = 0;
    if (line.isValid()) {
        // A line this wide never limits the text, so the natural width is the text's own.
        line.setLineWidth(1e9);
        measured = line.naturalTextWidth();
    }
    layout.endLayout();
    return measured;
}

Fit fit(const std::string& text, const Face& face, double width)
{
    const std::string trimmed(trimmedWhitespace(text));
    if (SearchPreview::width(trimmed, face) <= width) return {trimmed, false};
    // Candidates grow wider with more characters: the longest that fits is found by halving.
    const std::vector<std::string_view> all = characters(trimmed);
    std::size_t low = 0;
    std::size_t high = all.size();
    while (low < high) {
        // Rounding up makes every pass shrink the range: with low 0 and high 1, mid is 1, while
        // rounding down would give 0 and loop forever.
        const std::size_t mid = (low + high + 1) / 2;
        if (SearchPreview::width(candidate(all, mid), face) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    // When not even one character fits, low stays 0 and the result is "…" alone, however narrow
    // the row.
    return {candidate(all, low), true};
}

double rowWidth(Store store)
{
    return store == Store::googlePlay ? kPlayRowWidth : kAppStoreRowWidth;
}

Row row(const ListingText& text)
{
    const std::vector<ListingSlot> lines = slots(text.store);
    const double wide = rowWidth(text.store);
    return Row{text.store, fit(std::string(text[lines[0]]), kFirstLine, wide),
               fit(std::string(text[lines[1]]), kSecondLine, wide)};
}

std::string Row::note() const
{
    const bool play = store == Store::googlePlay;
    const std::string firstName(play ? Strings::Plan::cutTitle() : Strings::Plan::cutName());
    const std::string secondName(play ? Strings::Plan::cutShortDescription()
                                      : Strings::Plan::cutSubtitle());
    // Both cuts are tested first, as either single test below would also match and name only one
    // line.
    if (first.cut && second.cut) return Strings::Plan::cut(Strings::list({firstName, secondName}));
    if (first.cut) return Strings::Plan::cut(firstName);
    if (second.cut) return Strings::Plan::cut(secondName);
    return std::string(Strings::Plan::fitsWhole(store));
}

} // namespace tallisk::SearchPreview
