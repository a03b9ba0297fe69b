#include "FuzzInput.h"

#include "Records/ParseError.h"
#include "StoreAccess/AppStore/AppleHints.h"
#include "StoreAccess/HTMLText.h"

#include <plist/plist.h>

#include <memory>

using namespace tallisk;

namespace {

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<std::remove_pointer_t<plist_t>, PlistFree>;

// The same property list written in the binary form, when the bytes are one; nothing either when
// libplist cannot read back what it wrote (as for some strings that are not UTF-8).
std::optional<std::string> binaryForm(std::string_view body)
{
    plist_t read = nullptr;
    plist_from_memory(body.data(), static_cast<std::uint32_t>(body.size()), &read);
    const PlistPtr root(read);
    if (!root) return std::nullopt;
    char* written = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root.get(), &written, &length);
    if (!written) return std::nullopt;
    std::string binary(written, length);
    plist_to_bin_free(written);
    plist_t again = nullptr;
    plist_from_memory(binary.data(), length, &again);
    if (!PlistPtr(again)) return std::nullopt;
    return binary;
}

} // namespace

// A hints answer, whose terms are text, and the same property list written in the binary form:
// both read the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto body = fuzz::bytes(data, size);
    std::vector<std::string> terms;
    try {
        terms = AppleHints::parse(body);
    } catch (const ParseError& error) {
        const bool notAPlist =
            error.errorCase() == ParseError::Case::malformed && error.detail() == "not a plist";
        const bool noHints =
            error.errorCase() == ParseError::Case::missing && error.detail() == "hints";
        fuzz::check(notAPlist || noHints, "the only failures are no plist and no hints");
        return 0;
    }
    bool plain = true;
    for (const auto& term : terms) {
        fuzz::check(HTMLText::decodeUTF8(term) == term, "every term is UTF-8 text");
        plain = plain && term.find("\uFFFD") == std::string::npos &&
                term.find('\0') == std::string::npos;
    }
    // libplist writes bytes that are not UTF-8 (read as U+FFFD) as it likes and cuts a string at
    // a NUL: only terms of plain text must come back the same.
    if (!plain) return 0;
    if (const auto binary = binaryForm(body))
        fuzz::check(AppleHints::parse(*binary) == terms, "both forms give the same hints");
    return 0;
}
