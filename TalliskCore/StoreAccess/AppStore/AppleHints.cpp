#include "StoreAccess/AppStore/AppleHints.h"

#include "Records/ParseError.h"
#include "Records/Store.h"
#include "StoreAccess/HTMLText.h"
#include "StoreAccess/StoreConstants.h"
#include "StoreAccess/Transport/QueryItems.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tallisk::AppleHints {
namespace {

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<std::remove_pointer_t<plist_t>, PlistFree>;

bool isDictionary(plist_t node)
{
    return node && plist_get_node_type(node) == PLIST_DICT;
}

// libplist reads, frees and writes a property list one call deeper for each level, and reads a
// binary object again for each reference to it. A hints answer is about a kilobyte and three
// levels deep; anything far beyond that is refused before libplist sees it, well short of what
// would overflow the stack (some 85,000 binary levels) or unfold a few hundred bytes into
// millions of objects.
constexpr std::size_t kLargestAnswer = 128 * 1024;
constexpr int kDeepestList = 32;
constexpr std::uint64_t kMostObjects = 65536;

constexpr std::string_view kBinaryMagic = "bplist00";

std::optional<std::uint64_t> bigEndian(std::string_view bytes, std::uint64_t at, unsigned width)
{
    if (width == 0 || width > 8 || at > bytes.size() || bytes.size() - at < width)
        return std::nullopt;
    std::uint64_t value = 0;
    for (unsigned i = 0; i < width; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[static_cast<std::size_t>(at + i)]);
    return value;
}

// The object table of a binary property list: where each object starts, and which objects an
// array, set or dictionary refers to.
class BinaryObjects {
public:
    struct Refs {
        bool container = false; // an array, set or dictionary, even an empty one
        std::uint64_t start = 0;
        std::uint64_t count = 0;
    };

    static std::optional<BinaryObjects> read(std::string_view body)
    {
        constexpr std::size_t kTrailer = 32;
        if (body.size() < kBinaryMagic.size() + kTrailer) return std::nullopt;
        BinaryObjects objects(body);
        const std::size_t trailer = body.size() - kTrailer;
        objects.m_offsetWidth = static_cast<unsigned char>(body[trailer + 6]);
        objects.m_refWidth = static_cast<unsigned char>(body[trailer + 7]);
        const auto count = bigEndian(body, trailer + 8, 8);
        const auto top = bigEndian(body, trailer + 16, 8);
        const auto table = bigEndian(body, trailer + 24, 8);
        if (!count || !top || !table || *top >= *count) return std::nullopt;
        if (objects.m_offsetWidth == 0 || objects.m_offsetWidth > 8 || objects.m_refWidth == 0 ||
            objects.m_refWidth > 8)
            return std::nullopt;
        if (*table > trailer || (trailer - *table) / objects.m_offsetWidth < *count)
            return std::nullopt;
        objects.m_count = *count;
        objects.m_top = *top;
        objects.m_table = *table;
        return objects;
    }

    std::uint64_t count() const { return m_count; }
    std::uint64_t top() const { return m_top; }

    // None when the object lies outside the bytes; no references for a plain value.
    std::optional<Refs> refs(std::uint64_t object) const
    {
        const auto at = bigEndian(m_body, m_table + object * m_offsetWidth, m_offsetWidth);
        if (!at || *at >= m_body.size()) return std::nullopt;
        const auto marker = static_cast<unsigned char>(m_body[static_cast<std::size_t>(*at)]);
        const unsigned kind = marker >> 4;
        const bool array = kind == 0xA || kind == 0xC;
        if (!array && kind != 0xD) return Refs{};
        std::uint64_t count = marker & 0x0F;
        std::uint64_t start = *at + 1;
        if (count == 0x0F) {
            // A longer count follows as an integer object of 1, 2, 4 or 8 bytes.
            const auto length = bigEndian(m_body, start, 1);
            if (!length || (*length >> 4) != 0x1 || (*length & 0x0F) > 3) return std::nullopt;
            const unsigned width = 1U << (*length & 0x0F);
            const auto longer = bigEndian(m_body, start + 1, width);
            if (!longer) return std::nullopt;
            count = *longer;
            start += 1 + width;
        }
        // A dictionary refers to its keys, then to its values.
        const std::uint64_t factor = array ? 1 : 2;
        if (start > m_body.size() || count > (m_body.size() - start) / m_refWidth / factor)
            return std::nullopt;
        return Refs{true, start, count * factor};
    }

    std::optional<std::uint64_t> ref(const Refs& refs, std::uint64_t index) const
    {
        const auto object = bigEndian(m_body, refs.start + index * m_refWidth, m_refWidth);
        if (!object || *object >= m_count) return std::nullopt;
        return object;
    }

private:
    explicit BinaryObjects(std::string_view body) : m_body(body) {}

    std::string_view m_body;
    unsigned m_offsetWidth = 0;
    unsigned m_refWidth = 0;
    std::uint64_t m_count = 0;
    std::uint64_t m_top = 0;
    std::uint64_t m_table = 0;
};

// Whether libplist may read a binary property list: every reference in range, no object inside
// itself, no deeper than kDeepestList, and no more than kMostObjects once each reference is read
// as a copy. One walk over the objects, each measured once; nothing here recurses.
bool binaryFits(std::string_view body)
{
    const auto objects = BinaryObjects::read(body);
    if (!objects) return false;
    enum class Mark : unsigned char { unseen, open, measured };
    std::vector<Mark> marks(static_cast<std::size_t>(objects->count()), Mark::unseen);
    std::vector<int> depths(marks.size(), 0);
    std::vector<std::uint64_t> unfolded(marks.size(), 1);
    struct Step {
        std::uint64_t object;
        BinaryObjects::Refs refs;
        std::uint64_t next = 0;
    };
    std::vector<Step> path;
    const auto enter = [&](std::uint64_t object) {
        const auto refs = objects->refs(object);
        if (!refs) return false;
        marks[object] = Mark::open;
        depths[object] = refs->container ? 1 : 0;
        path.push_back({object, *refs});
        return path.size() <= static_cast<std::size_t>(kDeepestList) + 1;
    };
    if (!enter(objects->top())) return false;
    while (!path.empty()) {
        Step& step = path.back();
        if (step.next == step.refs.count) {
            const std::uint64_t done = step.object;
            marks[done] = Mark::measured;
            path.pop_back();
            if (path.empty()) break;
            const std::uint64_t parent = path.back().object;
            depths[parent] = std::max(depths[parent], depths[done] + 1);
            unfolded[parent] += unfolded[done];
            if (depths[parent] > kDeepestList || unfolded[parent] > kMostObjects) return false;
            continue;
        }
        const auto child = objects->ref(step.refs, step.next++);
        if (!child || marks[*child] == Mark::open) return false;
        if (marks[*child] == Mark::unseen) {
            if (!enter(*child)) return false;
            continue;
        }
        const std::uint64_t parent = step.object;
        depths[parent] = std::max(depths[parent], depths[*child] + 1);
        unfolded[parent] += unfolded[*child];
        if (depths[parent] > kDeepestList || unfolded[parent] > kMostObjects) return false;
    }
    return true;
}

// Whether an XML property list nests its arrays and dictionaries no deeper than kDeepestList.
// libplist's own XML reader keeps its levels on the heap, but freeing or writing the list
// recurses; the size limit alone keeps any list far from the stack's end, and this keeps an XML
// answer to the same shape as a binary one.
bool xmlFits(std::string_view body)
{
    int depth = 0;
    std::size_t at = 0;
    while ((at = body.find('<', at)) != std::string_view::npos) {
        const auto rest = body.substr(at);
        const auto skip = [&](std::string_view open, std::string_view close) {
            if (!rest.starts_with(open)) return false;
            const auto end = body.find(close, at + open.size());
            at = end == std::string_view::npos ? body.size() : end + close.size();
            return true;
        };
        if (skip("<!--", "-->") || skip("<![CDATA[", "]]>") || skip("<?", "?>") || skip("<!", ">"))
            continue;
        const auto end = body.find('>', at);
        if (end == std::string_view::npos) break;
        const auto tag = body.substr(at + 1, end - at - 1);
        at = end + 1;
        const bool closing = tag.starts_with('/');
        const auto name =
            tag.substr(closing ? 1 : 0, tag.find_first_of(" \t\r\n/", 1) - (closing ? 1 : 0));
        if (name != "array" && name != "dict") continue;
        if (closing)
            --depth;
        else if (!tag.ends_with('/') && ++depth > kDeepestList)
            return false;
    }
    return true;
}

bool fitsReader(std::string_view body)
{
    if (body.empty() || body.size() > kLargestAnswer) return false;
    return body.starts_with(kBinaryMagic) ? binaryFits(body) : xmlFits(body);
}

} // namespace

HTTPRequest request(std::string_view prefix, std::string_view storefrontID)
{
    std::string storefront(storefrontID);
    storefront += "-1,";
    storefront += *searchPlatform(Store::appStore);
    return HTTPRequest(storeAddress(kAppStoreSearchHost, "/WebObjects/MZSearchHints.woa/wa/hints",
                                    {{"clientApplication", "Software"}, {"term", prefix}}),
                       "GET",
                       {{"User-Agent", std::string(StoreConstants::appStoreUA)},
                        {"X-Apple-Store-Front", std::move(storefront)}});
}

std::vector<std::string> parse(std::string_view body)
{
    plist_t read = nullptr;
    if (fitsReader(body))
        plist_from_memory(body.data(), static_cast<std::uint32_t>(body.size()), &read);
    const PlistPtr root(read);
    if (!root) throw ParseError::malformed("not a plist");

    const plist_t hints =
        isDictionary(root.get()) ? plist_dict_get_item(root.get(), "hints") : nullptr;
    if (!hints || plist_get_node_type(hints) != PLIST_ARRAY) throw ParseError::missing("hints");
    const std::uint32_t count = plist_array_get_size(hints);
    for (std::uint32_t i = 0; i < count; ++i)
        if (!isDictionary(plist_array_get_item(hints, i))) throw ParseError::missing("hints");

    std::vector<std::string> terms;
    for (std::uint32_t i = 0; i < count; ++i) {
        const plist_t term = plist_dict_get_item(plist_array_get_item(hints, i), "term");
        if (!term || plist_get_node_type(term) != PLIST_STRING) continue;
        std::uint64_t length = 0;
        const char* text = plist_get_string_ptr(term, &length);
        // libplist hands string bytes over unchecked (a Latin-1 byte in an XML list, a high
        // byte in a binary ASCII string); the terms must be UTF-8 text like every other.
        terms.emplace_back(
            text ? HTMLText::decodeUTF8(std::string_view(text, static_cast<std::size_t>(length)))
                 : std::string());
    }
    return terms;
}

} // namespace tallisk::AppleHints
