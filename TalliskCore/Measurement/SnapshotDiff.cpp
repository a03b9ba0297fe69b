#include "Measurement/SnapshotDiff.h"

#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

#include <array>
#include <string_view>

namespace tallisk::SnapshotDiff {

namespace {

// The listing texts, in the order changes are reported; the figures and the icon that follow
// them in ListingField change too often, or too meaninglessly, to count.
constexpr std::array kComparedFields{ListingField::name,
                                     ListingField::subtitle,
                                     ListingField::keywords,
                                     ListingField::version,
                                     ListingField::promotionalText,
                                     ListingField::descriptionHash,
                                     ListingField::screenshotsHash,
                                     ListingField::shortDescription};

icu::UnicodeString unicode(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// A precomposed letter equals the same letter with a combining mark; nothing else is folded.
bool canonicallyEqual(std::string_view a, std::string_view b)
{
    if (a == b) return true;
    UErrorCode status = U_ZERO_ERROR;
    const auto* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return false;
    const auto left = nfc->normalize(unicode(a), status);
    const auto right = nfc->normalize(unicode(b), status);
    // Without normalisation data the bytes, already found different, decide.
    return U_SUCCESS(status) && left == right;
}

} // namespace

std::vector<FieldChange> changes(const std::optional<ListingSnapshot>& old,
                                 const ListingSnapshot& now)
{
    std::vector<FieldChange> result;
    if (!old) return result;
    for (const auto field : kComparedFields) {
        const auto before = old->fields.find(field);
        const auto after = now.fields.find(field);
        if (before == old->fields.end() || after == now.fields.end()) continue;
        if (canonicallyEqual(before->second, after->second)) continue;
        result.push_back(FieldChange{field, before->second, after->second});
    }
    return result;
}

} // namespace tallisk::SnapshotDiff
