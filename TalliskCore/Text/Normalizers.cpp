/*
 * Loads ICU's normalisers on first use and folds character widths with their help. The fold asks
 * each code point for its decomposition type and replaces just the wide and narrow ones.
 */
#include "Text/Normalizers.h"

#include "Base/TalliskError.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

namespace tallisk {

const Normalizers& normalizers()
{
    // If the initialiser throws, the static stays unset and the next call tries again.
    static const Normalizers instances = [] {
        UErrorCode status = U_ZERO_ERROR;
        Normalizers n;
        n.nfc = icu::Normalizer2::getNFCInstance(status);
        n.nfd = icu::Normalizer2::getNFDInstance(status);
        n.nfkd = icu::Normalizer2::getNFKDInstance(status);
        // One check is enough for the three calls, since ICU functions do nothing once the status
        // holds a failure.
        if (U_FAILURE(status))
            throw TalliskError("the Unicode normalisation data could not be loaded");
        return n;
    }();
    return instances;
}

icu::UnicodeString widthFolded(const icu::UnicodeString& text)
{
    const icu::Normalizer2& nfkd = *normalizers().nfkd;
    icu::UnicodeString out;
    for (int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        i += U16_LENGTH(c);
        const auto type = u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE);
        icu::UnicodeString plain;
        // The full-width "A" (U+FF21) has the type wide and becomes "A", while the ligature "ﬁ"
        // has another type and is kept.
        if ((type == U_DT_WIDE || type == U_DT_NARROW) && nfkd.getRawDecomposition(c, plain))
            out.append(plain);
        else
            out.append(c);
    }
    return out;
}

} // namespace tallisk
