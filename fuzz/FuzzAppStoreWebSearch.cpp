#include "FuzzInput.h"

#include "Records/ParseError.h"
#include "Records/Store.h"
#include "StoreAccess/AppStore/AppStoreWebSearch.h"
#include "StoreAccess/TermMatching.h"

#include <set>

using namespace tallisk;

namespace {

// The ranking a page should give, from its result shelf's ids: the first distinct ones, up to
// the cap.
std::vector<std::string> ranked(const std::vector<std::optional<std::string>>& shelf)
{
    std::vector<std::string> ids;
    std::set<std::string> taken;
    for (const auto& id : shelf) {
        if (ids.size() == std::size_t(searchCap(Store::mac))) break;
        if (id && taken.insert(*id).second) ids.push_back(*id);
    }
    return ids;
}

void checkPage(const SearchPage& page, std::string_view body, std::string_view term)
{
    fuzz::check(page.termEcho && TermMatching::same(*page.termEcho, term),
                "the echo is the term asked");
    fuzz::check(page.ids.size() <= std::size_t(searchCap(Store::mac)),
                "no more results than the cap");
    fuzz::check(page.totalCount == std::int64_t(page.ids.size()), "the total is the count read");
    fuzz::check(page.top.size() == page.ids.size(), "every result is named");
    for (std::size_t i = 0; i < page.ids.size(); ++i)
        fuzz::check(page.top[i].id == page.ids[i], "names follow the ranking");
    // With results there is a result shelf, and the ranking is its ids' first distinct ones.
    if (!page.ids.empty())
        fuzz::check(ranked(AppStoreWebSearch::parse(body)) == page.ids,
                    "the ranking is the result shelf's first distinct apps");
}

} // namespace

// A search page, read first for a term it does not name; the mismatch then names the page's
// term, and the page must read for that one. The shelf reading is checked on its own too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto body = fuzz::bytes(data, size);
    try {
        (void)AppStoreWebSearch::parse(body);
    } catch (const ParseError&) {
    }
    std::string term = "\x01";
    std::optional<SearchPage> page;
    try {
        page = AppStoreWebSearch::page(body, term);
    } catch (const ParseError& error) {
        if (error.errorCase() != ParseError::Case::termMismatch) return 0;
        term = error.got();
    }
    try {
        if (!page) page = AppStoreWebSearch::page(body, term);
    } catch (const ParseError& error) {
        fuzz::check(error.errorCase() != ParseError::Case::termMismatch,
                    "a page reads for the term it names");
        return 0;
    }
    checkPage(*page, body, term);
    return 0;
}
