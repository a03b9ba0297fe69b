/*
 * Reduces text to a form in which width, case, diacritics and the amount of white space make no
 * difference, and compares texts by it. " Café  NOIR " becomes "cafe noir".
 */
#include "StoreAccess/TermMatching.h"

#include "Base/TalliskError.h"
#include "Text/Normalizers.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace tallisk::TermMatching {

std::string normalized(std::string_view text)
{
    const Normalizers& n = normalizers();
    UErrorCode status = U_ZERO_ERROR;
    const auto input = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    icu::UnicodeString folded = widthFolded(n.nfc->normalize(input, status));
    folded.foldCase(U_FOLD_CASE_DEFAULT);
    // Diacritics go by decomposing and dropping the non-spacing marks that carried them.
    const icu::UnicodeString decomposed = n.nfd->normalize(folded, status);

    std::string out;
    icu::UnicodeString piece;
    const auto flush = [&] {
        if (piece.isEmpty()) return;
        // A space goes only between pieces, so white space at the ends vanishes and runs shrink to
        // one.
        if (!out.empty()) out += ' ';
        // Composes again what decomposing split but did not drop, such as Korean syllables.
        n.nfc->normalize(piece, status).toUTF8String(out);
        piece.remove();
    };
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        i += U16_LENGTH(c);
        if (u_hasBinaryProperty(c, UCHAR_WHITE_SPACE))
            flush();
        else if (u_charType(c) != U_NON_SPACING_MARK)
            piece.append(c);
    }
    flush();
    // ICU calls given a failed status do nothing, so one check at the end covers them all.
    if (U_FAILURE(status)) throw TalliskError("a search term could not be normalised");
    return out;
}

bool same(std::string_view a, std::string_view b)
{
    return normalized(a) == normalized(b);
}

} // namespace tallisk::TermMatching
