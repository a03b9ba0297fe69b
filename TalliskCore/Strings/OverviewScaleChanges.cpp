/*
 * Words the listing changes marked on the overview chart, both the user's own and a competitor's.
 * For the user's changes, the fields become words, the words become one phrase, and the phrase is
 * capitalised and set in a sentence with the day. The language decides whether each field brings
 * its own possessive, and the fields decide whether the French verb is singular or plural. A
 * competitor's change needs only a choice between three ready sentences.
 */
#include "Strings/OverviewScaleChanges.h"

#include "Strings/Capitalised.h"
#include "Strings/TextHelpers.h"

namespace tallisk::Strings::OverviewScale {

namespace {

constexpr Text kYourName{"your name", "ton nom"};
constexpr Text kYourSubtitle{"your subtitle", "ton sous-titre"};
constexpr Text kYourKeywords{"your keywords", "tes mots-clés"};
constexpr Text kYourVersion{"your version", "ta version"};
constexpr Text kYourPromotionalText{"your promotional text", "ton texte promotionnel"};
constexpr Text kYourDescription{"your description", "ta description"};
constexpr Text kYourScreenshots{"your screenshots", "tes captures"};
constexpr Text kYourShortDescription{"your short description", "ta description courte"};
constexpr Text kYourIcon{"your icon", "ton icône"};

// English writes the fields' plain names after one "your"; French gives each its possessive.
constexpr Text kYourFields{"your {fields}", "{fields}"};
// The French verb agrees with the possessive: plural for several fields or a plural noun.
constexpr Text kChangedOne{"{fields} changed, {day}", "{fields} a changé, {day}"};
constexpr Text kChangedMany{"{fields} changed, {day}", "{fields} ont changé, {day}"};

constexpr Text kCompetitorSubtitle{"{name} changed its subtitle, {day}",
                                   "{name} a changé de sous-titre, {day}"};
constexpr Text kCompetitorBoth{"{name} changed its name and subtitle, {day}",
                               "{name} a changé de nom et de sous-titre, {day}"};
constexpr Text kCompetitorRenamed{"{name} renamed, {day}", "{name} a changé de nom, {day}"};

// Says whether the French verb must be plural. Two fields or more always are; a single one is
// plural only when its possessive starts with "tes", as in "tes mots-clés" and "tes captures". A
// new field with a plural French name has to be added here. An empty list gives false without
// front() being called.
bool isPlural(const std::vector<ListingField>& fields)
{
    if (fields.size() > 1) return true;
    return fields.size() == 1 && (fields.front() == ListingField::keywords ||
                                  fields.front() == ListingField::screenshotsHash);
}

} // namespace

std::string possessive(ListingField field)
{
    // Ratings, rating counts and installs are store figures with no possessive text above, so they
    // leave the switch and return their plain field name.
    switch (field) {
    case ListingField::name:
        return std::string(kYourName());
    case ListingField::subtitle:
        return std::string(kYourSubtitle());
    case ListingField::keywords:
        return std::string(kYourKeywords());
    case ListingField::version:
        return std::string(kYourVersion());
    case ListingField::promotionalText:
        return std::string(kYourPromotionalText());
    case ListingField::descriptionHash:
        return std::string(kYourDescription());
    case ListingField::screenshotsHash:
        return std::string(kYourScreenshots());
    case ListingField::shortDescription:
        return std::string(kYourShortDescription());
    case ListingField::icon:
        return std::string(kYourIcon());
    case ListingField::rating:
    case ListingField::ratingCount:
    case ListingField::installs:
        break;
    }
    return std::string(fieldName(field));
}

std::string yourChange(const std::vector<ListingField>& fields, const Day& day)
{
    std::vector<std::string> words;
    // Only French calls possessive here; in English it would repeat the "your" that kYourFields
    // puts before the list.
    for (const auto field : fields)
        words.push_back(language() == UILanguage::fr ? possessive(field)
                                                     : std::string(fieldName(field)));
    const std::string listed = fill(kYourFields(), {{"fields", list(words)}});
    const Text& changed = isPlural(fields) ? kChangedMany : kChangedOne;
    // Capitalising waits until the list is inside its pattern, because the first word differs by
    // language. The icon alone gives "Your icon changed" in English and "Ton icône a changé" in
    // French, each followed by the day.
    return fill(changed(), {{"fields", capitalised(listed)}, {"day", shortDay(day)}});
}

std::string competitorChange(std::string_view name, bool renamed, bool subtitle, const Day& day)
{
    // A rename decides first: without one the subtitle sentence is used even if `subtitle` is
    // false, so the caller should ask only when something changed.
    const Text& pattern =
        !renamed ? kCompetitorSubtitle : (subtitle ? kCompetitorBoth : kCompetitorRenamed);
    return fill(pattern(), {{"name", name}, {"day", shortDay(day)}});
}

} // namespace tallisk::Strings::OverviewScale
