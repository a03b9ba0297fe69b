#include "FuzzInput.h"

#include "History/ArchivedListing.h"
#include "Text/UnicodeText.h"

using namespace tallisk;

// Any bytes as a captured store page of either store: never a failure, and a listing is a trimmed
// name with at most the second line of its store.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto page = fuzz::bytes(data, size);
    (void)ArchivedListing::isEnglish(ArchivedListing::text(page));
    for (const auto store : {Store::appStore, Store::googlePlay}) {
        const auto listing = ArchivedListing::read(store, page);
        if (!listing) continue;
        const auto name = listing->fields.find(ListingField::name);
        fuzz::check(name != listing->fields.end() && !name->second.empty(), "a listing is named");
        for (const auto& [field, value] : listing->fields) {
            fuzz::check(field == ListingField::name ||
                            field == (store == Store::googlePlay ? ListingField::shortDescription
                                                                 : ListingField::subtitle),
                        "only the store's own second line");
            fuzz::check(trimmedWhitespace(value) == value, "values are trimmed");
            fuzz::check(isValidUTF8(value), "values are UTF-8");
        }
    }
    return 0;
}
