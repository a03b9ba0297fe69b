/*
 * Builds one listing snapshot from whichever of two readings of an app exist. The name and
 * subtitle follow the page, while version, screenshots, rating and rating count are taken from the
 * lookup first and from the page only where the lookup has nothing. The promotional text needs
 * both readings, because it is found by taking the lookup's description off the end of the page's
 * text. A value that neither reading can supply is left unassigned.
 */
#include "StoreAccess/AppStore/AppStoreListing.h"

#include "Records/ListingHash.h"
#include "StoreAccess/Detail/ListingFigures.h"
#include "Text/UnicodeText.h"

namespace tallisk::AppStoreListing {
namespace {

// The promotional text: the page's text shows it before the description. Nothing when the page's
// text does not end with the lookup's description, so that a changed description is never read as
// a promotional text.
std::optional<std::string> promotionalText(std::string_view pageText, std::string_view description)
{
    // Equal texts give an empty text, not nothing: it is then known that the app has no
    // promotional text, and the field is set to say so.
    if (pageText == description) return std::string();
    if (!pageText.ends_with(description)) return std::nullopt;
    // With the page text "New!", two line breaks and "Draw maps.", and the description "Draw
    // maps.", the first 16 - 10 = 6 characters remain, and trimming leaves "New!".
    return std::string(trimmedWhitespace(pageText.substr(0, pageText.size() - description.size())));
}

} // namespace

std::optional<ListingSnapshot> snapshot(const std::optional<ProductPageReading>& page,
                                        const std::optional<LookupReading>& lookup)
{
    if (!page && !lookup) return std::nullopt;
    ListingSnapshot snapshot;
    auto& fields = snapshot.fields;

    // The return above ensures that a lookup exists whenever the page is absent, so the lookup is
    // read here without a test of its own.
    fields[ListingField::name] = page ? page->name : lookup->name;
    if (page) fields[ListingField::subtitle] = page->subtitle;
    if (lookup) fields[ListingField::descriptionHash] = ListingHash::text(lookup->description);
    if (page && lookup && page->text)
        if (auto promotional = promotionalText(*page->text, lookup->description))
            fields[ListingField::promotionalText] = std::move(*promotional);

    if (lookup && lookup->version)
        fields[ListingField::version] = *lookup->version;
    else if (page && page->version)
        fields[ListingField::version] = *page->version;

    // An empty list counts as no answer, so a lookup without screenshots gives way to the page,
    // and the hash of an empty list is never stored.
    if (lookup && !lookup->screenshots.empty())
        fields[ListingField::screenshotsHash] = ListingHash::screenshots(lookup->screenshots);
    else if (page && !page->screenshots.empty())
        fields[ListingField::screenshotsHash] = ListingHash::screenshots(page->screenshots);

    // Rating and count fall back independently of each other, so one may come from the lookup and
    // the other from the page.
    auto rating = lookup ? lookup->rating : std::nullopt;
    if (!rating && page) rating = page->rating;
    if (rating) fields[ListingField::rating] = ListingFigures::rating(*rating);

    auto ratingCount = lookup ? lookup->ratingCount : std::nullopt;
    if (!ratingCount && page) ratingCount = page->ratingCount;
    if (ratingCount) fields[ListingField::ratingCount] = ListingFigures::count(*ratingCount);
    return snapshot;
}

} // namespace tallisk::AppStoreListing
