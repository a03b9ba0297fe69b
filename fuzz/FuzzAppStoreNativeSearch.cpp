/*
 * Drives the search reader through up to four reads of one answer: with a placeholder term, with
 * the term the answer echoes, with its own store front, and with a wrong one. The term recovered
 * from the first mismatch feeds all later reads, and the page from the first successful read is
 * the reference for them. An answer that fails for another reason than the term ends the run
 * early.
 */
#include "FuzzInput.h"

#include "Records/AppFace.h"
#include "Records/ParseError.h"
#include "Records/Store.h"
#include "StoreAccess/AppStore/AppStoreNativeSearch.h"
#include "StoreAccess/TermMatching.h"

#include <set>

using namespace tallisk;

namespace {

void checkPage(const SearchPage& page, std::string_view term)
{
    fuzz::check(page.termEcho && TermMatching::same(*page.termEcho, term),
                "the echo is the term asked");
    fuzz::check(page.totalCount.has_value(), "a read page states a total");
    fuzz::check(page.ids.size() <= std::size_t(searchCap(Store::appStore)),
                "no more results than the cap");
    // A set drops duplicates, so equal sizes prove the ids distinct.
    fuzz::check(std::set(page.ids.begin(), page.ids.end()).size() == page.ids.size(),
                "no app twice");
    for (const auto& id : page.ids)
        fuzz::check(!id.empty() && id.size() <= 12 &&
                        id.find_first_not_of("0123456789") == std::string::npos,
                    "every id is up to 12 decimal digits");
    // The search resumes after the last match, so order and repeats are checked in one pass. With
    // ids 1, 2, 3 the entries 1, 3 pass, while 3, 1 and 1, 1 fail; ranked apps may be left out of
    // the named ones.
    auto next = page.ids.begin();
    for (const auto& entry : page.top) {
        next = std::find(next, page.ids.end(), entry.id);
        fuzz::check(next != page.ids.end(), "named entries follow the ranking, once each");
        ++next;
    }
    for (const auto& [id, face] : page.faces) {
        fuzz::check(std::find(page.ids.begin(), page.ids.end(), id) != page.ids.end(),
                    "faces only of ranked apps");
        fuzz::check(!face.icon || detail::isAddress(*face.icon), "the icon is an address");
    }
}

} // namespace

// An answer, read first for a term it does not echo; the mismatch then names the echoed term, and
// the answer must read for that one, and again the same against its own store front.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto body = fuzz::bytes(data, size);
    std::string term = "\x01";
    std::optional<SearchPage> page;
    try {
        page = AppStoreNativeSearch::parse(body, term, std::nullopt);
    } catch (const ParseError& error) {
        if (error.errorCase() != ParseError::Case::termMismatch) return 0;
        term = error.got();
    }
    try {
        // Skipped when the first read succeeded, as it does for an answer that echoes the
        // placeholder itself.
        if (!page) page = AppStoreNativeSearch::parse(body, term, std::nullopt);
    } catch (const ParseError& error) {
        fuzz::check(error.errorCase() != ParseError::Case::termMismatch,
                    "an answer reads for the term it echoes");
        return 0;
    }
    checkPage(*page, term);
    if (!page->storefront) return 0;
    fuzz::check(AppStoreNativeSearch::parse(body, term, *page->storefront) == *page,
                "its own store front reads the same");
    // The added character makes a string that cannot equal the page's own store front, so a normal
    // return here is the failure and the mismatch error is the pass.
    try {
        (void)AppStoreNativeSearch::parse(body, term, *page->storefront + "0");
        fuzz::fail("another store front is refused");
    } catch (const ParseError& error) {
        fuzz::check(error.errorCase() == ParseError::Case::storefrontMismatch,
                    "another store front is refused as such");
    }
    return 0;
}
