#pragma once

#include "Records/AIQuota.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QObject;

namespace tallisk {

class PageContext;

// What the local-words offer reads: the countries whose tracked keywords need a local word
// (distinct, ascending) and the AI quota last remembered, if it still applies.
struct LocalWordsOfferReading {
    std::vector<std::string> countries;
    std::optional<AIQuota> quota;
    bool operator==(const LocalWordsOfferReading&) const = default;

    // Reads the countries and the quota on a worker; a failed read of the needs counts as none.
    // None without a page context, or once `owner` is gone.
    static QCoro::Task<std::optional<LocalWordsOfferReading>>
    read(const QObject* owner, std::shared_ptr<PageContext> context);
};

} // namespace tallisk
