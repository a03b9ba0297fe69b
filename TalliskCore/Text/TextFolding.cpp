#include "Text/TextFolding.h"

#include "Base/TalliskError.h"
#include "Text/Normalizers.h"
#include "Text/UnicodeText.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace tallisk {

namespace {

// A mark that only decorates the letter before it (an accent, a cedilla, Arabic vowel points,
// a dakuten). Non-spacing marks that spell a sound of their own, such as most Indic vowel signs,
// are no diacritics: dropping them would make different words one.
bool isDiacriticMark(UChar32 c)
{
    return u_charType(c) == U_NON_SPACING_MARK && u_hasBinaryProperty(c, UCHAR_DIACRITIC);
}

} // namespace

std::string termKey(std::string_view term)
{
    std::string joined;
    for (const std::string_view word : whitespaceSeparated(term)) {
        if (!joined.empty()) joined += ' ';
        joined += word;
    }

    const Normalizers& n = normalizers();
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text =
        n.nfd->normalize(icu::UnicodeString::fromUTF8(
                             icu::StringPiece(joined.data(), static_cast<int32_t>(joined.size()))),
                         status);
    text.foldCase(U_FOLD_CASE_DEFAULT);
    // Folding can compose or reorder marks ("İ" gives "i" and a dot above), so decompose again.
    const icu::UnicodeString decomposed = n.nfd->normalize(text, status);

    icu::UnicodeString kept;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        i += U16_LENGTH(c);
        if (!isDiacriticMark(c)) kept.append(c);
    }
    const icu::UnicodeString key = n.nfc->normalize(kept, status);
    if (U_FAILURE(status)) throw TalliskError("a keyword could not be normalised");

    std::string out;
    key.toUTF8String(out);
    return out;
}

std::string searchFolded(std::string_view text)
{
    const Normalizers& n = normalizers();
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString folded =
        widthFolded(n.nfc->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(
                                         text.data(), static_cast<int32_t>(text.size()))),
                                     status));
    folded.foldCase(U_FOLD_CASE_DEFAULT);
    const icu::UnicodeString decomposed = n.nfd->normalize(folded, status);

    icu::UnicodeString kept;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        i += U16_LENGTH(c);
        if (u_charType(c) != U_NON_SPACING_MARK) kept.append(c);
    }
    const icu::UnicodeString result = n.nfc->normalize(kept, status);
    if (U_FAILURE(status)) throw TalliskError("a name could not be folded for a search");

    std::string out;
    result.toUTF8String(out);
    return out;
}

std::string composedLowercase(std::string_view text)
{
    return lowercased(composed(text));
}

} // namespace tallisk
