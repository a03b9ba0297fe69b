#pragma once

#include <plist/plist.h>

#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>

// The property lists of outside answers (the search hints), read within bounds that a real answer
// never nears: a few kilobytes, a few levels and a few hundred objects, against at most
// kLargestAnswer bytes, kDeepestList levels, kMostObjects objects and kMostBytes bytes of text and
// data. Objects and bytes are counted as they are once read, a shared binary object at every
// reference to it, so that what is read costs no more than a small multiple of the answer.
namespace tallisk::PropertyList {

constexpr std::size_t kLargestAnswer = 128 * 1024;
constexpr int kDeepestList = 32;
constexpr std::size_t kMostObjects = 65536;
// Above the most text any XML answer of kLargestAnswer bytes holds (each byte that is not UTF-8
// reads as the three bytes of U+FFFD), so that the size alone bounds that form.
constexpr std::size_t kMostBytes = 4 * kLargestAnswer;

struct Free {
    void operator()(plist_t node) const { plist_free(node); }
};
using Ptr = std::unique_ptr<std::remove_pointer_t<plist_t>, Free>;

// The list of an answer in the binary form ("bplist00") or the XML one; null when the bytes are
// neither, or the list passes a bound. The binary form is read by libplist once its objects are
// measured; the XML form is read here, in one pass without recursion, and any markup a property
// list does not use (a DTD's internal subset, CDATA, an entity other than the five predefined ones
// and character references, an unknown element, an attribute but on the root) refuses it. Every
// string and key is UTF-8 text without control characters but tab, line feed and carriage return:
// in the XML form each ill-formed sequence reads as U+FFFD, and a binary string that is no text (a
// byte past ASCII in a one-byte string, a surrogate out of its pair, a control character) refuses
// the list.
Ptr read(std::string_view body);

} // namespace tallisk::PropertyList
