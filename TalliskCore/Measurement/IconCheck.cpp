#include "Measurement/IconCheck.h"

#include "Imaging/ImageFetch.h"
#include "Measurement/IconFingerprint.h"
#include "Records/ListingHash.h"
#include "Storage/StorageError.h"
#include "StoreAccess/StoreConstants.h"
#include "Strings/Errors.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace tallisk {

IconCheck::IconCheck(TalliskDatabase& db, Fetcher& fetcher, Clock now)
    : m_db(db), m_fetcher(fetcher), m_now(std::move(now))
{
}

IconCheck::Reading IconCheck::reading(Store store, std::string_view address) const
{
    const auto identity = ListingHash::identity(address);
    try {
        if (auto stored = m_db.iconPrint(store, identity))
            return Reading{Reading::Printed{std::move(*stored), std::nullopt}};
    } catch (const StorageError&) {
        // A print that cannot be read now is made again from a download.
    }

    // Icon addresses come from store answers: only the capped https image road may fetch them.
    const auto outcome = ImageFetch::fetch(m_fetcher, address,
                                           {{"User-Agent", std::string(StoreConstants::safariUA)}},
                                           Fetcher::Patience::background);
    if (const auto* response = outcome.response()) {
        auto print = IconFingerprint::print(response->body);
        if (!print) return Reading{Reading::NoImage{}};
        try {
            m_db.saveIconPrint(*print, store, identity, m_now());
        } catch (const StorageError& error) {
            spdlog::warn("Icons: a print couldn't be kept: {}", Strings::Errors::plain(error));
        }
        return Reading{Reading::Printed{std::move(*print), response->body}};
    }
    const auto* failed = std::get_if<FetchOutcome::Failed>(&outcome.value);
    // Any answer other than success, a refusal or a server error (an address that is not https
    // included): the address holds no image.
    if (failed && failed->reason == FailureReason::invalidResponse)
        return Reading{Reading::NoImage{}};
    return Reading{Reading::Unreadable{}};
}

IconCheck::Verdict IconCheck::compare(Store store, std::string_view oldAddress,
                                      std::string_view newAddress) const
{
    auto fresh = reading(store, newAddress);
    if (std::holds_alternative<Reading::Unreadable>(fresh.value))
        return Verdict{Verdict::Unreadable{}};
    if (std::holds_alternative<Reading::NoImage>(fresh.value)) return Verdict{Verdict::NoImage{}};
    const auto earlier = reading(store, oldAddress);
    if (std::holds_alternative<Reading::Unreadable>(earlier.value))
        return Verdict{Verdict::Unreadable{}};
    if (std::holds_alternative<Reading::NoImage>(earlier.value)) return Verdict{Verdict::NoImage{}};

    auto& now = std::get<Reading::Printed>(fresh.value);
    if (now.print.looksLike(std::get<Reading::Printed>(earlier.value).print))
        return Verdict{Verdict::Same{}};
    return Verdict{Verdict::Changed{std::move(now.image)}};
}

} // namespace tallisk
