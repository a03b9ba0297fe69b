#include "StoreAccess/AppStore/AppStoreListing.h"

#include "Records/ListingHash.h"
#include "StoreAccess/Detail/ListingText.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace tallisk::AppStoreListing {
namespace {

// `text` without white space or line breaks (any Unicode White_Space character) at either end.
std::string trimmed(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t begin = 0;
    while (begin < length) {
        int32_t next = begin;
        UChar32 c = 0;
        U8_NEXT(bytes, next, length, c);
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        begin = next;
    }
    int32_t end = length;
    while (end > begin) {
        int32_t previous = end;
        UChar32 c = 0;
        U8_PREV(bytes, begin, previous, c);
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        end = previous;
    }
    return std::string(
        text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

// The promotional text: the page's text shows it before the description. Nothing when the page's
// text does not end with the lookup's description, so that a changed description is never read as
// a promotional text.
std::optional<std::string> promotionalText(std::string_view pageText, std::string_view description)
{
    if (pageText == description) return std::string();
    if (!pageText.ends_with(description)) return std::nullopt;
    return trimmed(pageText.substr(0, pageText.size() - description.size()));
}

} // namespace

std::optional<ListingSnapshot> snapshot(const std::optional<ProductPageReading>& page,
                                        const std::optional<LookupReading>& lookup)
{
    if (!page && !lookup) return std::nullopt;
    ListingSnapshot snapshot;
    auto& fields = snapshot.fields;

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

    if (lookup && !lookup->screenshots.empty())
        fields[ListingField::screenshotsHash] = ListingHash::screenshots(lookup->screenshots);
    else if (page && !page->screenshots.empty())
        fields[ListingField::screenshotsHash] = ListingHash::screenshots(page->screenshots);

    auto rating = lookup ? lookup->rating : std::nullopt;
    if (!rating && page) rating = page->rating;
    if (rating) fields[ListingField::rating] = ListingText::rating(*rating);

    auto ratingCount = lookup ? lookup->ratingCount : std::nullopt;
    if (!ratingCount && page) ratingCount = page->ratingCount;
    if (ratingCount) fields[ListingField::ratingCount] = ListingText::count(*ratingCount);
    return snapshot;
}

} // namespace tallisk::AppStoreListing
