/*
 * Writes the title and the detail line of a competitor's entry in the to-watch list. The title
 * quotes the old and new values when there is exactly one change and otherwise lists the changed
 * parts. The detail line has two overloads: the one given changes gathers their countries and
 * hands them to the one given codes, which turns the day into words and fills the pattern.
 */
#include "Strings/ToWatch.h"

#include "Strings/RivalChanges.h"
#include "Strings/TextHelpers.h"

#include <set>

namespace tallisk::Strings::ToWatch {

namespace {

constexpr Text kOneChange{"{app} changed {its}: {before} → {after}",
                          "{app} a changé {its} : {before} → {after}"};
constexpr Text kSeveralChanges{"{app} changed its listing: {parts}",
                               "{app} a changé sa fiche : {parts}"};
constexpr Text kWhere{"{places}, {when}. Every change: Competitors › Recent Changes.",
                      "{places}, {when}. Chaque changement : Concurrents › Changements récents."};
constexpr Text kToday{"today", "aujourd'hui"};
constexpr Text kYesterday{"yesterday", "hier"};

} // namespace

std::string rivalChange(std::string_view app, Store store, const std::vector<RivalChange>& changes)
{
    if (changes.size() == 1) {
        const RivalChange& change = changes.front();
        return fill(kOneChange(), {{"app", app},
                                   {"its", RivalChanges::its(change.field, store)},
                                   {"before", RivalChanges::text(change.before, change.field)},
                                   {"after", RivalChanges::text(change.after, change.field)}});
    }
    return fill(kSeveralChanges(),
                {{"app", app}, {"parts", RivalChanges::parts(changes, store, false)}});
}

std::string rivalWhere(const std::vector<RivalChange>& changes, const Day& day, const Day& today)
{
    // The set drops repeats and sorts as it fills: changes seen in FR, US and in DE, FR give DE,
    // FR, US.
    std::set<std::string> codes;
    for (const RivalChange& change : changes)
        codes.insert(change.countries.begin(), change.countries.end());
    return rivalWhere(std::vector<std::string>(codes.begin(), codes.end()), day, today);
}

std::string rivalWhere(const std::vector<std::string>& countries, const Day& day, const Day& today)
{
    std::string when;
    if (day == today) {
        when = kToday();
    } else if (day == today.adding(-1)) {
        when = kYesterday();
    } else {
        // Any other day, a later one included, is written as day and month without the year.
        when = format(day, "d MMMM");
    }
    return fill(kWhere(), {{"places", RivalChanges::places(countries)}, {"when", when}});
}

} // namespace tallisk::Strings::ToWatch
