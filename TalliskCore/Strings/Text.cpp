/*
 * Fills the catalogue's patterns in one pass from left to right; a counted text first picks its
 * form, then writes its count with digits and takes the same pass.
 */
#include "Strings/Text.h"

#include <charconv>

namespace tallisk::Strings {

std::string digits(std::int64_t number)
{
    // The longest value, the lowest 64-bit integer, takes 20 characters, so the conversion fits.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    return std::string(buffer, end);
}

std::string Counted::operator()(std::int64_t count) const
{
    const std::string written = digits(count);
    return fill(form(count)(), {{"n", written}});
}

std::string fill(std::string_view pattern, std::initializer_list<Piece> pieces)
{
    std::string result;
    result.reserve(pattern.size() + 16);
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t open = pattern.find('{', at);
        if (open == std::string_view::npos) break;
        const std::size_t close = pattern.find('}', open + 1);
        if (close == std::string_view::npos) break;
        const std::string_view name = pattern.substr(open + 1, close - open - 1);
        const Piece* piece = nullptr;
        for (const Piece& candidate : pieces) {
            if (candidate.first == name) piece = &candidate;
        }
        result.append(pattern.substr(at, open - at));
        if (piece) {
            // The value goes straight to the result and the search resumes after the closing
            // brace, so braces within a value are not filled in turn.
            result.append(piece->second);
            at = close + 1;
        } else {
            // Only the opening brace is passed over, so a known name after it is still found: with
            // n as 5, "{a{n}" gives "{a5".
            result.push_back('{');
            at = open + 1;
        }
    }
    result.append(pattern.substr(at));
    return result;
}

} // namespace tallisk::Strings
