/*
 * Builds the sentences that name an app or show progress, from English and French patterns held in
 * the unnamed namespace. Each function calls its pattern, then passes fill the values by
 * placeholder name, so a key must be spelled as in both languages of the pattern.
 */
#include "Strings/Coherence.h"

namespace tallisk::Strings::Coherence {

namespace {

constexpr Text kPositionsFor{"Positions for {app}, {store}", "Positions pour {app}, {store}"};
constexpr Text kCompetitorOf{"competitor of {app}", "concurrent de {app}"};
constexpr Text kFollowRunElsewhere{
    "Still adding the competitors found for {app}: {done} of {total}. Try again once it ends.",
    "Les concurrents trouvés pour {app} sont encore en cours d'ajout : {done} sur {total}. "
    "Réessaie une fois fini."};
constexpr Text kArchiveBusy{
    "The Internet Archive is still being read for {app}: one app at a time, at its pace. Try "
    "again once it ends.",
    "L'Internet Archive est encore lu pour {app} : une app à la fois, à son rythme. Réessaie une "
    "fois fini."};
constexpr Text kProposalUnderWay{
    "A proposal for {app} is on its way: try again once it is in.",
    "Une proposition pour {app} est en route : réessaie une fois qu'elle est là."};
// The colon belongs to the pattern because French puts a space before it and English doesn't.
constexpr Text kAboutApp{"{app}: {message}", "{app} : {message}"};

} // namespace

std::string positionsFor(std::string_view app, Store store)
{
    // The store's own name, the same in both languages.
    return fill(kPositionsFor(), {{"app", app}, {"store", displayName(store)}});
}

std::string competitorOf(std::string_view app)
{
    return fill(kCompetitorOf(), {{"app", app}});
}

// The counts go through digits because they are inserted as text: 3 and 12 give "3 of 12", or "3
// sur 12" in French.
std::string followRunElsewhere(std::string_view app, std::int64_t done, std::int64_t total)
{
    return fill(kFollowRunElsewhere(),
                {{"app", app}, {"done", digits(done)}, {"total", digits(total)}});
}

std::string archiveBusy(std::string_view app)
{
    return fill(kArchiveBusy(), {{"app", app}});
}

std::string proposalUnderWay(std::string_view app)
{
    return fill(kProposalUnderWay(), {{"app", app}});
}

// The message is inserted whole, so it must already be in the language shown.
std::string aboutApp(std::string_view app, std::string_view message)
{
    return fill(kAboutApp(), {{"app", app}, {"message", message}});
}

} // namespace tallisk::Strings::Coherence
