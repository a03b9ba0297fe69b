/*
 * Words the import of an Astro file: what it would add, which apps, countries and lines are left
 * out and why, and how it ended. The figures come from the AstroImport plan and its list of
 * skipped lines; nothing is read or imported here. Longer sentences are built from the inside out,
 * with names and line numbers first, then each reason, then the sentence that holds them. Most
 * choices depend on counts, because French changes nouns, articles and adjectives with them.
 */
#include "Strings/Import.h"

#include "Records/Store.h"
#include "Strings/TextHelpers.h"

#include <array>
#include <utility>

namespace tallisk::Strings::Import {

namespace {

constexpr Text kUnreadable{"The file couldn’t be read: {reason}",
                           "Le fichier n'a pas pu être lu : {reason}"};

constexpr Text kNothingToAdd{"Nothing to add.", "Rien à ajouter."};
constexpr Text kAllTracked{"Nothing to add: everything is already tracked.",
                           "Rien à ajouter : tout est déjà suivi."};
// An opening piece, not a whole sentence: the space after the colon matters, because searches
// appends the keyword count straight to it.
constexpr Counted kSearchesToAdd{{"1 search to add: ", "1 recherche à ajouter : "},
                                 {"{n} searches to add: ", "{n} recherches à ajouter : "}};
constexpr Counted kKeywords{{"1 keyword", "1 mot-clé"}, {"{n} keywords", "{n} mots-clés"}};
constexpr Text kIn{" in ", " dans "};

constexpr Text kOneApp{"1 app: {app}", "1 app : {app}"};
constexpr Text kApps{"{count} apps: {apps}", "{count} apps : {apps}"};
// Starts with a space because it is appended directly to the app's name.
constexpr Text kNewApp{" (new, added as yours)", " (nouvelle, ajoutée comme la tienne)"};

constexpr Text kOutside{"Left out: {countries} (not among the countries Ranquill measures)",
                        "Laissés de côté : {countries} (hors des pays que mesure Ranquill)"};
// The app names share one gap, but everything around them changes with the number of apps, so
// whole sentences are paired instead of single words.
constexpr Counted kUnreleased{
    {"Left out: {apps}, an app Astro keeps before its release (it has no App Store id yet)",
     "Laissée de côté : {apps}, une app qu'Astro garde avant sa sortie (elle n'a pas encore "
     "d'identifiant App Store)"},
    {"Left out: {apps}, apps Astro keeps before their release (they have no App Store id yet)",
     "Laissées de côté : {apps}, des apps qu'Astro garde avant leur sortie (elles n'ont pas encore "
     "d'identifiant App Store)"}};
constexpr Counted kOtherStores{
    {"Left out: {apps}, an app on a store Ranquill doesn't measure",
     "Laissée de côté : {apps}, une app d'un store que Ranquill ne mesure pas"},
    {"Left out: {apps}, apps on stores Ranquill doesn't measure",
     "Laissées de côté : {apps}, des apps de stores que Ranquill ne mesure pas"}};
constexpr Text kOnPlatform{"{name} ({platform})", "{name} ({platform})"};
constexpr Text kAppleTV{"Apple TV", "Apple TV"};
constexpr Text kAppleWatch{"Apple Watch", "Apple Watch"};
constexpr Text kAppleVision{"Apple Vision Pro", "Apple Vision Pro"};

constexpr Text kNoApp{"without an app id", "sans identifiant d'app"};
constexpr Text kNoKeyword{"without a keyword", "sans mot-clé"};
constexpr Text kNoCountry{"without a country", "sans pays"};
// The English is the same twice; the pair exists for the French adjective, which takes an s in the
// plural.
constexpr Counted kUnreadableLines{{"unreadable", "illisible"}, {"unreadable", "illisibles"}};
constexpr Counted kLines{{"line {lines}", "ligne {lines}"}, {"lines {lines}", "lignes {lines}"}};
constexpr Text kMoreLines{"{rest} more", "{rest} autres"};
constexpr Text kReasonLines{"{reason} ({lines})", "{reason} ({lines})"};
constexpr Text kCountedReason{"{count} {reason}", "{count} {reason}"};
constexpr Text kReasonSeparator{", ", ", "};
constexpr Counted kSkipped{{"1 line skipped: {reasons}", "1 ligne ignorée : {reasons}"},
                           {"{n} lines skipped: {reasons}", "{n} lignes ignorées : {reasons}"}};

constexpr Counted kDone{
    {"1 search added for {apps}: measured from the next run.",
     "1 recherche ajoutée pour {apps} : mesurée dès la prochaine mesure."},
    {"{n} searches added for {apps}: measured from the next run.",
     "{n} recherches ajoutées pour {apps} : mesurées dès la prochaine mesure."}};
constexpr Text kFailed{"The import stopped: {reason}. Nothing was imported.",
                       "L'import s'est arrêté : {reason}. Rien n'a été importé."};
constexpr Text kViaAstro{"via Astro, {day}", "via Astro, {day}"};
constexpr Text kViaAstroHelp{
    "Apple’s popularity (1 to 100) as Astro read it on {day}, brought by the import. It updates "
    "each week once Apple Ads is connected in Settings.",
    "La popularité d'Apple (de 1 à 100) telle qu'Astro l'a lue le {day}, apportée par "
    "l'import. Elle se met à jour chaque semaine une fois Apple Ads connecté dans les Réglages."};

// The number of line numbers written out for one reason; the rest are summed up as “more”, so a
// badly damaged file can't fill the screen.
constexpr std::size_t kLinesShown = 5;

// The platform as the file writes it, compared case and all; Apple's platforms by their names.
std::string platformName(std::string_view platform)
{
    if (platform == "mac" || platform == "macos") return std::string(device(Store::mac));
    if (platform == "appletv" || platform == "tvos") return std::string(kAppleTV());
    if (platform == "watch" || platform == "watchos") return std::string(kAppleWatch());
    if (platform == "vision" || platform == "visionos") return std::string(kAppleVision());
    // A name not listed above is shown as the file has it. That includes “macOS” with capitals,
    // since the comparisons are exact.
    return std::string(platform);
}

// Container sizes are unsigned while the counts in these texts are std::int64_t, so the conversion
// is made explicit in one place.
std::int64_t countOf(std::size_t size)
{
    return static_cast<std::int64_t>(size);
}

} // namespace

std::string unreadable(std::string_view reason)
{
    return fill(kUnreadable(), {{"reason", reason}});
}

// Separates two ways of having no new search. With nothing already tracked either, the text is
// just “Nothing to add.”; otherwise searches handles the zero and says that everything is tracked.
std::string summary(const AstroImport::Plan& plan)
{
    if (plan.searches == 0 && plan.alreadyTracked == 0) return std::string(kNothingToAdd());
    return searches(plan.searches, plan.keywords, plan.countries);
}

std::string searches(std::int64_t searches, std::int64_t keywords, std::int64_t countries)
{
    if (searches == 0) return std::string(kAllTracked());
    // Joins four pieces, each with its own singular or fixed form. For 6 searches, 3 keywords and
    // 2 countries the English starts “6 searches to add: 3 keywords in ”, and the text for 2
    // countries follows.
    return kSearchesToAdd(searches) + kKeywords(keywords) + std::string(kIn()) +
           Count::countries(countries);
}

// A single app is named without a list. New apps carry their note inside the label, so it stays
// beside the right name once the labels are joined.
std::string apps(const std::vector<AstroImport::Plan::App>& apps)
{
    std::vector<std::string> labels;
    labels.reserve(apps.size());
    for (const AstroImport::Plan::App& app : apps)
        labels.push_back(app.isNew ? app.name + std::string(kNewApp()) : app.name);
    if (labels.size() == 1) return fill(kOneApp(), {{"app", labels.front()}});
    return fill(kApps(), {{"count", digits(countOf(labels.size()))}, {"apps", list(labels)}});
}

// Takes country codes and shows names: each code is looked up before the list is joined.
std::string outside(const std::vector<std::string>& countries)
{
    std::vector<std::string> names;
    names.reserve(countries.size());
    for (const std::string& code : countries)
        names.push_back(countryName(code));
    return fill(kOutside(), {{"countries", list(names)}});
}

std::string unreleased(const std::vector<std::string>& apps)
{
    return fill(kUnreleased.form(countOf(apps.size())).in(language()), {{"apps", list(apps)}});
}

// Adds the platform to each app, so an app called Foo on “tvos” becomes “Foo (Apple TV)”. The
// number of apps then picks the singular or plural sentence.
std::string otherStores(const std::vector<AstroImport::Plan::OtherStore>& apps)
{
    std::vector<std::string> named;
    named.reserve(apps.size());
    for (const AstroImport::Plan::OtherStore& app : apps)
        named.push_back(
            fill(kOnPlatform(), {{"name", app.name}, {"platform", platformName(app.platform)}}));
    return fill(kOtherStores.form(countOf(apps.size())).in(language()), {{"apps", list(named)}});
}

std::string_view skipReason(AstroImport::Skip::Reason reason, std::int64_t count)
{
    using Reason = AstroImport::Skip::Reason;
    switch (reason) {
    case Reason::noApp:
        return kNoApp();
    case Reason::noKeyword:
        return kNoKeyword();
    case Reason::noCountry:
        return kNoCountry();
    // Leaves the switch for the return below, the one wording that depends on count. A value
    // outside the enum would end there as well.
    case Reason::unreadable:
        break;
    }
    return kUnreadableLines.form(count).in(language());
}

// Lists the first five numbers in the order given. With 8 lines the items are five numbers and “3
// more”.
std::string lineNumbers(const std::vector<std::int64_t>& lines)
{
    std::vector<std::string> items;
    for (std::size_t i = 0; i < lines.size() && i < kLinesShown; ++i)
        items.push_back(digits(lines[i]));
    if (lines.size() > kLinesShown)
        items.push_back(
            fill(kMoreLines(), {{"rest", digits(countOf(lines.size() - kLinesShown))}}));
    // The word “line” or “lines” follows the full number of lines, not the number of items shown.
    return fill(kLines.form(countOf(lines.size())).in(language()), {{"lines", list(items)}});
}

std::string skipped(const std::vector<AstroImport::Skip>& skipped)
{
    using Reason = AstroImport::Skip::Reason;
    // Fixes the order of the reasons whatever their order in the file. A new reason must be added
    // here too, or its lines would count in the total without being explained.
    constexpr std::array kOrder{Reason::noApp, Reason::noKeyword, Reason::noCountry,
                                Reason::unreadable};
    std::vector<std::pair<Reason, std::vector<std::int64_t>>> groups;
    for (Reason reason : kOrder) {
        std::vector<std::int64_t> lines;
        for (const AstroImport::Skip& skip : skipped) {
            if (skip.reason == reason) lines.push_back(skip.line);
        }
        // Reasons without lines are dropped, so groups.size() below is the number of reasons
        // really met.
        if (!lines.empty()) groups.emplace_back(reason, std::move(lines));
    }
    std::string reasons;
    for (const auto& [reason, lines] : groups) {
        const std::int64_t count = countOf(lines.size());
        std::string piece = fill(
            kReasonLines(), {{"reason", skipReason(reason, count)}, {"lines", lineNumbers(lines)}});
        // With one reason, its count would repeat the total at the head of the sentence, so it is
        // added only when there are several.
        if (groups.size() > 1)
            piece = fill(kCountedReason(), {{"count", digits(count)}, {"reason", piece}});
        if (!reasons.empty()) reasons += kReasonSeparator();
        reasons += piece;
    }
    return fill(kSkipped(countOf(skipped.size())), {{"reasons", reasons}});
}

// count is the number of searches added, not of apps, and alone decides between singular and
// plural.
std::string done(std::int64_t count, const std::vector<std::string>& apps)
{
    return fill(kDone(count), {{"apps", list(apps)}});
}

std::string failed(std::string_view reason)
{
    return fill(kFailed(), {{"reason", reason}});
}

// The day arrives as finished text and is not formatted here; viaAstroHelp takes it the same way.
std::string viaAstro(std::string_view day)
{
    return fill(kViaAstro(), {{"day", day}});
}

std::string viaAstroHelp(std::string_view day)
{
    return fill(kViaAstroHelp(), {{"day", day}});
}

} // namespace tallisk::Strings::Import
