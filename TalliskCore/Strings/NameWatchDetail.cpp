/*
 * Composes the variable texts of the page about one newcomer on the user's app name: title, dates,
 * country cards, chart lane summary and how the user was told. Functions choose a template by
 * which optional values are present or by how a day compares with today, then fill it with
 * numbers, days and names already put into words by the shared text helpers. No state is kept, so
 * they can be called in any order. Fixed labels are in the header; only texts that need a choice
 * or a value are here.
 */
#include "Strings/NameWatchDetail.h"

#include "Strings/TextHelpers.h"

namespace tallisk::Strings::NameWatchDetail {

namespace {

constexpr Text kBack{"{app}, Overview", "{app}, Vue d'ensemble"};
// The quotation marks are part of the template, in each language's own style, so the term is
// passed bare, without going through quoted first.
constexpr Text kTitleOnTerm{"{name} now shows up when people search “{term}”",
                            "{name} apparaît maintenant quand on cherche « {term} »"};
constexpr Text kTitleOnName{"{name} now shows up when people search your app’s name",
                            "{name} apparaît maintenant quand on cherche le nom de ton app"};
constexpr Text kSince{"On your name since {date}: {countries}.",
                      "Sur ton nom depuis le {date} : {countries}."};
constexpr Text kSinceAnywhere{"On your name since {date}.", "Sur ton nom depuis le {date}."};
constexpr Text kWhyPlay{
    "Google Play has no keyword field: an app that starts showing up on your name may have put it "
    "in its title or its descriptions, which its listing shows.",
    "Google Play n'a pas de champ de mots-clés : une app qui commence à apparaître sur ton nom l'a "
    "peut-être mis dans son titre ou ses descriptions, que sa fiche montre."};
constexpr Text kWhyApple{
    "Apple keeps every app’s keyword field hidden, so an app that starts showing up on your name "
    "is the closest sign that it is aiming for it.",
    "Apple cache le champ de mots-clés de chaque app : une app qui commence à apparaître sur ton "
    "nom est le signe le plus proche qu'elle le vise."};
constexpr Text kFollow{"Follow {name}", "Suivre {name}"};

constexpr Text kSearchedTodayAt{"Searched today at {at}", "Cherché aujourd'hui à {at}"};
constexpr Text kSearchedToday{"Searched today", "Cherché aujourd'hui"};
constexpr Text kSearchedYesterdayAt{"Searched yesterday at {at}", "Cherché hier à {at}"};
constexpr Text kSearchedYesterday{"Searched yesterday", "Cherché hier"};
constexpr Text kSearchedOn{"Searched on {date}", "Cherché le {date}"};
constexpr Text kNewSince{"New since {shortDay}", "Nouveau depuis le {shortDay}"};
constexpr Text kNotThereNow{"{name} isn’t in these results any more.",
                            "{name} n'est plus dans ces résultats."};

// {suffix} follows {rank} with no space because it is the ordinal ending of that number; both must
// be computed from the same rank.
constexpr Text kFirstSeen{"{shortDay}: first seen, {rank}{suffix}",
                          "{shortDay} : vu pour la première fois, {rank}{suffix}"};
constexpr Text kNeverInTop{"{name}: never in the top 5 in 14 days",
                           "{name} : jamais dans le top 5 en 14 jours"};
// The 14 is written into the text, here and in kNeverInTop, so the counts given to standing must
// cover a window of that length.
constexpr Text kInTop{"{name}: in the top 5 on {inTop} of 14 days (best {best}{suffix})",
                      "{name} : dans le top 5 sur {inTop} des 14 jours (au mieux {best}{suffix})"};
// This fragment and the next have no app name and no full stop: standing appends them after a
// comma and closes the sentence itself.
constexpr Text kOutOfIt{"out of it on {out}", "hors du top 5 sur {out}"};
constexpr Text kNoSearch{"no search on {unsearched}", "sans recherche sur {unsearched}"};

constexpr Text kToldSent{"You were told in To Watch and in the day’s summary.",
                         "Signalé dans À surveiller et dans le résumé du jour."};
constexpr Text kToldSentOutside{
    "You were told in To Watch and in the day’s summary, also sent to {outside}.",
    "Signalé dans À surveiller et dans le résumé du jour, envoyé aussi à {outside}."};
constexpr Text kToldLater{"You were told in To Watch. The day’s summary will say it too.",
                          "Signalé dans À surveiller. Le résumé du jour le dira aussi."};
constexpr Text kToldLaterOutside{
    "You were told in To Watch. The day’s summary will say it too and will be sent to {outside}.",
    "Signalé dans À surveiller. Le résumé du jour le dira aussi et sera envoyé à {outside}."};

// Leaves out the year and the weekday, which since shows through its own longer format.
std::string dayAndMonth(const Day& day)
{
    return format(day, "d MMMM");
}

} // namespace

std::string back(std::string_view app)
{
    return fill(kBack(), {{"app", app}});
}

std::string title(std::string_view name, const std::optional<std::string>& term)
{
    // Without a known term the title speaks of the app's name in general instead of quoting an
    // empty search.
    if (!term) return fill(kTitleOnName(), {{"name", name}});
    return fill(kTitleOnTerm(), {{"name", name}, {"term", *term}});
}

std::string since(const Day& day, const std::vector<std::string>& countries)
{
    const std::string date = format(day, "EEEE d MMMM");
    // With no country to list, a template without the colon is used, so the sentence doesn't end
    // on an empty list.
    if (countries.empty()) return fill(kSinceAnywhere(), {{"date", date}});
    std::vector<std::string> names;
    names.reserve(countries.size());
    for (const std::string& code : countries)
        names.push_back(countryName(code));
    return fill(kSince(), {{"date", date}, {"countries", list(names)}});
}

std::string_view why(Store store)
{
    // Google Play is the only store singled out; every other one gets the text about Apple's
    // hidden keyword field.
    return store == Store::googlePlay ? kWhyPlay() : kWhyApple();
}

std::string follow(std::string_view name)
{
    return fill(kFollow(), {{"name", name}});
}

// The time of day appears only for today and yesterday. For any other day `at` is ignored and the
// date is given instead: with today on 10 May, a search on 9 May reads as yesterday and one on 8
// May as its date.
std::string searched(const Day& on, const Day& today, const std::optional<std::string>& at)
{
    if (on == today) {
        return at ? fill(kSearchedTodayAt(), {{"at", *at}}) : std::string(kSearchedToday());
    }
    if (on == today.adding(-1)) {
        return at ? fill(kSearchedYesterdayAt(), {{"at", *at}}) : std::string(kSearchedYesterday());
    }
    return fill(kSearchedOn(), {{"date", dayAndMonth(on)}});
}

std::string newSince(const Day& day)
{
    return fill(kNewSince(), {{"shortDay", shortDay(day)}});
}

std::string notThereNow(std::string_view name)
{
    return fill(kNotThereNow(), {{"name", name}});
}

std::string firstSeen(const Day& day, std::int64_t rank)
{
    return fill(
        kFirstSeen(),
        {{"shortDay", shortDay(day)}, {"rank", digits(rank)}, {"suffix", ordinalSuffix(rank)}});
}

// Builds one sentence piece by piece. With inTop 9, best 2, out 3 and unsearched 2, it says in the
// top 5 on 9 of 14 days with the best rank 2, then out of it on 3, then no search on 2. The counts
// are printed as given; their sum isn't checked.
std::string standing(std::string_view name, std::int64_t inTop, std::optional<std::int64_t> best,
                     std::int64_t out, std::int64_t unsearched)
{
    std::string summary;
    // The presence of a best rank, not inTop, decides between the two openings. The days out of
    // the top 5 are mentioned only in this branch, since "never in the top 5" already covers them.
    if (best) {
        summary = fill(kInTop(), {{"name", name},
                                  {"inTop", digits(inTop)},
                                  {"best", digits(*best)},
                                  {"suffix", ordinalSuffix(*best)}});
        if (out > 0) summary += ", " + fill(kOutOfIt(), {{"out", digits(out)}});
    } else {
        summary = fill(kNeverInTop(), {{"name", name}});
    }
    // Days without a search are added after either opening, so that a gap in the data isn't read
    // as an absence from the top 5.
    if (unsearched > 0) summary += ", " + fill(kNoSearch(), {{"unsearched", digits(unsearched)}});
    return summary + ".";
}

std::string told(bool summarySent, const std::optional<std::string>& outside)
{
    // Two independent choices give four texts: summarySent sets whether the day's summary is
    // spoken of as past or still to come, and `outside` whether its destination is named.
    if (summarySent) {
        return outside ? fill(kToldSentOutside(), {{"outside", *outside}})
                       : std::string(kToldSent());
    }
    return outside ? fill(kToldLaterOutside(), {{"outside", *outside}}) : std::string(kToldLater());
}

} // namespace tallisk::Strings::NameWatchDetail
