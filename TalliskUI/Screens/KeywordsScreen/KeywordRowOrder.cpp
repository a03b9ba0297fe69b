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
std::optional<bool> compareText(const std::string& a, const std::string& b, bool ascending)
{
    const std::string left = composed(a);
    const std::string right = composed(b);
    if (left == right) return std::nullopt;
    return ascending ? left < right : right < left;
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
    switch (column) {
    case KeywordColumn::keyword:
        first = compareText(lowercased(a.keyword), lowercased(b.keyword), ascending);
        break;
    case KeywordColumn::country:
        first = compareText(Strings::countryName(a.country), Strings::countryName(b.country),
                            ascending);
        break;
    case KeywordColumn::position:
        first = compare(a.rank, b.rank, ascending);
        break;
    case KeywordColumn::change:
        first = compare(a.change, b.change, ascending);
        break;
    case KeywordColumn::best:
        first = compare(a.best, b.best, ascending);
        break;
    case KeywordColumn::popularity:
        first = compare(popularityKey(a), popularityKey(b), ascending);
        break;
    case KeywordColumn::difficulty:
        first = compare(difficultyKey(a), difficultyKey(b), ascending);
        break;
    }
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
    std::vector<KeywordRow> kept;
    for (const KeywordRow& row : rows) {
        if (country && row.country != *country) continue;
        if (notes != nullptr && !notes->matches(row.phraseID, choice.tag)) continue;
        if (!passes(choice.filter, row)) continue;
        if (!needle.empty() && !containsCharacters(lowercased(row.keyword), needle)) continue;
        kept.push_back(row);
    }
    std::stable_sort(kept.begin(), kept.end(), choice.sort);
    return kept;
}

} // namespace KeywordRowOrder

} // namespace tallisk
