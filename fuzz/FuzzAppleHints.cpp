#include "FuzzInput.h"

#include "Records/ParseError.h"
#include "StoreAccess/AppStore/AppleHints.h"
#include "StoreAccess/AppStore/PropertyList.h"
#include "StoreAccess/HTMLText.h"

#include <plist/plist.h>

#include <optional>
#include <string>
#include <vector>

using namespace tallisk;

namespace {

// The list the reader read from an answer, written in the binary form; nothing when it reads none.
std::optional<std::string> binaryForm(std::string_view body)
{
    const auto root = PropertyList::read(body);
    if (!root) return std::nullopt;
    char* written = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root.get(), &written, &length);
    if (!written) return std::nullopt;
    std::string binary(written, length);
    plist_to_bin_free(written);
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
    for (const auto& term : terms)
        fuzz::check(HTMLText::decodeUTF8(term) == term && term.find('\0') == std::string::npos,
                    "every term is UTF-8 text");
    const auto written = binaryForm(body);
    fuzz::check(written.has_value(), "libplist writes every list the reader reads");
    // The binary form may take more bytes than the XML one (a byte that is not UTF-8 becomes two of
    // UTF-16), and an answer past the size bound is refused for its size alone.
    if (written->size() > PropertyList::kLargestAnswer) return 0;
    std::optional<std::vector<std::string>> again;
    try {
        again = AppleHints::parse(*written);
    } catch (const ParseError&) {
    }
    fuzz::check(again.has_value(), "the binary form of a list read is read");
    fuzz::check(*again == terms, "both forms give the same hints");
    return 0;
}
