/*
 * Puts into words what a rival app changed in its store listing: the count, the labels and notes
 * of its history, and the sentence of an alert. text and places write the values and countries of
 * a single change; parts strings several changes together with them, and alert chooses between a
 * sentence for one change and that list. Google Play's title and the App Store's name are one and
 * the same field, so label, its and fieldWord also take the store.
 */
#include "Strings/RivalChanges.h"

#include "Strings/Quoted.h"
#include "Strings/TextHelpers.h"

namespace tallisk::Strings::RivalChanges {

namespace {

constexpr Text kNoChange{"no change in 30 days", "aucun changement en 30 jours"};
constexpr Counted kCount{{"1 change in 30 days", "1 changement en 30 jours"},
                         {"{n} changes in 30 days", "{n} changements en 30 jours"}};
constexpr Text kOpenHelp{"Everything {app} changed in its listing, day by day.",
                         "Tout ce que {app} a changé dans sa fiche, jour par jour."};

constexpr Text kName{"Name", "Nom"};
constexpr Text kTitle{"Title", "Titre"};
constexpr Text kSubtitle{"Subtitle", "Sous-titre"};
constexpr Text kKeywords{"Keywords", "Mots-clés"};
constexpr Text kVersion{"Version", "Version"};
constexpr Text kPromotionalText{"Promotional Text", "Texte promotionnel"};
constexpr Text kDescription{"Description", "Description"};
constexpr Text kScreenshots{"Screenshots", "Captures d'écran"};
constexpr Text kShortDescription{"Short Description", "Description courte"};
constexpr Text kIcon{"Icon", "Icône"};

constexpr Text kEmpty{"(empty)", "(vide)"};
constexpr Text kNewScreenshots{"New screenshots.", "De nouvelles captures d'écran."};
constexpr Text kNewIcon{"A new icon.", "Une nouvelle icône."};
constexpr Text kRewritten{"Rewritten: the store shows only the new text.",
                          "Réécrite : le store ne montre que le nouveau texte."};

constexpr Text kHistoryEyebrow{"Listing History · {store}", "Historique de la fiche · {store}"};
constexpr Text kReading{"Read every day since {day} ({places}).",
                        "Lue chaque jour depuis le {day} ({places})."};
constexpr Text kReadingAnywhere{"Read every day since {day}.", "Lue chaque jour depuis le {day}."};
constexpr Text kNothingSince{"No change seen since {day}.", "Aucun changement vu depuis le {day}."};

constexpr Text kItsName{"its name", "son nom"};
constexpr Text kItsTitle{"its title", "son titre"};
constexpr Text kItsSubtitle{"its subtitle", "son sous-titre"};
constexpr Text kItsShortDescription{"its short description", "sa description courte"};
constexpr Text kItsListing{"its listing", "sa fiche"};
constexpr Text kTitleWord{"title", "titre"};

constexpr Text kOneChange{"{app} changed {its} on {storeName} ({places}): {before} → {after}.",
                          "{app} a changé {its} sur {storeName} ({places}) : {before} → {after}."};
constexpr Text kSeveralChanges{"{app} changed its listing on {storeName}: {parts}.",
                               "{app} a changé sa fiche sur {storeName} : {parts}."};
constexpr Text kPart{"{label} {before} → {after}", "{label} {before} → {after}"};
constexpr Text kPartWithPlaces{"{label} {before} → {after} ({places})",
                               "{label} {before} → {after} ({places})"};
// A semicolon keeps the parts apart even when a value or a list of countries has commas in it.
constexpr Text kPartSeparator{"; ", " ; "};

// Day and month name, "5 March" / "5 mars".
std::string dayAndMonth(const Day& day)
{
    return format(day, "d MMMM");
}

std::string_view fieldWord(ListingField field, Store store)
{
    // Only the name changes its word with the store; the other fields use the shared one.
    if (field == ListingField::name && store == Store::googlePlay) return kTitleWord();
    return fieldName(field);
}

} // namespace

std::string count(std::int64_t changes)
{
    // Zero is answered before kCount is asked, because the singular there has a fixed 1 in its
    // text and neither form says that nothing changed.
    if (changes == 0) return std::string(kNoChange());
    return kCount(changes);
}

std::string openHelp(std::string_view app)
{
    return fill(kOpenHelp(), {{"app", app}});
}

std::string label(ListingField field, Store store)
{
    switch (field) {
    case ListingField::name:
        return std::string(store == Store::googlePlay ? kTitle() : kName());
    case ListingField::subtitle:
        return std::string(kSubtitle());
    case ListingField::keywords:
        return std::string(kKeywords());
    case ListingField::version:
        return std::string(kVersion());
    case ListingField::promotionalText:
        return std::string(kPromotionalText());
    case ListingField::descriptionHash:
        return std::string(kDescription());
    case ListingField::screenshotsHash:
        return std::string(kScreenshots());
    case ListingField::shortDescription:
        return std::string(kShortDescription());
    // These figures have no label of their own here and take the title shared with the rest of the
    // program.
    case ListingField::rating:
    case ListingField::ratingCount:
    case ListingField::installs:
        return fieldTitle(field);
    case ListingField::icon:
        return std::string(kIcon());
    }
    // Serves a field that the switch does not list, so the function returns a label whatever it is
    // given.
    return fieldTitle(field);
}

std::string places(const std::vector<std::string>& countries)
{
    // Up to three countries are named; from four on, only their number is given, which keeps the
    // sentence short.
    if (countries.size() > 3) return Count::countries(static_cast<std::int64_t>(countries.size()));
    std::vector<std::string> names;
    names.reserve(countries.size());
    for (const std::string& code : countries)
        names.push_back(countryName(code));
    return list(names);
}

std::string text(const std::optional<std::string>& value, ListingField field)
{
    // A missing value and an empty one read the same. The test for a missing value comes first,
    // since an empty optional must not be dereferenced.
    if (!value || value->empty()) return std::string(kEmpty());
    // A version stays bare, 2.1, while other values are set between quotation marks.
    if (field == ListingField::version) return *value;
    return Strings::quoted(*value);
}

// Gives a note for a change told without its old and new values. The default is worded for a
// description: the French "Réécrite" is feminine, so a field with a masculine name would need its
// own sentence.
std::string_view without(ListingField field)
{
    switch (field) {
    case ListingField::screenshotsHash:
        return kNewScreenshots();
    case ListingField::icon:
        return kNewIcon();
    default:
        return kRewritten();
    }
}

std::string historyEyebrow(Store store)
{
    return fill(kHistoryEyebrow(), {{"store", displayName(store)}});
}

std::string reading(const Day& since, const std::vector<std::string>& countries)
{
    const std::string day = dayAndMonth(since);
    // Without countries the brackets would have nothing to hold, so a pattern without them is
    // used.
    if (countries.empty()) return fill(kReadingAnywhere(), {{"day", day}});
    return fill(kReading(), {{"day", day}, {"places", places(countries)}});
}

std::string nothingSince(const Day& since)
{
    return fill(kNothingSince(), {{"day", dayAndMonth(since)}});
}

// The possessive and the noun are translated together, because in French the first depends on the
// second: "son titre", but "sa fiche". A field without its own phrase, such as the version, is
// told as a change of the listing.
std::string_view its(ListingField field, Store store)
{
    switch (field) {
    case ListingField::name:
        return store == Store::googlePlay ? kItsTitle() : kItsName();
    case ListingField::subtitle:
        return kItsSubtitle();
    case ListingField::shortDescription:
        return kItsShortDescription();
    default:
        return kItsListing();
    }
}

std::string parts(const std::vector<RivalChange>& changes, Store store, bool withPlaces)
{
    std::string joined;
    for (const RivalChange& change : changes) {
        // Added only when a part is already there, so the list neither starts nor ends with a
        // separator. No changes give an empty string.
        if (!joined.empty()) joined += kPartSeparator();
        const std::string before = text(change.before, change.field);
        const std::string after = text(change.after, change.field);
        // The word comes from fieldWord, not from label, whose capitalised text is meant to stand
        // alone. From here on, the variable hides that function.
        const std::string_view label = fieldWord(change.field, store);
        if (withPlaces) {
            // Each part names its own countries, since two changes in one list may have been seen
            // in different ones: title “Oak” → “Oak Pro” (France).
            joined += fill(kPartWithPlaces(), {{"label", label},
                                               {"before", before},
                                               {"after", after},
                                               {"places", places(change.countries)}});
        } else {
            joined += fill(kPart(), {{"label", label}, {"before", before}, {"after", after}});
        }
    }
    return joined;
}

std::string alert(std::string_view app, Store store, const std::vector<RivalChange>& changes)
{
    // Strings:: is needed, as the variable declared here hides the function of the same name.
    const std::string_view storeName = Strings::storeName(store);
    // A single change can name its field in the sentence itself, as in "changed its subtitle". Any
    // other number goes to the list below, so callers should pass at least one change: with none,
    // nothing would follow the colon.
    if (changes.size() == 1) {
        const RivalChange& change = changes.front();
        return fill(kOneChange(), {{"app", app},
                                   {"its", its(change.field, store)},
                                   {"storeName", storeName},
                                   {"places", places(change.countries)},
                                   {"before", text(change.before, change.field)},
                                   {"after", text(change.after, change.field)}});
    }
    return fill(kSeveralChanges(),
                {{"app", app}, {"storeName", storeName}, {"parts", parts(changes, store, true)}});
}

} // namespace tallisk::Strings::RivalChanges
