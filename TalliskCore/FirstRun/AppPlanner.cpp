/*
 * Checks a filled-in plan, splits typed keywords into distinct phrases, and creates a draft app
 * with its phrases and brief. Creation runs the same check that a form can call beforehand, so an
 * invalid request is thrown back before anything is written. The app row must exist before phrases
 * and brief can refer to it, and since these are separate database calls, a later failure is
 * undone by hand.
 */
#include "FirstRun/AppPlanner.h"

#include "Countries/OnboardingCountries.h"
#include "FirstRun/AppAdder.h"
#include "FirstRun/KeywordTracking.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Plan.h"
#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

#include <array>
#include <set>

namespace tallisk {

AppPlanRefusal::AppPlanRefusal(Case refusalCase, std::int64_t length, std::string code)
    : TalliskError("plan refused"), m_case(refusalCase), m_length(length), m_code(std::move(code))
{
}

AppPlanRefusal AppPlanRefusal::nameNeeded()
{
    return {Case::nameNeeded, 0, {}};
}

AppPlanRefusal AppPlanRefusal::briefNeeded()
{
    return {Case::briefNeeded, 0, {}};
}

AppPlanRefusal AppPlanRefusal::briefTooLong(std::int64_t length)
{
    return {Case::briefTooLong, length, {}};
}

AppPlanRefusal AppPlanRefusal::noCountry()
{
    return {Case::noCountry, 0, {}};
}

AppPlanRefusal AppPlanRefusal::unknownCountry(std::string code)
{
    return {Case::unknownCountry, 0, std::move(code)};
}

std::string AppPlanRefusal::message() const
{
    switch (m_case) {
    case Case::nameNeeded:
        return std::string(Strings::Plan::nameNeeded());
    case Case::briefNeeded:
        return std::string(Strings::Plan::briefNeeded());
    case Case::briefTooLong:
        return Strings::Plan::briefTooLong(m_length, AppPlanner::kBriefLimit);
    case Case::noCountry:
        return std::string(Strings::Plan::noCountry());
    case Case::unknownCountry:
        break;
    }
    // Unknown countries leave the switch to here; the code is shown in capitals, "xx" as "XX".
    return Strings::Plan::unknownCountry(uppercased(m_code));
}

namespace AppPlanner {

namespace {

// The line breaks that end a typed keyword, besides the comma; "\r\n" gives an empty chunk,
// which is dropped.
constexpr std::array<std::string_view, 7> kBreaks{"\n",     "\v",     "\f",    "\r",
                                                  "\u0085", "\u2028", "\u2029"};

} // namespace

std::optional<AppPlanRefusal> refusal(const AppPlanRequest& request)
{
    if (trimmedWhitespace(request.name).empty()) return AppPlanRefusal::nameNeeded();
    const auto brief = trimmedWhitespace(request.brief);
    if (brief.empty()) return AppPlanRefusal::briefNeeded();
    // Counted on the trimmed text, so surrounding white space uses up none of the limit: 500
    // characters pass, 501 are refused with their count.
    const auto length = static_cast<std::int64_t>(characterCount(brief));
    if (length > kBriefLimit) return AppPlanRefusal::briefTooLong(length);
    if (request.countries.empty()) return AppPlanRefusal::noCountry();
    for (const auto& country : request.countries) {
        // A country is known only in combination with the store asked for; the first one in the
        // user's order without a market is reported.
        if (!OnboardingCountries::market(country, request.store))
            return AppPlanRefusal::unknownCountry(country);
    }
    return std::nullopt;
}

TrackedApp create(const AppPlanRequest& request, TalliskDatabase& db, Day today,
                  std::chrono::system_clock::time_point now)
{
    if (auto refused = refusal(request)) throw *refused;

    const auto app =
        db.upsert(TrackedApp{std::nullopt, request.store, AppAdder::draftStoreID(),
                             std::string(trimmedWhitespace(request.name)), true, std::nullopt});
    // Every following step, the clean-up included, addresses the app by this id.
    if (!app.id) throw StorageError::corrupt("app without id");
    db.setUnreleased(*app.id, true);

    try {
        OnboardingSetup::track(request.phrases, request.countries, {app}, {}, today, db);
        db.saveBrief(*app.id, request.brief, now);
    } catch (...) {
        // No half-made draft stays behind; the clean-up's own failure is not the user's news.
        try {
            // If the deletion throws, the next line is skipped and the surviving app stays marked
            // unreleased.
            db.deleteApp(*app.id);
            db.setUnreleased(*app.id, false);
        } catch (...) {
        }
        // The inner handler has ended, so this rethrows the tracking or brief error, not one from
        // the clean-up.
        throw;
    }
    return app;
}

std::vector<std::string> phrases(std::string_view text)
{
    // The chunks are views into the caller's text; characters are copied only when a phrase is put
    // together below.
    std::vector<std::string_view> chunks{text};
    // Every break and the comma cut every chunk found so far.
    std::array<std::string_view, kBreaks.size() + 1> cuts{};
    cuts[0] = ",";
    std::copy(kBreaks.begin(), kBreaks.end(), cuts.begin() + 1);
    // One pass per separator: "a,b\nc" becomes "a" and "b\nc" at the comma, then "a", "b" and "c"
    // at the line feed.
    for (const auto cut : cuts) {
        std::vector<std::string_view> next;
        for (auto chunk : chunks) {
            for (auto at = chunk.find(cut); at != std::string_view::npos; at = chunk.find(cut)) {
                next.push_back(chunk.substr(0, at));
                // Skips the separator's full length, as some breaks take more than one byte in
                // UTF-8.
                chunk.remove_prefix(at + cut.size());
            }
            // The rest after the last cut, possibly empty; empty chunks are dropped below.
            next.push_back(chunk);
        }
        chunks = std::move(next);
    }

    std::vector<std::string> kept;
    std::set<std::string> seen;
    for (const auto chunk : chunks) {
        std::string phrase;
        for (const auto word : whitespaceSeparated(chunk)) {
            if (word.empty()) continue;
            if (!phrase.empty()) phrase += ' ';
            phrase += word;
        }
        // The folded form serves only for comparison: "Photo Editor, photo  editor" keeps "Photo
        // Editor" alone.
        if (phrase.empty() || !seen.insert(composedLowercase(phrase)).second) continue;
        kept.push_back(std::move(phrase));
    }
    return kept;
}

} // namespace AppPlanner

} // namespace tallisk
