#include "Text/Normalizers.h"

#include "Base/TalliskError.h"

#include <unicode/normalizer2.h>

namespace tallisk {

const Normalizers& normalizers()
{
    static const Normalizers instances = [] {
        UErrorCode status = U_ZERO_ERROR;
        Normalizers n;
        n.nfc = icu::Normalizer2::getNFCInstance(status);
        n.nfd = icu::Normalizer2::getNFDInstance(status);
        n.nfkd = icu::Normalizer2::getNFKDInstance(status);
        if (U_FAILURE(status))
            throw TalliskError("the Unicode normalisation data could not be loaded");
        return n;
    }();
    return instances;
}

} // namespace tallisk
