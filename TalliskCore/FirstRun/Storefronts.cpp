/*
 * Asks App Store storefronts about one app and walks the countries one at a time. The lookup folds
 * each way a fetch can end into one of four readings, and the walk acts on them: a stop reading
 * ends it, the others let it go on. The walk reaches the store only through the functions it is
 * given, and keeps its state in local variables.
 */
#include "FirstRun/Storefronts.h"

#include "Countries/OnboardingCountries.h"
#include "Records/ParseError.h"
#include "Records/StorefrontTable.h"
#include "StoreAccess/AppStore/ITunesLookup.h"
#include "StoreAccess/Fetching/Fetcher.h"
#include "Text/UnicodeText.h"

#include <variant>

namespace tallisk::OnboardingSetup {

StorefrontReading storefront(std::string_view appID, std::string_view country,
                             const Fetcher& fetcher, std::stop_token stop)
{
    if (!StorefrontTable::id(country)) return StorefrontReading::unanswered();
    const auto outcome =
        fetcher.fetch(ITunesLookup::request({std::string(appID)}, country), std::nullopt,
                      Fetcher::Patience::background, FetchScope::userAction(std::move(stop)));
    switch (outcome.kind()) {
    // A block would meet the next country as well, so it stops the walk; another failure may
    // concern this request alone.
    case FetchOutcome::Case::failed:
        return std::get<FetchOutcome::Failed>(outcome.value).reason == FailureReason::blocked
                   ? StorefrontReading::stop()
                   : StorefrontReading::unanswered();
    case FetchOutcome::Case::offline:
        return StorefrontReading::stop();
    case FetchOutcome::Case::ok:
        break;
    }

    std::map<std::string, LookupReading> readings;
    try {
        readings = ITunesLookup::parse(outcome.response()->body);
    } catch (const ParseError&) {
        return StorefrontReading::unanswered();
    }
    const auto found = readings.find(std::string(appID));
    if (found == readings.end()) return StorefrontReading::notThere();
    auto& reading = found->second;
    return StorefrontReading::found(reading.ratingCount.value_or(0), std::move(reading.languages),
                                    std::move(reading.description));
}

void readCountries(std::string_view first, const std::vector<std::string>& languages,
                   const std::set<std::string>& skip, const ReadStorefront& read,
                   const PauseBetweenReads& pause, const ReportStorefront& report,
                   std::stop_token stop)
{
    // The codes in `skip` are lower case, so `first` has to be lowered before it is compared.
    const auto firstCountry = lowercased(first);
    bool readOne = false;
    auto scanLanguages = languages;
    if (!skip.contains(firstCountry)) {
        const auto reading = read(firstCountry);
        readOne = true;
        // Reporting comes before the test for stop, so the caller also receives the reading that
        // ends the walk.
        if (!report(firstCountry, reading) || reading.readingCase == StorefrontReading::Case::stop)
            return;
        if (scanLanguages.empty() && reading.readingCase == StorefrontReading::Case::found)
            scanLanguages = reading.languages;
    }

    for (const auto& country : OnboardingCountries::scanOrder(scanLanguages, firstCountry)) {
        if (skip.contains(country)) continue;
        if (stop.stop_requested()) return;
        // There is no pause before the very first read, even when `first` was skipped and that
        // read happens in this loop.
        if (readOne) pause();
        const auto reading = read(country);
        readOne = true;
        if (!report(country, reading) || reading.readingCase == StorefrontReading::Case::stop)
            return;
    }
}

} // namespace tallisk::OnboardingSetup
