#include "StoreAccess/AppStore/PropertyList.h"

#include "StoreAccess/HTMLText.h"
#include "Text/Base64.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tallisk::PropertyList {
namespace {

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

// Whether a character may stand in a string: XML's own rule, which the XML form keeps by its
// syntax, so that a string of either form reads the same in the other.
bool isText(std::uint64_t character)
{
    return character >= 0x20 || character == '\t' || character == '\n' || character == '\r';
}

// The object table of a binary property list: where each object starts, which objects an array,
// set or dictionary refers to, and how many bytes of text or data a string or data object holds.
class BinaryObjects {
public:
    struct Object {
        bool container = false; // an array, set or dictionary, even an empty one
        std::uint64_t start = 0;
        std::uint64_t count = 0;
        std::uint64_t bytes = 0; // a string's bytes once read as UTF-8, or data's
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

    // None when the object, or what it holds, lies outside the bytes.
    std::optional<Object> object(std::uint64_t index) const
    {
        const auto at = bigEndian(m_body, m_table + index * m_offsetWidth, m_offsetWidth);
        if (!at || *at >= m_body.size()) return std::nullopt;
        const auto marker = static_cast<unsigned char>(m_body[static_cast<std::size_t>(*at)]);
        const unsigned kind = marker >> 4;
        const bool array = kind == 0xA || kind == 0xC;
        const bool dictionary = kind == 0xD;
        const bool data = kind == 0x4;
        const bool ascii = kind == 0x5;
        const bool utf16 = kind == 0x6;
        if (!array && !dictionary && !data && !ascii && !utf16) return Object{};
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
        if (start > m_body.size()) return std::nullopt;
        const std::uint64_t room = m_body.size() - start;
        if (data || ascii) {
            if (count > room) return std::nullopt;
            const auto bytes =
                m_body.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
            if (ascii && !std::all_of(bytes.begin(), bytes.end(), [](char c) {
                    const auto byte = static_cast<unsigned char>(c);
                    return byte < 0x80 && isText(byte);
                }))
                return std::nullopt;
            return Object{false, start, 0, count};
        }
        if (utf16) {
            if (count > room / 2) return std::nullopt;
            const auto bytes = utf8Length(start, count);
            if (!bytes) return std::nullopt;
            return Object{false, start, 0, *bytes};
        }
        // A dictionary refers to its keys, then to its values.
        const std::uint64_t factor = array ? 1 : 2;
        if (count > room / m_refWidth / factor) return std::nullopt;
        return Object{true, start, count * factor, 0};
    }

    std::optional<std::uint64_t> ref(const Object& object, std::uint64_t index) const
    {
        const auto ref = bigEndian(m_body, object.start + index * m_refWidth, m_refWidth);
        if (!ref || *ref >= m_count) return std::nullopt;
        return ref;
    }

private:
    explicit BinaryObjects(std::string_view body) : m_body(body) {}

    // The bytes of `units` big-endian UTF-16 code units once written in UTF-8; none when they are
    // no text (a surrogate out of its pair, a control character).
    std::optional<std::uint64_t> utf8Length(std::uint64_t start, std::uint64_t units) const
    {
        std::uint64_t bytes = 0;
        for (std::uint64_t i = 0; i < units; ++i) {
            const std::uint64_t unit = *bigEndian(m_body, start + 2 * i, 2);
            if ((unit & 0xF800) == 0xD800) {
                const bool pair = unit < 0xDC00 && i + 1 < units &&
                                  (*bigEndian(m_body, start + 2 * (i + 1), 2) & 0xFC00) == 0xDC00;
                if (!pair) return std::nullopt;
                ++i;
                bytes += 4;
                continue;
            }
            if (!isText(unit)) return std::nullopt;
            bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
        }
        return bytes;
    }

    std::string_view m_body;
    unsigned m_offsetWidth = 0;
    unsigned m_refWidth = 0;
    std::uint64_t m_count = 0;
    std::uint64_t m_top = 0;
    std::uint64_t m_table = 0;
};

// Whether libplist may read a binary property list: every reference in range, no object inside
// itself, and within the bounds once each reference is read as a copy, which is what libplist
// makes of it. One walk over the objects, each measured once; nothing here recurses.
bool binaryFits(std::string_view body)
{
    const auto objects = BinaryObjects::read(body);
    if (!objects) return false;
    enum class Mark : unsigned char { unseen, open, measured };
    struct Size {
        int depth = 0;
        std::uint64_t objects = 1;
        std::uint64_t bytes = 0;
    };
    std::vector<Mark> marks(static_cast<std::size_t>(objects->count()), Mark::unseen);
    std::vector<Size> sizes(marks.size());
    struct Step {
        std::uint64_t index;
        BinaryObjects::Object object;
        std::uint64_t next = 0;
    };
    std::vector<Step> path;
    const auto enter = [&](std::uint64_t index) {
        const auto object = objects->object(index);
        if (!object) return false;
        marks[index] = Mark::open;
        sizes[index] = {object->container ? 1 : 0, 1, object->bytes};
        path.push_back({index, *object});
        return path.size() <= static_cast<std::size_t>(kDeepestList) + 1 &&
               object->bytes <= kMostBytes;
    };
    const auto add = [&](std::uint64_t parent, std::uint64_t child) {
        Size& size = sizes[parent];
        size.depth = std::max(size.depth, sizes[child].depth + 1);
        size.objects += sizes[child].objects;
        size.bytes += sizes[child].bytes;
        return size.depth <= kDeepestList && size.objects <= kMostObjects &&
               size.bytes <= kMostBytes;
    };
    if (!enter(objects->top())) return false;
    while (!path.empty()) {
        Step& step = path.back();
        if (step.next == step.object.count) {
            const std::uint64_t done = step.index;
            marks[done] = Mark::measured;
            path.pop_back();
            if (path.empty()) break;
            if (!add(path.back().index, done)) return false;
            continue;
        }
        const auto child = objects->ref(step.object, step.next++);
        if (!child || marks[*child] == Mark::open) return false;
        if (marks[*child] == Mark::unseen) {
            if (!enter(*child)) return false;
            continue;
        }
        if (!add(step.index, *child)) return false;
    }
    return true;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The XML form, read in one pass with the open arrays and dictionaries on a stack of their own.
class XMLReader {
public:
    explicit XMLReader(std::string_view body) : m_body(body) {}

    Ptr read()
    {
        take("\xEF\xBB\xBF");
        if (!skipMisc(true)) return nullptr;
        if (lookingAt("<!DOCTYPE") && (!doctype() || !skipMisc(true))) return nullptr;
        const auto plist = startTag(true);
        if (!plist || plist->name != "plist" || plist->empty) return nullptr;
        Ptr root;
        while (true) {
            if (!skipMisc(false)) return nullptr;
            if (lookingAt("</")) {
                if (m_open.empty()) {
                    if (!root || !endTag("plist")) return nullptr;
                    break;
                }
                const Level& level = m_open.back();
                if (level.keyed || !endTag(isDictionary(level.node) ? "dict" : "array"))
                    return nullptr;
                m_open.pop_back();
                continue;
            }
            const auto tag = startTag(false);
            if (!tag) return nullptr;
            if (!m_open.empty() && isDictionary(m_open.back().node) && !m_open.back().keyed) {
                auto key = tag->name == "key" ? content(*tag) : std::nullopt;
                if (!key || !count(key->size())) return nullptr;
                m_open.back().key = std::move(*key);
                m_open.back().keyed = true;
                continue;
            }
            if (m_open.empty() && root) return nullptr;
            const bool container = tag->name == "array" || tag->name == "dict";
            if (container && m_open.size() >= static_cast<std::size_t>(kDeepestList))
                return nullptr;
            Ptr node = value(*tag);
            if (!node) return nullptr;
            const plist_t added = node.get();
            attach(root, std::move(node));
            if (container && !tag->empty) m_open.push_back({added, {}, false});
        }
        if (!skipMisc(true) || m_at != m_body.size()) return nullptr;
        return root;
    }

private:
    struct Tag {
        std::string_view name;
        bool empty = false; // written <name/>
    };
    struct Level {
        plist_t node;
        std::string key;
        bool keyed = false; // its key read, its value not yet
    };

    static bool isDictionary(plist_t node) { return plist_get_node_type(node) == PLIST_DICT; }

    bool lookingAt(std::string_view text) const { return m_body.substr(m_at).starts_with(text); }

    bool take(std::string_view text)
    {
        if (!lookingAt(text)) return false;
        m_at += text.size();
        return true;
    }

    bool skipSpace()
    {
        const std::size_t from = m_at;
        while (m_at < m_body.size() && isSpace(m_body[m_at]))
            ++m_at;
        return m_at != from;
    }

    // White space and comments, and outside the root element processing instructions (the XML
    // declaration); false at one without its end.
    bool skipMisc(bool instructions)
    {
        while (true) {
            skipSpace();
            std::string_view end;
            if (take("<!--"))
                end = "-->";
            else if (instructions && take("<?"))
                end = "?>";
            else
                return true;
            const auto at = m_body.find(end, m_at);
            if (at == std::string_view::npos) return false;
            m_at = at + end.size();
        }
    }

    // A document type naming its DTD; an internal subset, which could declare entities and
    // elements, is refused.
    bool doctype()
    {
        m_at += std::string_view("<!DOCTYPE").size();
        char quote = 0;
        for (; m_at < m_body.size(); ++m_at) {
            const char c = m_body[m_at];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                ++m_at;
                return true;
            } else if (c == '[' || c == '<') {
                return false;
            }
        }
        return false;
    }

    // "<name>" or "<name/>"; the name ends only at white space, ">" or "/>", and attributes
    // are read on the root element alone.
    std::optional<Tag> startTag(bool attributes)
    {
        if (!take("<")) return std::nullopt;
        const std::size_t from = m_at;
        while (m_at < m_body.size() && m_body[m_at] >= 'a' && m_body[m_at] <= 'z')
            ++m_at;
        Tag tag{m_body.substr(from, m_at - from)};
        if (tag.name.empty()) return std::nullopt;
        while (true) {
            const bool spaced = skipSpace();
            if (take(">")) return tag;
            if (take("/>")) {
                tag.empty = true;
                return tag;
            }
            if (!attributes || !spaced || !attribute()) return std::nullopt;
        }
    }

    bool attribute()
    {
        const std::size_t from = m_at;
        while (m_at < m_body.size() &&
               (std::isalnum(static_cast<unsigned char>(m_body[m_at])) ||
                std::string_view("_:.-").find(m_body[m_at]) != std::string_view::npos))
            ++m_at;
        if (m_at == from) return false;
        skipSpace();
        if (!take("=")) return false;
        skipSpace();
        if (m_at == m_body.size() || (m_body[m_at] != '"' && m_body[m_at] != '\'')) return false;
        const char quote = m_body[m_at++];
        const auto end = m_body.find(quote, m_at);
        if (end == std::string_view::npos) return false;
        const auto value = m_body.substr(m_at, end - m_at);
        m_at = end + 1;
        return value.find_first_of("<&") == std::string_view::npos;
    }

    bool endTag(std::string_view name)
    {
        if (!take("</") || !take(name)) return false;
        skipSpace();
        return take(">");
    }

    // The text of an element up to its end tag, its references replaced; none at any markup
    // inside it, a control character, or a reference that is not one of XML's own.
    std::optional<std::string> content(const Tag& tag)
    {
        std::string text;
        if (tag.empty) return text;
        std::size_t run = m_at;
        const auto flush = [&] { text += HTMLText::decodeUTF8(m_body.substr(run, m_at - run)); };
        while (m_at < m_body.size()) {
            const char c = m_body[m_at];
            if (c == '<') {
                flush();
                if (!endTag(tag.name)) return std::nullopt;
                return text;
            }
            if (c == '&') {
                flush();
                if (!reference(text)) return std::nullopt;
                run = m_at;
                continue;
            }
            if (!isText(static_cast<unsigned char>(c))) return std::nullopt;
            ++m_at;
        }
        return std::nullopt;
    }

    bool reference(std::string& text)
    {
        const auto end = m_body.find(';', m_at);
        if (end == std::string_view::npos || end - m_at > 10) return false;
        const auto name = m_body.substr(m_at + 1, end - m_at - 1);
        m_at = end + 1;
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [entity, character] : kNamed)
            if (name == entity) {
                text += character;
                return true;
            }
        if (!name.starts_with('#')) return false;
        const bool hex = name.starts_with("#x");
        const auto digits = name.substr(hex ? 2 : 1);
        std::uint32_t value = 0;
        const auto [stop, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
        if (digits.empty() || error != std::errc() || stop != digits.data() + digits.size())
            return false;
        if (!isText(value) || (value >= 0xD800 && value < 0xE000) || value > 0x10FFFF) return false;
        appendUTF8(text, static_cast<char32_t>(value));
        return true;
    }

    bool count(std::size_t bytes)
    {
        ++m_objects;
        m_bytes += bytes;
        return m_objects <= kMostObjects && m_bytes <= kMostBytes;
    }

    // The value a start tag opens, its content read; an array or dictionary comes empty.
    Ptr value(const Tag& tag)
    {
        const auto name = tag.name;
        if (name == "array" || name == "dict")
            return count(0) ? Ptr(name == "array" ? plist_new_array() : plist_new_dict()) : nullptr;
        if (name == "true" || name == "false") {
            if (!tag.empty && (skipSpace(), !endTag(name))) return nullptr;
            return count(0) ? Ptr(plist_new_bool(name == "true")) : nullptr;
        }
        const auto text = content(tag);
        if (!text) return nullptr;
        if (name == "string")
            return count(text->size()) ? Ptr(plist_new_string(text->c_str())) : nullptr;
        if (name == "data") {
            std::string base64 = *text;
            std::erase_if(base64, isSpace);
            const auto bytes = base64Decode(base64);
            if (!bytes || !count(bytes->size())) return nullptr;
            return Ptr(plist_new_data(bytes->data(), bytes->size()));
        }
        const auto number = trimmedWhitespace(*text);
        const char* const first = number.data();
        const char* const last = first + number.size();
        if (name == "integer") {
            std::uint64_t value = 0;
            std::from_chars_result read{};
            if (number.starts_with('-')) {
                std::int64_t negative = 0;
                read = std::from_chars(first, last, negative);
                value = static_cast<std::uint64_t>(negative);
            } else {
                read = std::from_chars(first, last, value);
            }
            if (number.empty() || read.ec != std::errc() || read.ptr != last || !count(0))
                return nullptr;
            return Ptr(plist_new_uint(value));
        }
        if (name == "real") {
            double value = 0;
            const auto [stop, error] = std::from_chars(first, last, value);
            if (number.empty() || error != std::errc() || stop != last || !count(0)) return nullptr;
            return Ptr(plist_new_real(value));
        }
        // Nothing here reads a date's moment, only that it is a date.
        if (name == "date") return count(0) ? Ptr(plist_new_date(0, 0)) : nullptr;
        return nullptr;
    }

    // A value into the root, the open array, or the open dictionary under its key; where the
    // dictionary has the key already, the first value stays, as libplist reads a binary one.
    void attach(Ptr& root, Ptr node)
    {
        if (m_open.empty()) {
            root = std::move(node);
            return;
        }
        Level& level = m_open.back();
        if (!isDictionary(level.node)) {
            plist_array_append_item(level.node, node.release());
            return;
        }
        level.keyed = false;
        if (plist_dict_get_item(level.node, level.key.c_str()))
            m_dropped.push_back(std::move(node)); // kept while its content is read
        else
            plist_dict_set_item(level.node, level.key.c_str(), node.release());
    }

    std::string_view m_body;
    std::size_t m_at = 0;
    std::size_t m_objects = 0;
    std::size_t m_bytes = 0;
    std::vector<Level> m_open;
    std::vector<Ptr> m_dropped;
};

} // namespace

Ptr read(std::string_view body)
{
    if (body.empty() || body.size() > kLargestAnswer) return nullptr;
    if (!body.starts_with(kBinaryMagic)) return XMLReader(body).read();
    if (!binaryFits(body)) return nullptr;
    plist_t read = nullptr;
    plist_from_bin(body.data(), static_cast<std::uint32_t>(body.size()), &read);
    return Ptr(read);
}

} // namespace tallisk::PropertyList
