/*
 * Turns the state of reading a store's or archive's past into sentences in English or French. The
 * central path starts at state, which picks a sentence for each status case: a ready status goes
 * through date and readUpTo, a failed one through failure, which maps an error code to a sentence
 * and names the source where the pattern has room for it. The page-count functions stand apart
 * from that path and fill their own patterns from the numbers given. Nothing is stored between
 * calls, so they may be made in any order.
 */
#include "Strings/StoreHistory.h"

#include "Records/Day.h"
#include "Strings/TextHelpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tallisk::Strings::StoreHistory {

namespace {

// The singular form spells out its own 1, so only {since} is replaced there; the plural takes both
// slots.
constexpr Counted kArchiveDetail{
    {"1 page kept by the Internet Archive, {since}",
     "1 page gardée par l'Internet Archive, {since}"},
    {"{count} pages kept by the Internet Archive since {since}",
     "{count} pages gardées par l'Internet Archive depuis le {since}"}};
constexpr Text kReadingPages{"Reading {read} of {total}…", "Lecture : {read} sur {total}…"};
// The French reads "page lue" for 1 or fewer pages read; the English always "pages".
constexpr Text kPagesLeftFew{"{read} of {total} pages read.", "{read} page lue sur {total}."};
constexpr Text kStoppedReading{
    "Stopped: {done} of {total} pages read. The others come after the next measurements.",
    "Arrêté : {done} pages lues sur {total}. Les autres viendront après les prochaines mesures."};
constexpr Text kPagesLeftMany{"{read} of {total} pages read.", "{read} pages lues sur {total}."};
constexpr Text kReadTheRestHelp{
    "Reads the {pages} pages left now, at the Internet Archive’s pace: about {minutes} min.",
    "Lit maintenant les {pages} pages qui restent, au rythme de l'Internet Archive : environ "
    "{minutes} min."};
constexpr Text kReadUpTo{"Read up to {day}.", "Lu jusqu'au {day}."};
// {month} receives the month and the year together. The English entry repeats the French one
// because date uses this pattern only when the language is French.
constexpr Text kFirstOfMonth{"1er {month}", "1er {month}"};

constexpr Text kAppStoreConnect{"App Store Connect", "App Store Connect"};
constexpr Text kGooglePlay{"Google Play", "Google Play"};
constexpr Text kInternetArchive{"The Internet Archive", "L'Internet Archive"};

constexpr Text kRetry{"Tried again after the next measurement.",
                      "Nouvel essai après la prochaine mesure."};
// Has no slots: failure returns it as it stands for the code "busy", whatever the source.
constexpr Text kBusy{
    "The Internet Archive asked to slow down: Ranquill goes on after the next measurement.",
    "L'Internet Archive a demandé de ralentir : Ranquill reprend après la prochaine mesure."};
constexpr Text kOffline{"This computer had no connection at the last try. {retry}",
                        "Cet ordinateur n'avait pas de connexion au dernier essai. {retry}"};
constexpr Text kUnanswered{"{source} didn’t answer. {retry}", "{source} n'a pas répondu. {retry}"};
constexpr Text kServerDown{
    "{source} didn’t answer: its servers were unavailable (error {code}). {retry}",
    "{source} n'a pas répondu : ses serveurs étaient indisponibles (erreur {code}). {retry}"};
constexpr Text kUnreadable{"{source} answered in a form Ranquill couldn’t read. {retry}",
                           "{source} a répondu sous une forme que Ranquill n'a pas pu lire. "
                           "{retry}"};
// Carries no {retry} because the sentence already says when the download is tried again.
constexpr Text kDamagedFile{
    "A file from {source} arrived damaged: it is downloaded again after the next measurement.",
    "Un fichier de {source} est arrivé abîmé : il est téléchargé à nouveau après la prochaine "
    "mesure."};
constexpr Text kPlayBadCredentials{
    "Google Play refused the service account’s key: it may have been revoked. Replace it in "
    "Settings › Store Connections.",
    "Google Play a refusé la clé du compte de service : elle a peut-être été révoquée. "
    "Remplace-la dans Réglages › Connexions aux stores."};
constexpr Text kAppleBadCredentials{
    "App Store Connect refused the key: it may have been revoked. Replace it in Settings › Store "
    "Connections.",
    "App Store Connect a refusé la clé : elle a peut-être été révoquée. Remplace-la dans Réglages "
    "› Connexions aux stores."};
constexpr Text kKeychain{
    "This computer’s keyring didn’t give the App Store Connect key. Open Ranquill once; if it "
    "keeps happening, add the key again in Settings › Store Connections.",
    "Le trousseau de l'ordinateur n'a pas donné la clé App Store Connect. Ouvre Ranquill une fois "
    "; si ça continue, remets la clé dans Réglages › Connexions aux stores."};
constexpr Text kBucketNotFound{
    "Google Cloud Storage doesn’t know the reports’ address: check it in Settings › Store "
    "Connections.",
    "Google Cloud Storage ne connaît pas l'adresse des rapports : vérifie-la dans Réglages › "
    "Connexions aux stores."};
constexpr Text kFailedAtLastTry{"{source} failed at the last try. {retry}",
                                "{source} a échoué au dernier essai. {retry}"};

// The archive is read at 4.5 s a page.
constexpr double kSecondsPerPage = 4.5;

// The status code inside "server(NNN)", when it is a whole base-10 number.
std::optional<std::string> serverCode(std::string_view code)
{
    constexpr std::string_view prefix = "server(";
    // The length test keeps the subtraction on the next line from wrapping below zero: "server("
    // alone has 7 characters, and 7 - 7 - 1 in an unsigned type would be huge.
    if (!code.starts_with(prefix) || code.size() < prefix.size() + 1) return std::nullopt;
    const std::string_view inside = code.substr(prefix.size(), code.size() - prefix.size() - 1);
    long long number = 0;
    const auto [end, error] = std::from_chars(inside.data(), inside.data() + inside.size(), number);
    // The parse has to consume everything between the prefix and the last character. "server(503)"
    // gives 503, while "server()", "server(5x)" and a number too large for long long give nullopt,
    // and failure then goes on to its later tests.
    if (inside.empty() || error != std::errc() || end != inside.data() + inside.size())
        return std::nullopt;
    return digits(number);
}

// Offers both slots to every pattern, although some use just one: kOffline has only {retry} and
// kDamagedFile only {source}.
std::string withSource(const Text& pattern, HistorySource source)
{
    return fill(pattern(), {{"source", name(source)}, {"retry", kRetry()}});
}

} // namespace

std::string archiveDetail(std::int64_t pages, std::string_view since)
{
    const std::string count = grouped(pages);
    return fill(kArchiveDetail.form(pages)(), {{"count", count}, {"since", since}});
}

std::string readingPages(std::int64_t read, std::int64_t total)
{
    const std::string done = digits(read);
    const std::string known = digits(total);
    return fill(kReadingPages(), {{"read", done}, {"total", known}});
}

std::string stoppedReading(std::int64_t done, std::int64_t total)
{
    return fill(kStoppedReading(), {{"done", digits(done)}, {"total", digits(total)}});
}

std::string pagesLeft(std::int64_t read, std::int64_t total)
{
    const std::string done = digits(read);
    const std::string known = digits(total);
    // The split exists for the French agreement: 0 or 1 page read takes "page lue", 2 or more
    // "pages lues". The total plays no part in the choice.
    return fill(read <= 1 ? kPagesLeftFew() : kPagesLeftMany(), {{"read", done}, {"total", known}});
}

// Estimates the time by rounding up to whole minutes, so the wait isn't understated at the assumed
// pace. 100 pages take 450 s, or 7.5 minutes, and read as 8; 13 pages take 58.5 s and read as 1.
// The floor of 1 matters for 0 pages, which would otherwise give 0 minutes.
std::string readTheRestHelp(std::int64_t pages)
{
    const auto minutes = std::max<std::int64_t>(
        1, static_cast<std::int64_t>(std::ceil(static_cast<double>(pages) * kSecondsPerPage / 60)));
    const std::string left = digits(pages);
    const std::string time = digits(minutes);
    return fill(kReadTheRestHelp(), {{"pages", left}, {"minutes", time}});
}

std::string readUpTo(std::string_view day)
{
    return fill(kReadUpTo(), {{"day", day}});
}

std::string_view name(HistorySource source)
{
    switch (source) {
    case HistorySource::appStoreSearch:
        return kAppStoreConnect();
    case HistorySource::playListing:
        return kGooglePlay();
    case HistorySource::archive:
        break;
    }
    // The archive case leaves the switch to end here, so the function returns a name on every
    // path.
    return kInternetArchive();
}

std::string failure(std::string_view code, HistorySource source)
{
    // Must come before serverCode, which would accept 0 as a number and produce a sentence about
    // unavailable servers with "error 0".
    if (code == "server(0)") return withSource(kUnanswered, source);
    if (const auto status = serverCode(code)) {
        return fill(kServerDown(),
                    {{"source", name(source)}, {"code", *status}, {"retry", kRetry()}});
    }
    if (code == "busy") return std::string(kBusy());
    if (code == "offline") return withSource(kOffline, source);
    if (code == "unreadable") return withSource(kUnreadable, source);
    if (code == "damagedFile") return withSource(kDamagedFile, source);
    if (code == "badCredentials") {
        // Only the Play listing gets the Google wording; the other sources share the App Store
        // Connect one.
        return std::string(source == HistorySource::playListing ? kPlayBadCredentials()
                                                                : kAppleBadCredentials());
    }
    if (code == "unanswered") return withSource(kUnanswered, source);
    if (code == "keychain") return std::string(kKeychain());
    if (code == "notAllowed") return std::string(appleRoleMissing());
    if (code == "permissionMissing") return std::string(playPermissionMissing());
    if (code == "bucketNotFound") return std::string(kBucketNotFound());
    // Any code not matched above ends here, including a "server(" code whose number couldn't be
    // read, so a new code still gives a readable sentence.
    return withSource(kFailedAtLastTry, source);
}

std::string state(const std::optional<HistoryStatus>& status, HistorySource source)
{
    // No status at all is a different answer from a ready status without a day, which gives
    // nothingYet below.
    if (!status) return std::string(notYet());
    using Case = HistoryStatus::Case;
    switch (status->statusCase) {
    case Case::ready: {
        // A missing last day and one that Day::parse rejects are treated alike: both leave day
        // empty, and the sentence falls back to nothingYet instead of showing a raw value.
        const auto day = status->lastDay ? Day::parse(*status->lastDay) : std::nullopt;
        return day ? readUpTo(date(*day)) : std::string(nothingYet());
    }
    case Case::failed:
        return failure(status->failure, source);
    case Case::notConnected:
        return std::string(source == HistorySource::appStoreSearch ? appleNotConnected()
                                                                   : playNotConnected());
    case Case::preparing:
        return std::string(applePreparing());
    case Case::roleMissing:
        return std::string(appleRoleMissing());
    case Case::permissionMissing:
        return std::string(playPermissionMissing());
    case Case::reading:
        return std::string(archiveReading());
    case Case::noCaptures:
        break;
    }
    // Reached from noCaptures. The switch has no default, which lets a compiler that warns about
    // unhandled enumerators point out a newly added case.
    return std::string(archiveNoCaptures());
}

std::string date(const Day& day)
{
    // French writes the first of the month as an ordinal, "1er", and the other days as plain
    // numbers; English takes the ordinary format for every day.
    if (day.day == 1 && language() == UILanguage::fr)
        return fill(kFirstOfMonth(), {{"month", format(day, "MMM yyyy")}});
    return format(day, "d MMM yyyy");
}

std::string monthName(std::string_view month)
{
    // Day::parse needs a full date, so "2026-03" is completed to "2026-03-01"; the added day never
    // shows, as the format has only month and year. Text that doesn't parse is returned unchanged.
    const auto day = Day::parse(std::string(month) + "-01");
    return day ? format(*day, "MMM yyyy") : std::string(month);
}

} // namespace tallisk::Strings::StoreHistory
