/*
 * Parses arbitrary bytes as a search page and checks that an accepted page agrees with itself and
 * with its title: ids, names, faces, count and echoed term are compared with one another. The
 * entry point makes at most two attempts, and the error of the first can supply the term for the
 * second.
 */
#include "FuzzInput.h"

#include "Records/ParseError.h"
#include "Records/Store.h"
#include "StoreAccess/HTMLText.h"
#include "StoreAccess/GooglePlay/PlayPage.h"
#include "StoreAccess/GooglePlay/PlaySearch.h"

#include <set>

using namespace tallisk;

namespace {

void checkPage(const SearchPage& page, std::string_view body, std::string_view term)
{
    const auto title = HTMLText::title(HTMLText::decodeUTF8(body));
    fuzz::check(title && PlayPage::titleMatches(*title, term), "the title names the term");
    fuzz::check(page.ids.size() <= std::size_t(searchCap(Store::googlePlay)),
                "no more results than the cap");
    // The set drops duplicates, so ids {a, a} would leave 1 against 2 and fail.
    fuzz::check(std::set(page.ids.begin(), page.ids.end()).size() == page.ids.size(),
                "no app twice");
    // Has to hold before the loop below, which indexes top by positions in ids.
    fuzz::check(page.top.size() == page.ids.size(), "every result is named");
    for (std::size_t i = 0; i < page.ids.size(); ++i) {
        fuzz::check(PlayPage::isPackage(page.ids[i]), "every id is a package name");
        fuzz::check(page.top[i].id == page.ids[i], "names follow the ranking");
    }
    fuzz::check(page.totalCount == std::int64_t(page.ids.size()), "the total is the count read");
    fuzz::check(page.termEcho == term, "the echo is the term asked");
    for (const auto& [id, face] : page.faces) {
        fuzz::check(std::find(page.ids.begin(), page.ids.end(), id) != page.ids.end(),
                    "faces only of ranked apps");
        fuzz::check(!face.icon || face.icon->ends_with("=s128"), "the icon is the 128-pixel one");
    }
}

} // namespace

// A search page, read first for a term it does not name; a term mismatch then names the term its
// title gives, and the page is read again for that.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto body = fuzz::bytes(data, size);
    std::string term = "\x01";
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            checkPage(PlaySearch::parse(body, term), body, term);
            return 0;
        } catch (const ParseError& error) {
            // Any other parse error is a normal rejection and ends the input; only a mismatch
            // carries a term worth trying.
            if (error.errorCase() != ParseError::Case::termMismatch) return 0;
            fuzz::check(error.expected() == term, "a mismatch names the term asked");
            // After a second mismatch this term goes unused: the loop is over and the input passes
            // without checkPage.
            term = error.got();
        }
    }
    return 0;
}
