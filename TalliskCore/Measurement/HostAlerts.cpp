/*
 * Turns a circuit key and a failure reason into one stored alert, and keeps count of how many days
 * in a row a side source has failed. A key is first resolved to the source it serves, then the
 * source and the reason together choose the alert's kind and message, and the result goes to the
 * database. The breaker's hook takes the same road with the date read from its clock. The failing
 * streaks are separate: they live in the database's settings, so they carry over from one run to
 * the next.
 */
#include "Measurement/HostAlerts.h"

#include "Records/Alert.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/StoreHosts.h"
#include "Strings/Errors.h"
#include "Strings/Health.h"
#include "Strings/Sources.h"
#include "Strings/TextHelpers.h"

#include <spdlog/spdlog.h>

namespace tallisk {

namespace {

using Case = HostAlerts::Source::Case;

// Compares only the end of the host, so any subdomain of an image host counts as icons. The App
// Store in the last result is a filler: alertFor reads no store for a server.
HostAlerts::Source byHost(std::string_view host)
{
    if (host.ends_with(StoreHosts::kAppStoreImages)) return {Case::icons, Store::appStore, {}};
    if (host.ends_with(StoreHosts::kGooglePlayImages) ||
        host.ends_with(StoreHosts::kGooglePlayImagesOld))
        return {Case::icons, Store::googlePlay, {}};
    return {Case::server, Store::appStore, {}};
}

struct AlertText {
    AlertKind kind;
    std::string message;
};

// Store, listing and cross-check alerts tell an unreadable answer from a refusal, in kind and in
// wording. The other sources get sourceStopped whatever the reason was.
AlertText alertFor(const std::string& key, FailureReason reason)
{
    // Only these two reasons count as unreadable; every other one is worded as a refusal.
    const bool unreadable =
        reason == FailureReason::formatChanged || reason == FailureReason::invalidResponse;
    const auto kind = unreadable ? AlertKind::formatChanged : AlertKind::hostBlocked;
    const auto source = HostAlerts::source(key);
    switch (source.sourceCase) {
    case Case::store: {
        const auto subject = Strings::storeSubject(source.store);
        return {kind, unreadable ? Strings::formatChanged(subject) : Strings::hostBlocked(subject)};
    }
    case Case::listing:
        return {kind, unreadable ? Strings::listingUnreadable(source.name)
                                 : Strings::Health::listingRefused(source.name)};
    case Case::crossCheck:
        // The argument is the reverse of the flag: true stands for a refusal.
        return {kind, std::string(Strings::Health::crossCheckStopped(!unreadable))};
    case Case::suggestions:
        return {AlertKind::sourceStopped, Strings::Health::suggestionsStopped(source.store)};
    case Case::icons:
        return {AlertKind::sourceStopped, Strings::Health::iconsStopped(source.store)};
    case Case::lookups:
        return {AlertKind::sourceStopped, std::string(Strings::Health::lookupsStopped())};
    case Case::appleAds:
        return {AlertKind::sourceStopped, std::string(Strings::Health::appleAdsStopped())};
    case Case::server:
        break;
    }
    return {AlertKind::sourceStopped, std::string(Strings::Health::serverStopped())};
}

} // namespace

// Splits the key at its slashes and matches the host, then the word. `h/listing/x` gives host h
// and word listing, the rest being dropped; `/h/listing` gives host h and no word, because the
// word is cut at its next slash before it takes the host's place.
HostAlerts::Source HostAlerts::source(std::string_view key)
{
    std::string_view host = key;
    std::string_view word;
    if (const auto slash = key.find('/'); slash != std::string_view::npos) {
        host = key.substr(0, slash);
        word = key.substr(slash + 1);
        if (const auto next = word.find('/'); next != std::string_view::npos)
            word = word.substr(0, next);
        // An empty first piece drops out, so the word stands in for the host.
        if (host.empty()) {
            host = word;
            word = {};
        }
    }

    // A bare host must equal a known one in full; byHost's looser match of the ending gets only
    // what is left.
    if (word.empty()) {
        if (host == StoreHosts::kAppStoreSearch) return {Case::store, Store::appStore, {}};
        if (host == StoreHosts::kGooglePlayWeb) return {Case::store, Store::googlePlay, {}};
        if (host == StoreHosts::kAppStoreWeb) return {Case::crossCheck, Store::appStore, {}};
        if (host == StoreHosts::kITunesLookup) return {Case::lookups, Store::appStore, {}};
        if (host == StoreHosts::kAppleAdsAPI || host == StoreHosts::kAppleAccount)
            return {Case::appleAds, Store::appStore, {}};
        return byHost(host);
    }
    // A known word on a host not named in its block falls through to byHost, as an unknown word
    // does, so it ends as icons or server.
    if (word == "listing") {
        if (host == StoreHosts::kGooglePlayWeb)
            return {Case::listing, Store::googlePlay, std::string(displayName(Store::googlePlay))};
        if (host == StoreHosts::kAppStoreWeb)
            return {Case::listing, Store::appStore, std::string(Strings::Sources::appStorePage())};
        if (host == StoreHosts::kITunesLookup)
            return {Case::listing, Store::appStore, std::string(Strings::Sources::iTunesAPI())};
    }
    if (word == "suggest") {
        if (host == StoreHosts::kAppStoreSearch) return {Case::suggestions, Store::appStore, {}};
        if (host == StoreHosts::kGooglePlayWeb) return {Case::suggestions, Store::googlePlay, {}};
    }
    return byHost(host);
}

// The whole key becomes the alert's subject, so a host and the same host with a word are separate
// alerts on one day.
void HostAlerts::raiseOrThrow(const std::string& key, FailureReason reason, Day day,
                              std::chrono::system_clock::time_point at, TalliskDatabase& db)
{
    auto [kind, message] = alertFor(key, reason);
    db.raise(Alert{std::nullopt, day, kind, key, std::move(message), at, false});
}

void HostAlerts::raise(const std::string& key, FailureReason reason, Day day,
                       std::chrono::system_clock::time_point at, TalliskDatabase& db)
{
    // The message built in raiseOrThrow is lost with the exception, so it is made again for the
    // log. That or the logging may throw too, hence the inner catch that ends everything quietly.
    try {
        raiseOrThrow(key, reason, day, at, db);
    } catch (...) {
        try {
            spdlog::warn("{} {} stopped: {} The alert couldn't be written: {}", day.string(), key,
                         alertFor(key, reason).message,
                         Strings::Errors::plain(std::current_exception()));
        } catch (...) {
        }
    }
}

CircuitBreaker::OnStop
HostAlerts::breakerHook(TalliskDatabase& db,
                        std::function<std::chrono::system_clock::time_point()> now,
                        Calendar calendar)
{
    // Holds the database by reference, so the database must outlive the hook. The clock is read
    // once, so that the alert's day and its time stamp agree even around midnight.
    return [&db, now = std::move(now), calendar](const std::string& host, FailureReason reason) {
        const auto at = now();
        raise(host, reason, Day::of(at, calendar), at, db);
    };
}

// With May 1 to May 3 stored, a failure on May 4 stores May 1 to May 4 and gives 4. A failure on
// May 5 instead finds a gap, stores May 5 twice and gives 1.
std::optional<std::int64_t> SideSources::record(SideSource source, bool worked, Day day,
                                                TalliskDatabase& db)
{
    const auto key = "source." + std::string(rawValue(source));
    const auto stored = db.setting(key).value_or("");
    if (worked) {
        // An empty value stands for no streak; it is written only when there is one to clear.
        if (!stored.empty()) db.setSetting(key, "");
        return std::nullopt;
    }

    std::vector<Day> days;
    std::size_t start = 0;
    while (start <= stored.size()) {
        // Without a further space the piece runs to the end of the text, and the next start lies
        // past it, which ends the loop.
        const auto end = std::min(stored.find(' ', start), stored.size());
        if (const auto parsed = Day::parse(std::string_view(stored).substr(start, end - start)))
            days.push_back(*parsed);
        start = end + 1;
    }
    const auto length = [](Day first, Day last) {
        return static_cast<std::int64_t>(first.through(last).size());
    };
    Day first = day;
    // A second failure on the same day gives the same length again and writes nothing.
    if (days.size() == 2 && days[1] == day) return length(days[0], day);
    // The streak goes on only when it ended the day before. Anything else, such as a gap or a
    // value that did not give exactly two days, starts again at `day`.
    if (days.size() == 2 && days[1] == day.adding(-1)) first = days[0];
    db.setSetting(key, first.string() + " " + day.string());
    return length(first, day);
}

} // namespace tallisk
