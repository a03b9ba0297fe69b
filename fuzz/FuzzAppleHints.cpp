#include "FuzzInput.h"

#include "Records/ParseError.h"
#include "StoreAccess/AppStore/AppleHints.h"
#include "StoreAccess/AppStore/PropertyList.h"
#include "StoreAccess/HTMLText.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace tallisk;

namespace {

// What the reader's bounds count in a list it read: its depth (each array or dictionary a level),
// its objects (each key one too) and the bytes of its strings, keys and data. A shared binary
// object is a copy at each reference once read, so each copy counts.
struct Measure {
    int depth = 0;
    std::uint64_t objects = 0;
    std::uint64_t bytes = 0;
};

Measure measure(plist_t root)
{
    Measure total;
    std::vector<std::pair<plist_t, int>> open{{root, 0}}; // a node and the containers above it
    while (!open.empty()) {
        const auto [node, above] = open.back();
        open.pop_back();
        ++total.objects;
        std::uint64_t length = 0;
        switch (plist_get_node_type(node)) {
        case PLIST_STRING:
            plist_get_string_ptr(node, &length);
            total.bytes += length;
            break;
        case PLIST_DATA:
            plist_get_data_ptr(node, &length);
            total.bytes += length;
            break;
        case PLIST_ARRAY:
            total.depth = std::max(total.depth, above + 1);
            for (std::uint32_t i = 0; i < plist_array_get_size(node); ++i)
                open.emplace_back(plist_array_get_item(node, i), above + 1);
            break;
        case PLIST_DICT: {
            total.depth = std::max(total.depth, above + 1);
            plist_dict_iter items = nullptr;
            plist_dict_new_iter(node, &items);
            while (true) {
                char* key = nullptr;
                plist_t value = nullptr;
                plist_dict_next_item(node, items, &key, &value);
                if (!value) break;
                ++total.objects;
                total.bytes += std::strlen(key);
                std::free(key);
                open.emplace_back(value, above + 1);
            }
            std::free(items);
            break;
        }
        default:
            break;
        }
    }
    return total;
}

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
// both read the same. Whatever list the reader reads is within its bounds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto body = fuzz::bytes(data, size);
    if (const auto root = PropertyList::read(body)) {
        fuzz::check(body.size() <= PropertyList::kLargestAnswer,
                    "a list past the size bound is refused");
        const auto read = measure(root.get());
        fuzz::check(read.depth <= PropertyList::kDeepestList,
                    "a list read is within the depth bound");
        fuzz::check(read.objects <= PropertyList::kMostObjects,
                    "a list read is within the object bound");
        fuzz::check(read.bytes <= PropertyList::kMostBytes, "a list read is within the byte bound");
    }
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
