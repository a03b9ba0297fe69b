#include "KeywordsScreen/KeywordRowOrder.h"

#include "Records/KeywordNotes.h"
#include "Strings/CountryOrder.h"
#include "Strings/TextHelpers.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <set>

namespace tallisk {

namespace {

// Which of two present-or-absent keys goes first: a present key before an absent one in either
// direction; none when they tie.
std::optional<bool> compare(const std::optional<std::int64_t>& a,
                            const std::optional<std::int64_t>& b, bool ascending)
{
    if (!a) return b ? std::optional<bool>(false) : std::nullopt;
    if (!b) return true;
    if (*a == *b) return std::nullopt;
    return ascending ? *a < *b : *b < *a;
}

// UTF-8 bytes compare as unsigned, so byte order is code-point order; UTF-16 units would put
// characters beyond U+FFFF before some below it.
std::optional<bool> compareComposed(const std::string& left, const std::string& right,
                                    bool ascending)
{
    if (left == right) return std::nullopt;
    return ascending ? left < right : right < left;
}

std::optional<bool> compareText(const std::string& a, const std::string& b, bool ascending)
{
    return compareComposed(composed(a), composed(b), ascending);
}

std::optional<std::int64_t> popularityKey(const KeywordRow& row)
{
    if (row.popularity) return row.popularity;
    if (row.estimate) return row.estimate->value;
    return std::nullopt;
}

std::optional<std::int64_t> difficultyKey(const KeywordRow& row)
{
    if (const auto difficulty = row.difficulty()) return *difficulty;
    return std::nullopt;
}

// The order of the columns holding figures; none when the two rows tie on the column.
std::optional<bool> compareFigures(const KeywordRow& a, const KeywordRow& b,
                                   const KeywordSort& sort)
{
    switch (sort.column) {
    case KeywordColumn::keyword:
    case KeywordColumn::country:
        break;
    case KeywordColumn::position:
        return compare(a.rank, b.rank, sort.ascending);
    case KeywordColumn::change:
        return compare(a.change, b.change, sort.ascending);
    case KeywordColumn::best:
        return compare(a.best, b.best, sort.ascending);
    case KeywordColumn::popularity:
        return compare(popularityKey(a), popularityKey(b), sort.ascending);
    case KeywordColumn::difficulty:
        return compare(difficultyKey(a), difficultyKey(b), sort.ascending);
    }
    return std::nullopt;
}

// One row's texts as the order compares them, worked out once per row rather than in each of a
// sort's n log n comparisons (lower-casing, country names and composition dominate otherwise).
struct SortKeys {
    const KeywordRow* row = nullptr;
    std::string column; // the keyword or country column's text; empty for the others
    std::string keyword;
    std::string country;
};

SortKeys keysOf(const KeywordRow& row, KeywordColumn column)
{
    SortKeys keys{&row, {}, composed(row.keyword), composed(row.country)};
    if (column == KeywordColumn::keyword) keys.column = composed(lowercased(row.keyword));
    if (column == KeywordColumn::country) keys.column = composed(Strings::countryName(row.country));
    return keys;
}

// The same order as KeywordSort's operator(), on keys worked out beforehand.
bool goesBefore(const SortKeys& a, const SortKeys& b, const KeywordSort& sort)
{
    std::optional<bool> first;
    if (sort.column == KeywordColumn::keyword || sort.column == KeywordColumn::country)
        first = compareComposed(a.column, b.column, sort.ascending);
    else
        first = compareFigures(*a.row, *b.row, sort);
    if (first) return *first;
    if (const auto byKeyword = compareComposed(a.keyword, b.keyword, true)) return *byKeyword;
    return compareComposed(a.country, b.country, true).value_or(false);
}

} // namespace

KeywordSort KeywordSort::choosing(KeywordColumn chosen) const
{
    if (chosen == column) return {column, !ascending};
    const bool largestFirst =
        chosen == KeywordColumn::change || chosen == KeywordColumn::popularity;
    return {chosen, !largestFirst};
}

bool KeywordSort::operator()(const KeywordRow& a, const KeywordRow& b) const
{
    std::optional<bool> first;
    if (column == KeywordColumn::keyword)
        first = compareText(lowercased(a.keyword), lowercased(b.keyword), ascending);
    else if (column == KeywordColumn::country)
        first = compareText(Strings::countryName(a.country), Strings::countryName(b.country),
                            ascending);
    else
        first = compareFigures(a, b, *this);
    if (first) return *first;
    // The tie-break reads the same whichever way the column runs.
    if (const auto byKeyword = compareText(a.keyword, b.keyword, true)) return *byKeyword;
    return compareText(a.country, b.country, true).value_or(false);
}

namespace KeywordRowOrder {

std::vector<std::string> countries(const std::vector<KeywordRow>& rows)
{
    std::vector<std::string> codes;
    std::set<std::string> seen;
    for (const KeywordRow& row : rows) {
        if (seen.insert(row.country).second) codes.push_back(row.country);
    }
    return sortedCountries(std::move(codes));
}

bool passes(const KeywordFilter& filter, const KeywordRow& row)
{
    if (const auto* band = std::get_if<RankSegment>(&filter.choice))
        return RankSegments::holds(*band, row.rank);
    switch (std::get<KeywordFilter::Wide>(filter.choice)) {
    case KeywordFilter::Wide::all:
        return true;
    case KeywordFilter::Wide::topTen:
        return row.rank && *row.rank <= 10;
    case KeywordFilter::Wide::ranked:
        return row.rank.has_value();
    case KeywordFilter::Wide::notRanked:
        return !row.rank;
    }
    return true;
}

std::vector<KeywordRow> shown(const std::vector<KeywordRow>& rows, const KeywordRowsChoice& choice,
                              const KeywordNotes* notes)
{
    const std::string needle = lowercased(trimmedBlanksAndTabs(choice.query));
    std::optional<std::string> country;
    if (choice.country) {
        const std::vector<std::string> present = countries(rows);
        if (std::find(present.begin(), present.end(), *choice.country) != present.end())
            country = choice.country;
    }
    std::vector<const KeywordRow*> kept;
    for (const KeywordRow& row : rows) {
        if (country && row.country != *country) continue;
        if (notes != nullptr && !notes->matches(row.phraseID, choice.tag)) continue;
        if (!passes(choice.filter, row)) continue;
        if (!needle.empty() && !containsCharacters(lowercased(row.keyword), needle)) continue;
        kept.push_back(&row);
    }
    std::vector<SortKeys> keyed;
    keyed.reserve(kept.size());
    for (const KeywordRow* row : kept)
        keyed.push_back(keysOf(*row, choice.sort.column));
    std::stable_sort(keyed.begin(), keyed.end(), [&](const SortKeys& a, const SortKeys& b) {
        return goesBefore(a, b, choice.sort);
    });
    std::vector<KeywordRow> ordered;
    ordered.reserve(keyed.size());
    for (const SortKeys& keys : keyed)
        ordered.push_back(*keys.row);
    return ordered;
}

} // namespace KeywordRowOrder

} // namespace tallisk
