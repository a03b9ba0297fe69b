/*
 * Decides whether a store's autocomplete offers a word. The typed form yields the prefixes to ask;
 * their lists come through SuggestionBook when there is a search service, else from what is stored
 * for today. Entries that look like app titles are then removed, and the form is tested against
 * what is left.
 */
#include "LocalWords/LocalWordCheck.h"

#include "Keywords/AppTitle.h"
#include "Keywords/Demand.h"
#include "Keywords/SuggestionBook.h"
#include "LocalWords/LocalWords.h"
#include "Records/Demand.h"
#include "Storage/TalliskDatabase.h"

#include <exception>

namespace tallisk::LocalWordCheck {

namespace {

Demand::SuggestionLists storedLists(TalliskDatabase& db, const Market& market, Day today)
{
    try {
        return db.suggestions(today, Demand::cacheKey(market));
    } catch (const std::exception&) {
        return {}; // an unreadable store of lists counts as nothing stored
    }
}

} // namespace

std::optional<StoreCheck> check(std::string_view word, const Market& market, TalliskDatabase& db,
                                SearchService* search, Day today,
                                std::chrono::system_clock::time_point now, const FetchScope& scope)
{
    const auto form = LocalWords::typed(word);
    if (form.empty()) return std::nullopt;
    const auto prefixes = Demand::prefixes({form});

    Demand::SuggestionLists lists;
    if (search) {
        SuggestionBook book(&db, *search, market, today, now);
        for (const auto& prefix : prefixes)
            if (auto list = book.terms(prefix, scope)) lists.emplace(prefix, std::move(*list));
    } else {
        auto stored = storedLists(db, market, today);
        for (const auto& prefix : prefixes)
            if (auto found = stored.find(prefix); found != stored.end())
                lists.emplace(prefix, std::move(found->second));
    }
    // Tested before titles are removed: a list that holds nothing but titles is still an answer
    // and gives a check that says not suggested, whereas no list at all leaves the word unchecked.
    if (lists.empty()) return std::nullopt;
    // An app's full title is no search people type, whatever the store offers.
    for (auto& entry : lists)
        std::erase_if(entry.second,
                      [](const std::string& entry) { return AppTitle::looksLikeATitle(entry); });
    return StoreCheck{Demand::isSuggested(form, lists), today};
}

} // namespace tallisk::LocalWordCheck
