/*
 * Tests how an App Store hints answer becomes a list of search terms, how the request for it is
 * built, and which answers are refused with a ParseError. Small helpers write the bodies: some
 * make the pieces of binary objects, binaryList joins objects into a whole binary property list,
 * and xmlPlist wraps markup for the XML form. The tests hand these bodies, or recorded fixtures,
 * to AppleHints::parse and compare the terms or the error. An object's place in the vector given
 * to binaryList is the number others refer to it by, so reordering objects means renumbering
 * references.
 */
#include "StoreAccess/AppStore/AppleHints.h"

#include "StoreAccess/AppStore/PropertyList.h"
#include "StoreAccess/ExpectParseError.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace tallisk {
namespace {

// The content lands directly inside the plist element, so a well-formed list needs exactly one
// root value here. Some malformed cases break that on purpose, by passing two roots.
std::string xmlPlist(std::string_view content)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">)" +
           std::string(content) + "</plist>\n";
}

// Writes the highest byte first: bigEndian(258, 4) starts at shift 24 and gives 00 00 01 02. The
// width may be at most 8, because shifting a 64-bit value by 64 or more is undefined.
std::string bigEndian(std::uint64_t value, int width)
{
    std::string bytes;
    // The shift has to be signed: the loop ends when it drops from 0 to -8, which an unsigned
    // counter could never show.
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
        bytes += static_cast<char>(value >> shift & 0xFF);
    return bytes;
}

// The width of 4 has to agree with the reference width that binaryList writes in its trailer, or
// every reference would be read wrongly.
std::string objectRef(std::uint64_t object)
{
    return bigEndian(object, 4);
}

// An array or dictionary marker with its count, written in the longer form past 14.
std::string counted(unsigned kind, std::uint64_t count)
{
    // The kind fills the high four bits and the count the low four, so counted(0xA, 3) is the
    // single byte A3. Low bits of 15 announce that the count follows, which is why a count of 15
    // already needs the longer form.
    if (count < 15) return std::string(1, static_cast<char>(kind << 4 | count));
    // The byte 12 marks a four-byte integer, so counted(0x5, 1000) gives 5F 12 00 00 03 E8.
    return std::string(1, static_cast<char>(kind << 4 | 0x0F)) + "\x12" + bigEndian(count, 4);
}

// An array referring `count` times to one object.
std::string arrayOf(std::uint64_t count, std::uint64_t object)
{
    // Each repeat costs only a 4-byte reference, however large the object is: arrayOf(255, 1)
    // takes 6 bytes of marker and count and 1,020 of references.
    std::string array = counted(0xA, count);
    for (std::uint64_t i = 0; i < count; ++i)
        array += objectRef(object);
    return array;
}

// A binary property list in the store's layout: the header, the objects (the first on top), the
// table of their offsets and the trailer; references and offsets are 4 bytes wide.
std::string binaryList(const std::vector<std::string>& objects)
{
    // Offsets count from the start of the file, header included, so the first object is at offset
    // 8.
    std::string body = "bplist00";
    std::string offsets;
    for (const auto& object : objects) {
        // The offset is taken before the object is appended; the other way round it would point at
        // the object's end.
        offsets += bigEndian(body.size(), 4);
        body += object;
    }
    const auto table = body.size();
    // The trailer is 32 bytes: six zeros, the widths of offsets and references, the number of
    // objects, the number of the top object (0) and where the offset table starts. The zeros come
    // from a string constructor because a literal converted to a string would end at its first
    // NUL.
    return body + offsets + std::string(6, '\0') + "\x04\x04" + bigEndian(objects.size(), 8) +
           bigEndian(0, 8) + bigEndian(table, 8);
}

// Arrays one inside the next, `levels` of them, each the one object the one before holds.
std::string nestedBinaryList(std::uint64_t levels)
{
    std::vector<std::string> objects;
    objects.reserve(levels);
    // Object i - 1 refers to object i, and the empty array added after the loop ends the chain:
    // three levels give an array of 1, an array of 2 and an empty one.
    for (std::uint64_t i = 1; i < levels; ++i)
        objects.push_back("\xA1" + objectRef(i));
    objects.emplace_back("\xA0");
    return binaryList(objects);
}

// A hints answer holding the hint "a" and, beside its hints, `levels` arrays (at least one) one
// inside the next: with its root dictionary it nests one level deeper.
std::string binaryHints(std::uint64_t levels)
{
    // The root dictionary lists its key references before its values, so "hints" (1) leads to
    // object 3 and "x" (2) to object 4. Object 3 holds the hint, object 5, which maps "term" (6)
    // to "a" (7). The "a" is a literal of its own because it is a hexadecimal digit and would be
    // taken into the escape before it.
    std::vector<std::string> objects{"\xD2" + objectRef(1) + objectRef(2) + objectRef(3) +
                                         objectRef(4),
                                     "\x55hints",
                                     "\x51x",
                                     "\xA1" + objectRef(5),
                                     levels > 1 ? "\xA1" + objectRef(8) : "\xA0",
                                     "\xD1" + objectRef(6) + objectRef(7),
                                     "\x54term",
                                     "\x51"
                                     "a"};
    // Object 7 + i refers to object 8 + i, except the last, which is empty. With three levels,
    // object 4 holds 8, 8 holds 9 and 9 is empty: three arrays, four levels with the root.
    for (std::uint64_t i = 1; i < levels; ++i)
        objects.push_back(i + 1 < levels ? "\xA1" + objectRef(8 + i) : "\xA0");
    return binaryList(objects);
}

// A hints answer holding the hint "a" and, beside its hints, an array referring `references` times
// to one string of `length` letters.
std::string binaryHintsSharing(std::uint64_t references, std::uint64_t length)
{
    // The long string is object 8 and is stored once. Six references to 100,000 letters make a
    // body of little more than 100,000 bytes that unfolds to 600,000.
    return binaryList({"\xD2" + objectRef(1) + objectRef(2) + objectRef(3) + objectRef(4),
                       "\x55hints", "\x51x", "\xA1" + objectRef(5), arrayOf(references, 8),
                       "\xD1" + objectRef(6) + objectRef(7), "\x54term",
                       "\x51"
                       "a",
                       counted(0x5, length) + std::string(length, 'x')});
}

// The terms of the list the reader reads from an answer once written in the binary form.
std::vector<std::string> termsOfBinaryForm(std::string_view body)
{
    const auto root = PropertyList::read(body);
    // A list that could not be read gives a made-up term, not an empty result, because the
    // notUTF8InKey case expects no terms and would otherwise pass on a failed read.
    if (!root) return {"(not read)"};
    char* written = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root.get(), &written, &length);
    // The copy goes by length, since binary lists contain NUL bytes, and is made before libplist
    // frees its buffer.
    const std::string binary(written, length);
    plist_to_bin_free(written);
    return AppleHints::parse(binary);
}

std::string xmlHints(std::size_t levels)
{
    // The arrays stand beside the hints, under "x". The hints branch is only three containers deep
    // (dictionary, array, dictionary), so from three arrays up it is this branch that sets the
    // depth.
    std::string nested;
    for (std::size_t i = 0; i < levels; ++i)
        nested += "<array>";
    for (std::size_t i = 0; i < levels; ++i)
        nested += "</array>";
    return xmlPlist("<dict><key>hints</key><array><dict><key>term</key><string>a</string></dict>"
                    "</array><key>x</key>" +
                    nested + "</dict>");
}

TEST(AppleHints, answersNestedAsDeepAsAllowedRead)
{
    // With the root dictionary, 31 arrays make 32 levels, the deepest that is read. The two cases
    // named OneLevelTooDeep check 33 from the other side.
    const std::vector<std::string> expected{"a"};
    EXPECT_EQ(AppleHints::parse(binaryHints(31)), expected);
    EXPECT_EQ(AppleHints::parse(xmlHints(31)), expected);
    // An empty array written <array/> is a level as much as <array></array>.
    std::string empties = xmlHints(31);
    // Only the innermost array is written as this 15-character text, as the hints array has
    // content. Replacing it leaves 32 arrays, so 33 levels with the root.
    empties.replace(empties.find("<array></array>"), 15, "<array><array/></array>");
    EXPECT_TRUE(throwsParseError([&] { AppleHints::parse(empties); },
                                 ParseError::malformed("not a plist")));
}

// A string shared by many references costs its bytes at each of them once read, so the bytes are
// bounded as read, not as sent: five copies of 100,000 bytes are read, six are not.
TEST(AppleHints, sharedStringsCountAtEveryReference)
{
    EXPECT_EQ(AppleHints::parse(binaryHintsSharing(5, 100'000)), std::vector<std::string>{"a"});
    EXPECT_TRUE(throwsParseError([] { AppleHints::parse(binaryHintsSharing(6, 100'000)); },
                                 ParseError::malformed("not a plist")));
}

// What the XML form reads is what its binary form reads: the list is the reader's own, so the
// markup libplist would read otherwise never reaches it.
TEST(AppleHints, xmlAnswersReadAsTheirBinaryForm)
{
    // Every entry sits behind an XML comment and a line break, so each case built with this also
    // checks that both are skipped between values.
    const auto hint = [](std::string_view entry) {
        return xmlPlist("<dict><key>hints</key><array><!-- one -->\n<dict>" + std::string(entry) +
                        "</dict></array></dict>");
    };
    // A lone E9 byte is not valid UTF-8 and reads as U+FFFD. In a key, a stray byte means the key
    // no longer equals "term", and the hint is left out without refusing the answer. An empty
    // string, by contrast, is a term and stays in the list.
    const struct {
        const char* name;
        std::string body;
        std::vector<std::string> terms;
    } cases[] = {
        {"references",
         hint("<key>term</key><string>caf&#xE9; &amp; &lt;b&gt; &#26085;&quot;</string>"),
         {"café & <b> 日\""}},
        {"notUTF8InTerm", hint("<key>term</key><string>caf\xE9</string>"), {"caf\uFFFD"}},
        {"notUTF8InKey", hint("<key>term\x81</key><string>a</string>"), {}},
        {"firstOfTwoKeys",
         hint("<key>term</key><string>a</string><key>term</key><string>b</string>"),
         {"a"}},
        {"emptyForms",
         hint("<key>t</key><true></true><key>d</key><data/><key>term</key><string/>"),
         {""}},
        {"values",
         hint("<key>i</key><integer> -7 </integer><key>r</key><real>2.5</real><key>d</key>"
              "<date>2024-01-01T00:00:00Z</date><key>b</key><data>aGk=\n</data>"
              "<key>term</key ><string>a</string >"),
         {"a"}},
        {"fixture",
         storeFixture("hints.plist"),
         {"photo editor", "photo collage", "photo editor", "", "photö – 日本"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppleHints::parse(c.body), c.terms);
        // Both lines expect the same terms, so a failure here alone points at the list the reader
        // built or at its binary form, not at the terms expected.
        EXPECT_EQ(termsOfBinaryForm(c.body), c.terms);
    }
}

TEST(AppleHints, requestCarriesPrefixAndStorefront)
{
    // The storefront number gets "-1,29" appended. The headers are compared as a whole, so an
    // added header fails the test as much as a changed one.
    const HTTPRequest request = AppleHints::request("photo", "143441");
    EXPECT_EQ(request.url, "https://search.itunes.apple.com/WebObjects/MZSearchHints.woa/wa/"
                           "hints?clientApplication=Software&term=photo");
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.body, std::nullopt);
    EXPECT_EQ(request.headers,
              (HTTPHeaders{{"User-Agent", "AppStore/3.0 iOS/18.0 model/iPhone16,2 hwp/t8130 "
                                          "build/22A3354 (6; dt:300) AMS/1"},
                           {"X-Apple-Store-Front", "143441-1,29"}}));
}

TEST(AppleHints, requestEncodesPlusAndSpaceAndKeepsAnEmptyStorefront)
{
    // A bare plus in a query is often decoded as a space, so the two must be encoded differently:
    // "c+ e" becomes c%2B%20e.
    const HTTPRequest request = AppleHints::request("c+ e", "");
    EXPECT_TRUE(request.url.ends_with("?clientApplication=Software&term=c%2B%20e")) << request.url;
    EXPECT_EQ(request.headers.at("X-Apple-Store-Front"), "-1,29");
}

TEST(AppleHints, binaryAndXMLAnswersReadAlike)
{
    // Repeated and empty terms are kept, in the order of the answer; parse neither sorts nor
    // removes duplicates.
    const std::vector<std::string> expected{"photo editor", "photo collage", "photo editor", "",
                                            "photö – 日本"};
    EXPECT_EQ(AppleHints::parse(storeFixture("hints.plist")), expected);
    EXPECT_EQ(AppleHints::parse(storeFixture("hints.bplist")), expected);
}

TEST(AppleHints, emptyHintsAreNoError)
{
    // An array that is there but empty is a valid answer, unlike the noHints case below, where the
    // key is absent and parse throws.
    EXPECT_TRUE(AppleHints::parse(xmlPlist("<dict><key>hints</key><array/></dict>")).empty());
}

// The body is an owned string because many cases build theirs at run time, some with NUL bytes
// inside.
struct HintsCase {
    const char* name;
    std::string body;
    ParseError error;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HintsCase. Failures then show the case's name, not a body that can run to megabytes.
void PrintTo(const HintsCase& c, std::ostream* os)
{
    *os << c.name;
}

class MalformedHints : public ::testing::TestWithParam<HintsCase> {};

TEST_P(MalformedHints, throwTheirError)
{
    // GetParam is static, so the lambda can call it without capturing the test.
    EXPECT_TRUE(throwsParseError([] { AppleHints::parse(GetParam().body); }, GetParam().error));
}

// Two errors are told apart. A body that cannot be read as a property list within the limits is
// malformed; one that reads well, but whose root is no dictionary with an array of dictionaries
// under "hints", is missing "hints". Names become part of the test names, so they must be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedHints,
    ::testing::Values(
        HintsCase{"empty", "", ParseError::malformed("not a plist")},
        HintsCase{"html", "<html><body>Busy</body></html>", ParseError::malformed("not a plist")},
        HintsCase{"json", R"({"hints": [{"term": "photo"}]})",
                  ParseError::malformed("not a plist")},
        HintsCase{"truncatedBinary", storeFixture("hints.bplist").substr(0, 60),
                  ParseError::malformed("not a plist")},
        HintsCase{"rootIsArray", xmlPlist("<array><dict/></array>"), ParseError::missing("hints")},
        HintsCase{"noHints", xmlPlist("<dict><key>other</key><array/></dict>"),
                  ParseError::missing("hints")},
        HintsCase{"hintsIsDictionary", xmlPlist("<dict><key>hints</key><dict/></dict>"),
                  ParseError::missing("hints")},
        // Property lists that would take libplist too deep, or unfold beyond any answer.
        HintsCase{"binaryOneLevelTooDeep", binaryHints(32), ParseError::malformed("not a plist")},
        HintsCase{"xmlOneLevelTooDeep", xmlHints(32), ParseError::malformed("not a plist")},
        HintsCase{"binaryNested5000Deep", nestedBinaryList(5'000),
                  ParseError::malformed("not a plist")},
        HintsCase{"binaryNested90000Deep", nestedBinaryList(90'000),
                  ParseError::malformed("not a plist")},
        HintsCase{"binaryNestedAMillionDeep", nestedBinaryList(1'000'000),
                  ParseError::malformed("not a plist")},
        HintsCase{"binaryInsideItself", binaryList({"\xA1" + objectRef(0)}),
                  ParseError::malformed("not a plist")},
        // Twenty levels, each holding the next four times: 4^20 objects once read.
        HintsCase{"binarySharedOverAndOver",
                  [] {
                      // The chain is 21 levels deep, within the 32 allowed, and the whole body is
                      // 465 bytes, so neither depth nor size sent can be the reason for refusing
                      // it. What counts is the number of objects once unfolded.
                      std::vector<std::string> objects;
                      for (std::uint64_t i = 1; i <= 20; ++i)
                          objects.push_back("\xA4" + objectRef(i) + objectRef(i) + objectRef(i) +
                                            objectRef(i));
                      objects.emplace_back("\xA0");
                      return binaryList(objects);
                  }(),
                  ParseError::malformed("not a plist")},
        // 255 references to an array of 255 references to one string: 65,283 objects, and 65 MB.
        HintsCase{"binaryStringSharedOverAndOver",
                  binaryList({arrayOf(255, 1), arrayOf(255, 2),
                              counted(0x5, 1000) + std::string(1000, 'x')}),
                  ParseError::malformed("not a plist")},
        HintsCase{"binaryStringPastASCII",
                  binaryList({"\xA1" + objectRef(1), "\x52" "a\x81"}),
                  ParseError::malformed("not a plist")},
        HintsCase{"binaryLoneSurrogate",
                  binaryList({"\xA1" + objectRef(1), std::string("\x62\xD8\x00\x00" "a", 5)}),
                  ParseError::malformed("not a plist")},
        HintsCase{"binaryControlCharacter",
                  binaryList({"\xA1" + objectRef(1), std::string("\x52" "a\0", 3)}),
                  ParseError::malformed("not a plist")},
        HintsCase{"binaryReferenceOutOfRange", binaryList({"\xA1" + objectRef(1)}),
                  ParseError::malformed("not a plist")},
        HintsCase{"xmlFarLargerThanAnyAnswer",
                  xmlPlist("<dict><key>hints</key><array/><key>x</key><string>" +
                           std::string(200'000, 'x') + "</string></dict>"),
                  ParseError::malformed("not a plist")},
        // Markup a property list has no use for is refused, not read past.
        HintsCase{"xmlNameEndingAtNul",
                  [] {
                      std::string nested;
                      // The explicit length of 8 keeps the NUL and the closing bracket; without it
                      // the string would stop after "<array".
                      for (int i = 0; i < 8'000; ++i)
                          nested += std::string("<array\0>", 8);
                      for (int i = 0; i < 8'000; ++i)
                          nested += "</array>";
                      return xmlPlist("<array>" + nested + "</array>");
                  }(),
                  ParseError::malformed("not a plist")},
        HintsCase{"xmlClosingTagsInInternalSubset",
                  [] {
                      // The closing tags come first, inside the DOCTYPE. A count of tags that
                      // ignored where they stand would fall to -5,000 and climb back only to 0,
                      // never noticing 5,000 nested arrays.
                      std::string closing;
                      std::string nested;
                      for (int i = 0; i < 5'000; ++i) {
                          closing += "</array>";
                          nested += "<array>";
                      }
                      return "<!DOCTYPE plist [" + closing + "]><plist>" + nested + closing +
                             "</plist>";
                  }(),
                  ParseError::malformed("not a plist")},
        HintsCase{"xmlInternalSubset",
                  "<!DOCTYPE plist [<!ENTITY a \"b\">]><plist><dict><key>hints</key><array/>"
                  "</dict></plist>",
                  ParseError::malformed("not a plist")},
        HintsCase{"xmlCDATA", xmlPlist("<string><![CDATA[a]]></string>"),
                  ParseError::malformed("not a plist")},
        HintsCase{"xmlUnknownEntity", xmlPlist("<string>&nbsp;</string>"),
                  ParseError::malformed("not a plist")},
        HintsCase{"xmlNulReference", xmlPlist("<string>&#0;</string>"),
                  ParseError::malformed("not a plist")},
        HintsCase{"xmlAttributeOnAValue", xmlPlist("<dict x=\"1\"><key>hints</key><array/></dict>"),
                  ParseError::malformed("not a plist")},
        HintsCase{"xmlTextAmongValues", xmlPlist("<array>a<string>b</string></array>"),
                  ParseError::malformed("not a plist")},
        HintsCase{"xmlTwoRoots", xmlPlist("<dict/><dict/>"), ParseError::malformed("not a plist")},
        HintsCase{"xmlKeyWithoutValue", xmlPlist("<dict><key>hints</key></dict>"),
                  ParseError::malformed("not a plist")},
        HintsCase{"xmlCrossedEnds", xmlPlist("<dict><key>hints</key><array></dict></array>"),
                  ParseError::malformed("not a plist")},
        HintsCase{"xmlUnclosed",
                  [] {
                      // Cutting at the closing plist tag leaves a complete array inside an
                      // unclosed root element, so that missing tag is the only thing wrong.
                      const auto whole = xmlPlist("<array/>");
                      return whole.substr(0, whole.find("</plist>"));
                  }(),
                  ParseError::malformed("not a plist")},
        HintsCase{"xmlAfterTheEnd", xmlPlist("<array/>") + "<array/>",
                  ParseError::malformed("not a plist")},
        HintsCase{"textAmongHints",
                  xmlPlist("<dict><key>hints</key><array><dict><key>term</key><string>a</string>"
                           "</dict><string>b</string></array></dict>"),
                  ParseError::missing("hints")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
