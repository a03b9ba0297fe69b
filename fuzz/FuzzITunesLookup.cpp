/*
 * Parses the input as a lookup answer, checks each entry's id, languages and icon, then builds a
 * listing snapshot from that entry alone.
 */
#include "FuzzInput.h"

#include "Records/ParseError.h"
#include "StoreAccess/AppStore/AppStoreListing.h"
#include "StoreAccess/AppStore/ITunesLookup.h"

using namespace tallisk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Only ParseError is an accepted refusal. A failed check aborts rather than throws, so this
    // catch cannot hide it.
    try {
        for (const auto& [id, reading] : ITunesLookup::parse(fuzz::bytes(data, size))) {
            fuzz::check(!id.empty() && id.find_first_not_of("-0123456789") == std::string::npos,
                        "the key is a decimal id");
            for (const auto& language : reading.languages)
                fuzz::check(language.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") ==
                                std::string::npos,
                            "languages are lower-cased");
            fuzz::check(!reading.icon || reading.icon->ends_with("/128x128bb.png"),
                        "the icon is the 128-pixel one");
            (void)reading.appleStore();
            const auto snapshot = AppStoreListing::snapshot(std::nullopt, reading);
            // The snapshot is tested before it is dereferenced. If the name field is absent, at
            // throws std::out_of_range, which the catch below does not take.
            fuzz::check(snapshot && snapshot->fields.at(ListingField::name) == reading.name,
                        "a lookup alone gives its name");
        }
    } catch (const ParseError&) {
    }
    return 0;
}
