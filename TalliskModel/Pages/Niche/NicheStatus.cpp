/*
 * Turns the state of a niche reading into the short texts of the page, and builds the filtered
 * lists of its country and category pickers. The status functions hold no state; each works down a
 * ladder of early returns, so the order of the tests decides which message wins. The pickers fold
 * the typed text and the names alike before comparing them, and filtering keeps the order of the
 * full list.
 */
#include "Pages/Niche/NicheStatus.h"

#include "Countries/OnboardingCountries.h"
#include "Niches/NicheFinder.h"
#include "Pages/Niche/NicheList.h"
#include "Records/Competition.h"
#include "Strings/ClockTime.h"
#include "Strings/Niche.h"
#include "Strings/NicheScreen.h"
#include "Strings/TextHelpers.h"
#include "Text/NameOrder.h"
#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace NicheStatus {

Progress progress(const NicheFinder::Progress& reading)
{
    // A total below 1 gives 0 instead of a division by zero, and the clamp holds when done runs
    // past total: 30 of 120 gives 0.25, 130 of 120 gives 1.
    const double fraction =
        reading.total >= 1 ? std::clamp(static_cast<double>(reading.done) / reading.total, 0.0, 1.0)
                           : 0.0;
    return {Strings::Niche::progress(reading),
            Strings::NicheScreen::count(reading.done, reading.total), fraction};
}

std::optional<Line> ending(std::optional<NicheFinder::Ending> session,
                           const std::optional<std::string>& failure,
                           const std::optional<NicheFinder::Run>& run, bool running, Day today)
{
    using End = NicheFinder::Run::End;
    if (failure) return Line{*failure, Hue::loss};
    if (running) return std::nullopt;
    // Only a blocked ending gets the loss hue, which is also what Line::blocking() tests.
    const auto hueOf = [](End end) { return end == End::blocked ? Hue::loss : Hue::graphite; };
    // A session ending settles the answer even when it has no text: the stored run is not asked
    // after it.
    if (session) {
        auto text = Strings::Niche::ending(*session, run ? run->searched : 0);
        if (!text) return std::nullopt;
        return Line{std::move(*text), hueOf(*session)};
    }
    if (!run || run->finished()) return std::nullopt;
    // For a run of another day only the day is told; how it ended counts for today's run alone.
    if (run->day != today)
        return Line{Strings::NicheScreen::unfinishedOn(Strings::dayName(run->day)), Hue::graphite};
    // Nothing is running at this point, so an unfinished run without a recorded end was cut off.
    if (!run->end) return Line{std::string(Strings::NicheScreen::interrupted()), Hue::graphite};
    auto text = Strings::Niche::ending(*run->end, run->searched);
    if (!text) return std::nullopt;
    return Line{std::move(*text), hueOf(*run->end)};
}

std::optional<std::string> lastReading(const std::optional<NicheFinder::Run>& run, Day today,
                                       const Calendar& calendar)
{
    if (!run) return std::nullopt;
    // A run that recorded no end is timed by its start.
    const std::string time = Strings::clockTime(run->endedAt.value_or(run->startedAt), calendar);
    std::string when;
    if (run->day == today)
        when = Strings::NicheScreen::readToday(time);
    else if (run->day == today.adding(-1, calendar))
        when = Strings::NicheScreen::readYesterday(time);
    else
        when = Strings::NicheScreen::readOn(Strings::dayName(run->day), time);
    if (!run->apps) return Strings::NicheScreen::noChartsLine(when);
    if (!run->finished())
        return Strings::NicheScreen::partialLine(when, *run->apps, run->searched, run->phrases);
    std::optional<std::string> took;
    if (run->endedAt) {
        const double seconds =
            std::chrono::duration<double>(*run->endedAt - run->startedAt).count();
        // The duration is told up to one hour: 45 seconds read as under a minute, 250 seconds as
        // about 4 minutes (250 / 60 rounds to 4), and 3601 seconds leave it out.
        if (seconds < 60)
            took = std::string(Strings::NicheScreen::inUnderAMinute());
        else if (seconds <= 3600)
            took = Strings::NicheScreen::inAbout(
                std::max<std::int64_t>(1, std::llround(seconds / 60)));
    }
    return Strings::NicheScreen::finishedLine(when, *run->apps, run->searched,
                                              took ? std::optional<std::string_view>(*took)
                                                   : std::nullopt);
}

std::optional<std::string> openGroundNote(const std::vector<NicheFinder::Phrase>& phrases,
                                          bool running)
{
    if (running) return std::nullopt;
    // One uncorrected phrase with both a popularity and median ratings is enough to count as
    // measured. Without this test an unmeasured niche would be told that it has no opening.
    const auto measured = std::any_of(phrases.begin(), phrases.end(), [](const auto& phrase) {
        return phrase.popularity && phrase.facts && phrase.facts->medianRatings &&
               !phrase.corrected;
    });
    if (!measured) return std::nullopt;
    const auto openings = NicheList::openings(phrases);
    if (openings.empty()) return std::string(Strings::NicheScreen::noOpening());
    // Dereferences without a test, so it relies on the openings carrying both facts and median
    // ratings.
    const auto difficulty = [](const NicheFinder::Phrase& phrase) {
        return Competition::difficulty(*phrase.facts->medianRatings);
    };
    // The limits are inclusive: popularity 50 with difficulty 40 makes the note needless, while 49
    // with 40 or 50 with 41 does not.
    if (std::any_of(openings.begin(), openings.end(), [&](const auto& phrase) {
            return *phrase.popularity >= 50 && difficulty(phrase) <= 40;
        }))
        return std::nullopt;
    // The first opening is named as the best, so the note depends on the order in which
    // NicheList::openings returns them.
    const auto& best = openings.front();
    return Strings::NicheScreen::nothingInOpenGround(best.term, *best.popularity, difficulty(best));
}

} // namespace NicheStatus

namespace NichePickers {

namespace {

// substr stops at the end of the text, so a text shorter than the prefix just compares unequal.
bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// A country name's words: cut at spaces, hyphens and apostrophes, straight or typographic.
std::vector<std::string> nameWords(const std::string& name)
{
    std::vector<std::string> words;
    std::string word;
    // Empty words are skipped, so a separator at either end, or several in a row, adds nothing.
    // The clear gives the moved-from string a known state.
    const auto flush = [&] {
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
    };
    // The typographic apostrophe is three bytes in UTF-8 and is skipped as one unit. Other
    // multi-byte characters are copied byte by byte and come out whole, as no separator byte
    // occurs inside them.
    for (std::size_t at = 0; at < name.size();) {
        if (name[at] == ' ' || name[at] == '-' || name[at] == '\'') {
            flush();
            ++at;
        } else if (name.compare(at, 3, "\u2019") == 0) {
            flush();
            at += 3;
        } else {
            word += name[at++];
        }
    }
    flush();
    return words;
}

} // namespace

std::vector<std::string> countries(std::string_view matching)
{
    const auto typed = trimmedWhitespace(matching);
    const auto& all = OnboardingCountries::all();
    if (typed.empty()) return all;
    const std::string prefix = searchFolded(typed);
    std::vector<std::string> kept;
    for (const auto& code : all) {
        const std::string name = Strings::countryName(code);
        bool found =
            startsWith(searchFolded(code), prefix) || startsWith(searchFolded(name), prefix);
        // Words are tried only when neither the code nor the whole name matched: "bis" finds
        // Guinea-Bissau by its second word.
        for (const auto& word : nameWords(name)) {
            if (found) break;
            found = startsWith(searchFolded(word), prefix);
        }
        if (found) kept.push_back(code);
    }
    return kept;
}

// Builds the whole sorted tree first and filters it last, so a kind whose name matches is kept
// even when its parent's name does not.
std::vector<Category> categories(std::string_view matching)
{
    const NameOrder before;
    const auto byName = [&](const Category& a, const Category& b) {
        return before(a.name, b.name);
    };
    std::vector<Category> tops;
    std::vector<std::pair<int, Category>> kinds;
    for (const auto& category : NicheFinder::categories()) {
        Category entry{category.genre, Strings::Niche::category(category.genre),
                       category.parent.has_value()};
        if (category.parent)
            kinds.emplace_back(*category.parent, std::move(entry));
        else
            tops.push_back(std::move(entry));
    }
    std::stable_sort(tops.begin(), tops.end(), byName);
    std::vector<Category> full;
    for (const auto& top : tops) {
        full.push_back(top);
        std::vector<Category> under;
        // Kinds are attached by their parent's id, so one whose parent is not among the tops would
        // not be listed.
        for (const auto& [parent, kind] : kinds)
            if (parent == top.id) under.push_back(kind);
        std::stable_sort(under.begin(), under.end(), byName);
        full.insert(full.end(), under.begin(), under.end());
    }
    const auto typed = trimmedWhitespace(matching);
    if (typed.empty()) return full;
    const std::string part = searchFolded(typed);
    std::vector<Category> kept;
    for (const auto& entry : full)
        if (searchFolded(entry.name).find(part) != std::string::npos) kept.push_back(entry);
    return kept;
}

} // namespace NichePickers

} // namespace tallisk
