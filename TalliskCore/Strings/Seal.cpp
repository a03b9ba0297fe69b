/*
 * Builds the day seal's texts in two layers: small functions each fill one phrase, and the
 * `...Line` functions join phrases into the whole line for one state of the day. Values go into
 * the phrases by placeholder name, so the English and French of a text must keep the same names as
 * the call that fills them. Nothing is kept between calls.
 */
#include "Strings/Seal.h"

#include "Strings/Health.h"
#include "Strings/TextHelpers.h"

namespace tallisk::Strings::Seal {

namespace {

constexpr Text kComplete{"Measurement complete at {time}", "Mesure complète à {time}"};
constexpr Counted kSearches{{"1 search today", "1 recherche aujourd'hui"},
                            {"{n} searches today", "{n} recherches aujourd'hui"}};
constexpr Text kMeasuring{"Measuring · {n} waiting", "Mesure en cours · {n} en attente"};
constexpr Text kInterrupted{"Measuring stopped · {store} {reason} · resumes tomorrow",
                            "Mesure interrompue · {store} {reason} · reprise demain"};

// `kMeasuring` and `kInterrupted` write this same separator inside their own text, so a change
// here has to be made there too.
constexpr std::string_view kSeparator = " · ";

} // namespace

std::string complete(std::string_view at)
{
    return fill(kComplete(), {{"time", at}});
}

std::string searches(std::int64_t n)
{
    // The form is picked first and filled here, so that the count goes in through `grouped` and
    // not as the plain digits of the other counted texts.
    return fill(kSearches.form(n)(), {{"n", grouped(n)}});
}

std::string measuring(std::int64_t waiting)
{
    return fill(kMeasuring(), {{"n", digits(waiting)}});
}

std::string interrupted(std::string_view store, std::string_view reason)
{
    return fill(kInterrupted(), {{"store", store}, {"reason", reason}});
}

std::string completeLine(std::string_view time, std::int64_t searchCount, std::int64_t checksPassed,
                         std::int64_t daysMissing)
{
    std::string line = complete(time);
    line.append(kSeparator).append(searches(searchCount));
    line.append(kSeparator).append(checks(checksPassed));
    line.append(kSeparator);
    // Zero has its own wording: with 12 searches, 8 checks and 0 days the line ends "12 searches
    // today · 8 checks passed · no missing day".
    if (daysMissing >= 1)
        line.append(missingDays(daysMissing));
    else
        line.append(noMissingDay());
    return line;
}

std::string partialLine(std::int64_t waiting, std::int64_t failed)
{
    std::string line = measuring(waiting);
    // 3 waiting and 0 failed gives "Measuring · 3 waiting"; 2 failed adds " · 2 failures".
    if (failed >= 1) line.append(kSeparator).append(failures(failed));
    return line;
}

std::string suspectLine(const std::vector<std::pair<Store, std::string>>& markets)
{
    std::string line(suspect());
    line.append(kSeparator);
    for (std::size_t index = 0; index < markets.size(); ++index) {
        // The comma goes before each market but the first, so none trails at the end.
        if (index > 0) line.append(", ");
        line.append(place(markets[index].first, markets[index].second));
    }
    return line;
}

std::string interruptedLine(Store store, FailureReason reason, std::string_view why)
{
    // A reason without a case of its own reads as "stopped answering", so a new `FailureReason`
    // compiles without a warning that it needs a text.
    switch (reason) {
    case FailureReason::runFailed:
        return Health::sealRunFailed(why);
    case FailureReason::blocked:
        return interrupted(storeName(store), blocksSearches());
    case FailureReason::formatChanged:
    case FailureReason::invalidResponse:
        return interrupted(storeName(store), unreadablePages());
    default:
        return interrupted(storeName(store), stoppedAnswering());
    }
}

} // namespace tallisk::Strings::Seal
