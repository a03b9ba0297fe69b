/*
 * Gathers what the local-words offer needs in a single worker job: the countries with open needs,
 * then the remembered AI quota.
 */
#include "Pages/Onboarding/LocalWordsOfferReading.h"

#include "AI/AIQuotaMemory.h"
#include "Agent/Runtime.h"
#include "LocalWords/LocalWords.h"
#include "LocalWords/Vocabulary.h"
#include "Storage/TalliskDatabase.h"
#include "Work/PageContext.h"
#include "Work/Worker.h"

#include <chrono>
#include <set>
#include <utility>

namespace tallisk {

QCoro::Task<std::optional<LocalWordsOfferReading>>
LocalWordsOfferReading::read(const QObject* owner, std::shared_ptr<PageContext> context)
{
    if (!context) co_return std::nullopt;
    // Named, not a temporary of the co_await expression: GCC 12 destroys those twice.
    auto work = [context] {
        // The captured shared pointer keeps the context, and with it this reference, alive while
        // the job runs.
        const TalliskDatabase& db = context->core().db();
        std::set<std::string> countries;
        try {
            for (const auto& need : LocalWords::needs(db, Vocabulary::system(context->quitting())))
                countries.insert(need.phrase.market.country);
        } catch (...) {
            // The loop may have failed partway. Clearing drops the countries found so far, so that
            // no partial list is offered, and the quota is still read.
            countries.clear();
        }
        LocalWordsOfferReading reading;
        reading.countries.assign(countries.begin(), countries.end());
        reading.quota = AIQuotaMemory::remembered(db, std::chrono::system_clock::now());
        return reading;
    };
    co_return co_await onWorker(owner, std::move(work));
}

} // namespace tallisk
