#pragma once

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace tallisk {

// ICU's shared normalisation instances, loaded once; they are immutable and thread-safe. Throws
// TalliskError when ICU's data cannot be loaded.
struct Normalizers {
    const icu::Normalizer2* nfc = nullptr;
    const icu::Normalizer2* nfd = nullptr;
    const icu::Normalizer2* nfkd = nullptr;
};

const Normalizers& normalizers();

// Full-width and half-width forms become their ordinary forms; every other compatibility mapping
// (ligatures, superscripts, circled letters ...) stays, as it changes what the text says.
icu::UnicodeString widthFolded(const icu::UnicodeString& text);

} // namespace tallisk
