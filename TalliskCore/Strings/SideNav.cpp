/*
 * Words the side navigation's store names, app search results, competitor links and draft keyword
 * counts. Fixed choices come back as views of constant text, and sentences with a value as new
 * strings. A stage's line takes two pieces that are already worded, the second of which can come
 * from `stores`.
 */
#include "Strings/SideNav.h"

namespace tallisk::Strings::SideNav {

namespace {

constexpr Text kAppStore{"App Store", "App Store"};
constexpr Text kGooglePlay{"Google Play", "Google Play"};
constexpr Text kBothStores{"App Store and Google Play", "App Store et Google Play"};
// The same in both languages, because the words inserted are already translated; only their order
// and the comma are set here.
constexpr Text kStage{"{stage}, {stores}", "{stage}, {stores}"};
constexpr Text kSeeAll{"See All {count}", "Voir les {count}"};
constexpr Text kSeeAllCompetitors{"See All {count} Competitors", "Voir les {count} concurrents"};
constexpr Text kNoAppMatches{"No app matches “{query}”.",
                             "Aucune app ne correspond à « {query} »."};
// `{count}` is the number of matches left out, not the total: 4 reads "4 more: type more of the
// name."
constexpr Text kMoreMatches{"{count} more: type more of the name.",
                            "{count} de plus : tape la suite du nom."};
constexpr Text kCompetitorOf{"Competitor of {app}", "Concurrent de {app}"};
constexpr Text kRemoveApp{"Remove {name}…", "Retirer {name}…"};
constexpr Text kNoDraftKeyword{"No keyword measured yet", "Aucun mot-clé mesuré"};
constexpr Counted kDraftKeywords{{"1 keyword measured", "1 mot-clé mesuré"},
                                 {"{n} keywords measured", "{n} mots-clés mesurés"}};

} // namespace

std::string_view stores(bool ios, bool android)
{
    // Without Android the answer is the App Store whatever `ios` says, so both flags false also
    // gives "App Store". Past this line Android is true, and `ios` alone decides between both
    // stores and Google Play.
    if (!android) return kAppStore();
    return ios ? kBothStores() : kGooglePlay();
}

std::string stage(std::string_view stage, std::string_view stores)
{
    return fill(kStage(), {{"stage", stage}, {"stores", stores}});
}

std::string seeAll(std::int64_t count)
{
    return fill(kSeeAll(), {{"count", digits(count)}});
}

std::string seeAllCompetitors(std::int64_t count)
{
    return fill(kSeeAllCompetitors(), {{"count", digits(count)}});
}

std::string noAppMatches(std::string_view query)
{
    return fill(kNoAppMatches(), {{"query", query}});
}

std::string moreMatches(std::int64_t count)
{
    return fill(kMoreMatches(), {{"count", digits(count)}});
}

std::string competitorOf(std::string_view app)
{
    return fill(kCompetitorOf(), {{"app", app}});
}

std::string removeApp(std::string_view name)
{
    return fill(kRemoveApp(), {{"name", name}});
}

std::string draftKeywords(std::int64_t count)
{
    // Zero is caught before the counted text, which has only a form for one and a form for
    // several; 1 then gives "1 keyword measured" and 3 gives "3 keywords measured".
    if (count == 0) return std::string(kNoDraftKeyword());
    return kDraftKeywords(count);
}

} // namespace tallisk::Strings::SideNav
