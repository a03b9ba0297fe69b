/*
 * Tries the version reader and the page reader on the same bytes, then merges a page that parses
 * with no lookup beside it. The version check stands outside the try block, so it also covers
 * bytes the page reader refuses.
 */
#include "FuzzInput.h"

#include "Records/ParseError.h"
#include "StoreAccess/AppStore/AppStoreListing.h"
#include "StoreAccess/AppStore/AppStoreProductPage.h"

using namespace tallisk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = fuzz::bytes(data, size);
    if (const auto version = AppStoreProductPage::versionNumber(input))
        fuzz::check(input.find(*version) != std::string_view::npos,
                    "a version number is part of its text");
    try {
        const auto page = AppStoreProductPage::parse(input);
        // Reading the number out of an already extracted version must give it back whole, with
        // nothing left to strip.
        if (page.version)
            fuzz::check(AppStoreProductPage::versionNumber(*page.version) == page.version,
                        "the page's version is a bare version number");
        const auto snapshot = AppStoreListing::snapshot(page, std::nullopt);
        fuzz::check(snapshot && snapshot->fields.at(ListingField::name) == page.name &&
                        snapshot->fields.at(ListingField::subtitle) == page.subtitle,
                    "a page gives its name and subtitle");
    } catch (const ParseError&) {
    }
    return 0;
}
