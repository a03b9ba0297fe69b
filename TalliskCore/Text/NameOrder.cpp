/*
 * Compares names through an ICU collator for the root locale, which the constructor sets up and
 * each comparison then uses. The struct that holds it is defined here and only declared in the
 * header, so files that include the header do not pull in ICU.
 */
#include "Text/NameOrder.h"

#include "Base/LibraryError.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

namespace tallisk {

struct NameOrder::Collation {
    std::unique_ptr<icu::Collator> collator;
};

NameOrder::NameOrder() : m_collation(std::make_unique<Collation>())
{
    UErrorCode status = U_ZERO_ERROR;
    m_collation->collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !m_collation->collator)
        throw LibraryError::unicode("no collation for names");
    // Secondary strength: base letters and accents decide, letter case does not.
    m_collation->collator->setStrength(icu::Collator::SECONDARY);
    m_collation->collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
}

// Defaulted here, not in the header, because the unique_ptr needs the complete Collation to
// destroy it.
NameOrder::~NameOrder() = default;

bool NameOrder::operator()(std::string_view a, std::string_view b) const
{
    UErrorCode status = U_ZERO_ERROR;
    const auto order = m_collation->collator->compareUTF8(
        icu::StringPiece(a.data(), static_cast<std::int32_t>(a.size())),
        icu::StringPiece(b.data(), static_cast<std::int32_t>(b.size())), status);
    // Names that differ only in case, such as "app" and "App", give false both ways, so a sort
    // treats them as equivalent.
    return U_SUCCESS(status) && order == UCOL_LESS;
}

} // namespace tallisk
