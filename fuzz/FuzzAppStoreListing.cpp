/*
 * Checks how a page reading and a lookup reading merge into one snapshot. The two halves of the
 * input parse in separate try blocks, so a refusal of one leaves that side empty and the other
 * still reaches the merge.
 */
#include "FuzzInput.h"

#include "Records/ParseError.h"
#include "StoreAccess/AppStore/AppStoreListing.h"

using namespace tallisk;

namespace {

const std::array kNeverSet{ListingField::keywords, ListingField::shortDescription,
                           ListingField::installs, ListingField::icon};

} // namespace

// A lookup answer, a NUL byte, then a product page: both read, then merged app by app.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto [lookupBody, pageBody] = fuzz::split(fuzz::bytes(data, size));
    std::optional<ProductPageReading> page;
    try {
        page = AppStoreProductPage::parse(pageBody);
    } catch (const ParseError&) {
    }
    std::map<std::string, LookupReading> lookups;
    try {
        lookups = ITunesLookup::parse(lookupBody);
    } catch (const ParseError&) {
    }
    // The leading nullopt merges the page once without a lookup, so two apps found give three
    // merges. If the page was refused too, that first round has no source and must yield no
    // snapshot.
    std::vector<std::optional<LookupReading>> readings{std::nullopt};
    for (const auto& [id, reading] : lookups)
        readings.emplace_back(reading);
    for (const auto& lookup : readings) {
        const auto snapshot = AppStoreListing::snapshot(page, lookup);
        fuzz::check(snapshot.has_value() == (page || lookup), "a snapshot needs a reading");
        if (!snapshot) continue;
        for (const auto field : kNeverSet)
            fuzz::check(!snapshot->fields.contains(field), "the merge never sets that field");
        // The field is optional, but when present it needs both readings, and it may not be longer
        // in bytes than the page's text.
        if (const auto promotional = snapshot->fields.find(ListingField::promotionalText);
            promotional != snapshot->fields.end())
            fuzz::check(page && page->text && lookup &&
                            promotional->second.size() <= page->text->size(),
                        "promotional text comes from the page's text");
    }
    return 0;
}
