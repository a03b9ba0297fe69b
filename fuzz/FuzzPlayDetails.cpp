/*
 * Feeds arbitrary bytes to the details-page parser, which may either throw a ParseError or return
 * a listing that has a name, none of the fields in kNeverSet and, if a version is present, one
 * already reduced to its number.
 */
#include "FuzzInput.h"

#include "Records/ParseError.h"
#include "StoreAccess/AppStore/AppStoreProductPage.h"
#include "StoreAccess/GooglePlay/PlayDetails.h"

using namespace tallisk;

namespace {

const std::array kNeverSet{ListingField::subtitle, ListingField::keywords,
                           ListingField::promotionalText, ListingField::icon};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const auto listing = PlayDetails::parse(fuzz::bytes(data, size));
        fuzz::check(listing.fields.contains(ListingField::name), "a listing has its name");
        for (const auto field : kNeverSet)
            fuzz::check(!listing.fields.contains(field), "the details page never sets that field");
        // A missing version is accepted; a present one must come back from versionNumber
        // unchanged, so any version it would still alter fails.
        if (const auto version = listing.fields.find(ListingField::version);
            version != listing.fields.end())
            fuzz::check(AppStoreProductPage::versionNumber(version->second) == version->second,
                        "the version is a bare version number");
    } catch (const ParseError&) {
    }
    return 0;
}
