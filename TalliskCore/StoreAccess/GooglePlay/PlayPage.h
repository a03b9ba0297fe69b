#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tallisk::PlayPage {

// The decoded JSON of one of the data blocks a Google Play page carries in its inline scripts
// ("ds:4", "ds:5", ...), a bare scalar included. Throws ParseError: serverError when the block is
// missing and the page is a Google error page naming a 5xx status, missing(key) when it is missing
// otherwise, malformed "not JSON" when its text does not decode.
nlohmann::json dataBlock(std::string_view key, std::string_view page);

// The 5xx status of a Google error page served in place of a page that carries data block `key`:
// the page lacks the block and names the status as serverError reads it. Nothing for any other
// page, so a page that holds the block is never taken for an error page.
std::optional<int> errorPageStatus(std::string_view key, std::string_view page);

// The 5xx status that a Google error page names in its "Error 5xx (" text; nothing for any other
// page.
std::optional<int> serverError(std::string_view page);

// Whether `text` is a well-formed Android package name: at least two dot-separated pieces of ASCII
// letters, digits and "_", the first beginning with a letter.
bool isPackage(std::string_view text);

// Whether a page title is the search page of `term`: under TermMatching, the term alone, the term
// before or after one of the separators " - ", " – ", " — ", or the term, ", " and a rest that
// names Google Play and holds no further ", ".
bool titleMatches(std::string_view title, std::string_view term);
// The term a page's title names: the title before its last separator, or the whole title when it
// has none; neither normalised nor trimmed. Nothing when the page has no title.
std::optional<std::string> searchedTerm(std::string_view page);
// The first package named by a "details?id=" link in a text, or depth first in an array's
// elements; only the first link of a text is tried. Nothing for other values.
std::optional<std::string> firstDetailsPackage(const nlohmann::json* value);

} // namespace tallisk::PlayPage
