#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Unicode work on UTF-8 texts, locale-free throughout: the same result on every machine and in
// every language. Ill-formed bytes read as U+FFFD.
namespace tallisk {

// Whether the bytes are well-formed UTF-8 (no surrogates, no overlong forms).
bool isValidUTF8(std::string_view bytes);
// The full Unicode lower-case mapping with no locale rules ("İ" becomes "i̇", not a Turkish
// "i"): how terms and countries of popularity figures and competitor searches are stored. Unlike
// SQLite's lower(), it folds letters beyond ASCII.
std::string lowercased(std::string_view text);
// The full Unicode upper-case mapping with no locale rules: how country codes go to the stores
// that want them in capitals.
std::string uppercased(std::string_view text);
// Canonical composition (NFC).
std::string composed(std::string_view text);
// The pieces between runs of Unicode white space (line breaks included); no empty pieces.
std::vector<std::string_view> whitespaceSeparated(std::string_view text);
// The runs of letters and decimal digits, split at every other character; no empty pieces.
std::vector<std::string_view> alphanumericWords(std::string_view text);
// Blanks (Unicode category Zs) and tabs removed from both ends; line breaks stay.
std::string_view trimmedBlanksAndTabs(std::string_view text);
// Unicode white space, line breaks included, removed from both ends.
std::string_view trimmedWhitespace(std::string_view text);
// The first `count` user-perceived characters (extended grapheme clusters); the whole text when
// it has no more.
std::string_view firstCharacters(std::string_view text, std::size_t count);
// The lines of a text, split at every line break Unicode knows (LF, CR, VT, FF, NEL, LS, PS);
// empty lines are dropped, so a CR LF pair needs no case of its own.
std::vector<std::string_view> nonEmptyLines(std::string_view text);
// Appends one character in UTF-8; a value that is no Unicode scalar value (a surrogate, or past
// U+10FFFF) is written as U+FFFD, so the text stays well-formed.
void appendUTF8(std::string& out, char32_t character);
// How many user-perceived characters (extended grapheme clusters) the text holds: an emoji with
// its skin-tone modifier is one.
std::size_t characterCount(std::string_view text);
// The extended grapheme clusters of the text, in order.
std::vector<std::string_view> characters(std::string_view text);
// The Unicode scalar values of the text, in order.
std::u32string scalars(std::string_view text);
// The Unicode Alphabetic property.
bool isAlphabetic(char32_t scalar);
// The Unicode Emoji_Presentation property: shown as an emoji without a variation selector.
bool hasEmojiPresentation(char32_t scalar);
// The maximal runs of letters (characters whose first scalar is Alphabetic, so a letter keeps its
// combining accents); every other character separates. No empty runs.
std::vector<std::string_view> letterRuns(std::string_view text);
// The maximal runs of characters that are letters or numbers (first scalar Alphabetic or with a
// numeric value, so "3d" and "½" belong to words); every other character separates. How listing
// texts are cut into the words that get marked. No empty runs.
std::vector<std::string_view> letterOrNumberRuns(std::string_view text);
// Whether `part` occurs in `text` as a run of whole characters, the two compared canonically
// (after NFC): "é" written with a combining accent is found in "café", but "e" is not found in
// "é" written so. An empty part is found everywhere.
bool containsCharacters(std::string_view text, std::string_view part);

} // namespace tallisk
