/*
 * Finds a name and, where possible, a second line in a store page by trying rules in a fixed order
 * until one yields a name. The page is first made UTF-8 text, then goes to the rules of its store,
 * which prefer embedded data to headings and class names. The rules return raw fragments, and
 * cleaning happens once at the end, when the snapshot is filled. A rule that does not fit returns
 * nothing, which lets the next one try.
 */
#include "History/ArchivedListing.h"

#include "Base/TalliskError.h"
#include "Keeping/ArchiveError.h"
#include "Keeping/RawArchive.h"
#include "StoreAccess/GooglePlay/PlayDetails.h"
#include "StoreAccess/HTMLScript.h"
#include "StoreAccess/HTMLText.h"
#include "StoreAccess/PagePattern.h"
#include "Text/ASCIIText.h"
#include "Text/UnicodeText.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tallisk {

namespace {

using OrderedJSON = nlohmann::ordered_json;

// The root counts as depth 0, so an object at depth 6 is still examined and one at depth 7 is not.
// This also bounds the recursion on deeply nested data.
constexpr int kDeepestLockup = 6;
// Limits arrays only; the members of an object are all visited until a match is found.
constexpr std::size_t kArrayElementsSearched = 5;

// Patterns compiled once; each is safe to use from any thread.
const PagePattern& declaredLanguage()
{
    // The white space required before the attribute keeps "xml:lang" from matching, so a root with
    // both attributes yields the value of the plain one.
    static const PagePattern pattern(R"re(<html[^>]*\slang="([^"]+)")re");
    return pattern;
}

const PagePattern& subtitleHeader()
{
    static const PagePattern pattern(
        R"re(<h2[^>]*product-header__subtitle[^>]*>([\s\S]*?)</h2>)re");
    return pattern;
}

const PagePattern& titleBlock()
{
    static const PagePattern pattern(
        R"re(<div[^>]*id="title"[^>]*>[\s\S]*?<h1[^>]*>([\s\S]*?)</h1>)re");
    return pattern;
}

const PagePattern& metaDescription()
{
    // The name attribute has to come before the content attribute within the tag. An empty content
    // still matches and gives an empty group.
    static const PagePattern pattern(R"re(<meta[^>]*name="description"[^>]*content="([^"]*)")re");
    return pattern;
}

const PagePattern& oldPlayTitle()
{
    static const PagePattern pattern(R"re(class="id-app-title"[^>]*>([\s\S]*?)</)re");
    return pattern;
}

const PagePattern& itemName()
{
    // Steps over tags that directly follow the opening one and leaves out surrounding white space:
    // itemprop="name"> <span>Foo </span> gives "Foo".
    static const PagePattern pattern(R"re(itemprop="name"[^>]*>\s*(?:<[^>]+>\s*)*([^<]+?)\s*<)re");
    return pattern;
}

const PagePattern& linkedDataScript()
{
    static const PagePattern pattern(
        R"re(<script[^>]*type="application/ld\+json"[^>]*>([\s\S]*?)</script>)re");
    return pattern;
}

const PagePattern& markup()
{
    // The comment alternative comes first because a comment may contain ">". Tried as a tag, "<!--
    // a > b -->" would end at the first ">" and leave " b -->" in the text.
    static const PagePattern pattern(R"re(<!--[\s\S]*?-->|<[^>]+>)re");
    return pattern;
}

const PagePattern& whitespaceRun()
{
    static const PagePattern pattern(R"re(\s+)re");
    return pattern;
}

// The first group of the pattern's first match.
std::optional<std::string_view> firstGroup(const PagePattern& pattern, std::string_view text)
{
    const auto match = pattern.firstMatch(text);
    if (!match || match->groups.empty()) return std::nullopt;
    return match->groups.front();
}

// Every match of the pattern replaced by `replacement`.
std::string replacingMatches(const PagePattern& pattern, std::string_view text,
                             std::string_view replacement)
{
    std::string out;
    std::size_t from = 0;
    while (const auto match = pattern.firstMatch(text, from)) {
        // The match is a view into the searched text, so the pointer difference is its offset.
        const auto start = static_cast<std::size_t>(match->whole.data() - text.data());
        out.append(text.substr(from, start - from));
        out.append(replacement);
        from = start + match->whole.size();
        // None of our patterns matches the empty text; the guard keeps a future one from looping.
        if (match->whole.empty()) {
            if (from == text.size()) break;
            out.push_back(text[from++]);
        }
    }
    out.append(text.substr(std::min(from, text.size())));
    return out;
}

std::optional<OrderedJSON> parsed(std::string_view text)
{
    // With exceptions switched off, malformed JSON comes back as a discarded value instead of
    // being thrown.
    auto value = OrderedJSON::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

const OrderedJSON* lockupIn(const OrderedJSON& value, int depth)
{
    if (depth > kDeepestLockup) return nullptr;
    if (value.is_object()) {
        // An object's own lockup is tested before any member is entered, even when an earlier
        // member holds another one deeper down. A lockup without a string title does not end the
        // search. The returned pointer refers into the given tree and lasts only as long as it
        // does.
        const auto lockup = value.find("lockup");
        if (lockup != value.end() && lockup->is_object()) {
            const auto title = lockup->find("title");
            if (title != lockup->end() && title->is_string()) return &*lockup;
        }
        for (const auto& member : value)
            if (const auto* found = lockupIn(member, depth + 1)) return found;
        return nullptr;
    }
    if (value.is_array()) {
        const std::size_t searched = std::min(value.size(), kArrayElementsSearched);
        for (std::size_t i = 0; i < searched; ++i)
            if (const auto* found = lockupIn(value[i], depth + 1)) return found;
    }
    return nullptr;
}

std::optional<std::string> stringMember(const OrderedJSON& object, std::string_view key)
{
    const auto member = object.find(key);
    if (member == object.end() || !member->is_string()) return std::nullopt;
    return member->get<std::string>();
}

// The meta description as a second line, only when it is short enough to be one (at most 80
// characters as the user sees them, once cleaned).
std::optional<std::string> shortMetaDescription(std::string_view pageText)
{
    const auto description = firstGroup(metaDescription(), pageText);
    if (!description) return std::nullopt;
    const std::string cleaned = ArchivedListing::clean(*description);
    // The prefix has the same byte length as the whole only when nothing was cut off: 80
    // characters pass, 81 do not.
    if (firstCharacters(cleaned, 80).size() != cleaned.size()) return std::nullopt;
    // Returned raw because the caller cleans it again; handing over the cleaned text would decode
    // its entities twice.
    return std::string(*description);
}

// Fragments as the page holds them, possibly with tags and entities still inside.
struct Found {
    std::string name;
    std::optional<std::string> secondLine;
};

std::optional<Found> appStoreListing(std::string_view pageText)
{
    if (auto lockup = ArchivedListing::serializedLockup(pageText))
        return Found{std::move(lockup->title), std::move(lockup->subtitle)};
    // Linked data supplies only the name here, so the subtitle is taken separately from the page's
    // heading and may be missing.
    if (auto name = ArchivedListing::softwareName(pageText)) {
        std::optional<std::string> subtitle;
        if (const auto header = firstGroup(subtitleHeader(), pageText))
            subtitle = std::string(*header);
        return Found{std::move(*name), std::move(subtitle)};
    }
    if (const auto title = firstGroup(titleBlock(), pageText))
        return Found{std::string(*title), std::nullopt};
    return std::nullopt;
}

std::optional<Found> playListing(std::string_view pageText)
{
    try {
        auto details = PlayDetails::parse(pageText);
        // A page that parses but has no name also falls through to the older rules.
        const auto name = details.fields.find(ListingField::name);
        if (name != details.fields.end()) {
            const auto shortDescription = details.fields.find(ListingField::shortDescription);
            if (shortDescription != details.fields.end())
                return Found{name->second, shortDescription->second};
            return Found{name->second, shortMetaDescription(pageText)};
        }
    } catch (const TalliskError&) {
        // Not a page of that generation: the older rules below may still read it.
    }
    if (auto name = ArchivedListing::softwareName(pageText))
        return Found{std::move(*name), shortMetaDescription(pageText)};
    if (const auto title = firstGroup(oldPlayTitle(), pageText))
        return Found{std::string(*title), std::nullopt};
    if (const auto name = firstGroup(itemName(), pageText))
        return Found{std::string(*name), std::nullopt};
    return std::nullopt;
}

} // namespace

std::string ArchivedListing::text(std::string_view page)
{
    // These two bytes open every gzip stream; a page without them is decoded directly.
    if (page.starts_with("\x1F\x8B")) {
        try {
            return HTMLText::decodeUTF8(RawArchive::gunzip(page, kMaxPageBytes));
        } catch (const ArchiveError&) {
            // A damaged or oversized body is read as it came.
        }
    }
    return HTMLText::decodeUTF8(page);
}

std::optional<std::string> ArchivedListing::language(std::string_view page)
{
    const auto declared = firstGroup(declaredLanguage(), page);
    if (!declared) return std::nullopt;
    return std::string(*declared);
}

bool ArchivedListing::isEnglish(std::string_view page)
{
    // The pattern runs on the bytes as given, without inflating them, so a compressed page has to
    // go through text() first.
    const auto declared = language(page);
    return !declared || lowercasedASCII(*declared).starts_with("en");
}

std::optional<ListingSnapshot> ArchivedListing::read(Store store, std::string_view page)
{
    const std::string pageText = text(page);
    const auto found =
        store == Store::googlePlay ? playListing(pageText) : appStoreListing(pageText);
    if (!found) return std::nullopt;
    std::string name = clean(found->name);
    if (name.empty()) return std::nullopt;
    ListingSnapshot snapshot;
    snapshot.fields[ListingField::name] = std::move(name);
    if (found->secondLine) {
        std::string secondLine = clean(*found->secondLine);
        const auto field =
            store == Store::googlePlay ? ListingField::shortDescription : ListingField::subtitle;
        // A second line that cleans to nothing is left out, while the name alone still makes a
        // snapshot.
        if (!secondLine.empty()) snapshot.fields[field] = std::move(secondLine);
    }
    return snapshot;
}

std::optional<ArchivedListing::Lockup> ArchivedListing::serializedLockup(std::string_view pageText)
{
    const auto body = HTMLScript::body(
        R"(<script type="application/json" id="serialized-server-data">)", pageText);
    if (!body) return std::nullopt;
    // Ordered, so that the search meets the object's members in the order the page writes them.
    const auto data = parsed(*body);
    if (!data) return std::nullopt;
    const auto* lockup = lockupIn(*data, 0);
    if (!lockup) return std::nullopt;
    // The title can be dereferenced because the search accepts only a lockup with a string title.
    // Both values are copied out before the parsed tree is destroyed.
    return Lockup{*stringMember(*lockup, "title"), stringMember(*lockup, "subtitle")};
}

std::optional<std::string> ArchivedListing::softwareName(std::string_view pageText)
{
    std::size_t from = 0;
    while (const auto match = linkedDataScript().firstMatch(pageText, from)) {
        // Moving past the whole script element before any check lets each `continue` below go on
        // with the next script.
        from =
            static_cast<std::size_t>(match->whole.data() - pageText.data()) + match->whole.size();
        if (match->groups.empty() || !match->groups.front()) continue;
        const auto data = parsed(*match->groups.front());
        if (!data || !data->is_object()) continue;
        const auto type = stringMember(*data, "@type");
        // A missing type is an empty optional, which differs from both names, so such data is
        // skipped too.
        if (type != "SoftwareApplication" && type != "MobileApplication") continue;
        // An application description without a string name does not end the search; a later script
        // may have one.
        if (auto name = stringMember(*data, "name")) return name;
    }
    return std::nullopt;
}

std::string ArchivedListing::clean(std::string_view fragment)
{
    // Tags go before entities are decoded. In the other order "&lt;b&gt;", which is meant as
    // visible text, would turn into a tag and vanish.
    std::string plain = HTMLText::decodeEntities(replacingMatches(markup(), fragment, ""));
    // Left-to-right and right-to-left marks, U+200E and U+200F.
    for (const std::string_view mark : {"\xE2\x80\x8E", "\xE2\x80\x8F"}) {
        // The search resumes at the same offset because erasing moves the following bytes there,
        // so two adjacent marks are both removed.
        for (auto at = plain.find(mark); at != std::string::npos; at = plain.find(mark, at))
            plain.erase(at, mark.size());
    }
    // Runs after decoding and mark removal, so white space written as an entity, or split by a
    // mark, is folded as well.
    plain = replacingMatches(whitespaceRun(), plain, " ");
    return std::string(trimmedWhitespace(plain));
}

} // namespace tallisk
