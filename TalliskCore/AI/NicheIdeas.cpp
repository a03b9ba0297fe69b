/*
 * Asks the AI for app ideas built on the measured phrases of one niche search, then checks and
 * saves what comes back. `ask` ranks and caps the phrases with `openings` and stops without a
 * request when too few remain; otherwise `request` supplies the prompt, the figures as JSON and
 * the schema. The reply passes through `decode`, which reads its shape, and `checked`, which
 * matches the searches against the list and cuts long texts. `request` ranks the phrases again on
 * its own, so the list used for checking must come from the same result.
 */
#include "AI/NicheIdeas.h"

#include "AI/AIError.h"
#include "Records/Competition.h"
#include "Records/JSONCoding.h"
#include "Records/Store.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/AI.h"
#include "Strings/Niche.h"
#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

#include <nlohmann/json.hpp>
#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace tallisk::NicheIdeas {

namespace {

using NicheFinder::Phrase;

// Reads both optionals without a check, so the phrase must have facts with a median number of
// ratings; `openings` filters for this before it sorts.
int difficultyOf(const Phrase& phrase)
{
    return Competition::difficulty(*phrase.facts->medianRatings);
}

// The scalars at the text's ends that `drop` names removed, whole characters at a time.
template <typename Drop> std::string trimmedBy(std::string_view text, Drop drop)
{
    const auto pieces = characters(text);
    // A character is judged by its first scalar, so a letter with combining marks stays or goes as
    // a whole.
    const auto dropped = [&](std::string_view piece) {
        const auto values = scalars(piece);
        return !values.empty() && drop(values.front());
    };
    std::size_t first = 0;
    std::size_t last = pieces.size();
    // Both loops stop when the ends meet, so a text made up entirely of dropped characters gives
    // an empty string.
    while (first < last && dropped(pieces[first]))
        ++first;
    while (last > first && dropped(pieces[last - 1]))
        --last;
    std::string kept;
    for (std::size_t at = first; at < last; ++at)
        kept += pieces[at];
    return kept;
}

bool isWhite(std::string_view piece)
{
    const auto values = scalars(piece);
    return !values.empty() && u_isUWhiteSpace(static_cast<UChar32>(values.front()));
}

// Narrower than `isWhite`: the space separator category includes the no-break space but no line
// breaks.
bool isBlankOrTab(char32_t c)
{
    return c == U'\t' || u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
}

// Puts one space between words, whatever separated them in the text.
std::string joinedWords(std::string_view text)
{
    std::string joined;
    for (const auto word : whitespaceSeparated(text)) {
        if (!joined.empty()) joined += ' ';
        joined += word;
    }
    return joined;
}

} // namespace

std::vector<Phrase> openings(const std::vector<Phrase>& phrases)
{
    std::vector<Phrase> kept;
    for (const auto& phrase : phrases) {
        // A missing score counts as 0 and is dropped with the others below 1. This filter must run
        // before the sort, whose comparator reads score, popularity and median ratings without
        // checking them.
        if (phrase.score.value_or(0) < 1 || !phrase.popularity || !phrase.facts ||
            !phrase.facts->medianRatings || NicheFinder::isAppName(phrase))
            continue;
        kept.push_back(phrase);
    }
    // Best first: higher score, then higher popularity, then lower difficulty, then the original
    // position. At equal score and popularity, a difficulty of 20 comes before one of 55.
    std::stable_sort(kept.begin(), kept.end(), [](const Phrase& a, const Phrase& b) {
        if (*a.score != *b.score) return *a.score > *b.score;
        if (*a.popularity != *b.popularity) return *a.popularity > *b.popularity;
        if (difficultyOf(a) != difficultyOf(b)) return difficultyOf(a) < difficultyOf(b);
        return a.ordinal < b.ordinal;
    });
    // Capping after the sort means the weakest phrases are the ones left out.
    if (std::ssize(kept) > openingsSent) kept.resize(openingsSent);
    return kept;
}

// Limits are spliced in from the constants `checked` applies, so the prompt and the check agree.
// The rule about three different apps is fixed text and has to follow `count` by hand.
std::string system(UILanguage explanations)
{
    const std::string language = explanations == UILanguage::fr ? "French" : "English";
    const std::string fewest = std::to_string(fewestPhrases);
    const std::string most = std::to_string(mostPhrases);
    const std::string title = std::to_string(longestTitle);
    const std::vector<std::string> lines{
        "You work for Ranquill, a tool that measures App Store searches. Someone who hasn't built "
        "their app yet picked an App Store category in a country. Ranquill read the category's top "
        "free and top paid apps, searched the phrases their names share and those the store "
        "suggests after them, and measured each one: its popularity (how often people search it, "
        "5 to 100: Apple's figure, or an estimate from the store's suggestions), its difficulty "
        "(how strong its top 10 is, 0 to 100, from the top 10's median number of ratings), how "
        "many of its 10 top places are within reach (held by an app with fewer than 100 ratings, "
        "or by none), how many of the category's top apps use the words in their name, and a "
        "score that combines them. You are given the best of these openings.",
        "",
        "Propose exactly " + std::to_string(count) +
            " apps someone could build to take these "
            "openings.",
        "",
        "Rules:",
        "- Each idea aims at " + fewest + " to " + most +
            " of the searches given, copied exactly as written in \"search\". Never a search "
            "that is not in the list.",
        "- Group searches one app can honestly serve; prefer those with a high score.",
        "- \"title\": what the app is, in a few words, " + title + " characters at most, in " +
            language +
            ". Not a name or a brand: say what it does, as in \"A study timer that blocks "
            "distracting websites\".",
        "- \"why\": one sentence in " + language +
            ", from the figures given only: popularity, difficulty, places within reach, how "
            "many top apps use the words.",
        "- Never invent a number, a competitor or a trend.",
        "- Three different apps, not three versions of one.",
        "",
        "The code checks your answer: a search not in the list is dropped, an idea left with "
        "fewer than " +
            fewest + " searches is dropped, and a title over " + title + " characters is cut.",
    };
    std::string prompt;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        if (at > 0) prompt += '\n';
        prompt += lines[at];
    }
    return prompt;
}

std::string schema()
{
    // The schema fixes the shape alone. How many ideas and phrases there may be and how long a
    // title is are told in the prompt and enforced in `checked`.
    const nlohmann::json text = {{"type", "string"}};
    const nlohmann::json idea = {
        {"type", "object"},
        {"properties",
         {{"title", text}, {"phrases", {{"type", "array"}, {"items", text}}}, {"why", text}}},
        {"required", {"title", "phrases", "why"}},
        {"additionalProperties", false},
    };
    const nlohmann::json document = {
        {"type", "object"},
        {"properties", {{"ideas", {{"type", "array"}, {"items", idea}}}}},
        {"required", {"ideas"}},
        {"additionalProperties", false},
    };
    return document.dump();
}

AIRequest request(const NicheFinder::Result& result, UILanguage explanations)
{
    // nlohmann's objects keep their keys sorted and leave "/" and non-ASCII text as they are.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& opening : openings(result.phrases)) {
        // Repeats conditions `openings` has already applied, so the dereferences below rest on a
        // check in this same loop.
        if (!opening.popularity || !opening.score || !opening.facts ||
            !opening.facts->medianRatings)
            continue;
        const auto& facts = *opening.facts;
        // Apple is named as the source when the estimate flag equals false; otherwise the figure
        // goes out as an estimate. "search" carries the term as it is stored, which is the
        // spelling the agent is told to copy.
        nlohmann::json item = {
            {"search", opening.term},
            {"popularity", *opening.popularity},
            {"popularityFrom", opening.popularityIsEstimate == false ? "apple" : "estimate"},
            {"difficulty", difficultyOf(opening)},
            {"withinReach", facts.withinReach()},
            {"inNames", opening.sharedBy},
            {"score", *opening.score},
            {"medianRatings", *facts.medianRatings},
        };
        // Rounded to one decimal, so 4.4666 becomes 44.666, then 45, then 4.5. Without a rating
        // the key is absent rather than zero.
        if (facts.averageRating) item["averageRating"] = std::round(*facts.averageRating * 10) / 10;
        list.push_back(std::move(item));
    }
    std::string category;
    {
        // The category's name comes from the interface's strings, so the language is switched to
        // English for this block to match the prompt around it.
        const Strings::ScopedLanguage english(UILanguage::en);
        category = Strings::Niche::category(result.run.genre);
    }
    nlohmann::json top = {
        {"category", category},
        {"country", uppercased(result.run.country)},
        {"store", std::string(displayName(result.run.store))},
        {"openings", std::move(list)},
    };
    // Left out when unknown, so the agent is not given a made-up count.
    if (result.run.apps) top["appsRead"] = *result.run.apps;
    return AIRequest{system(explanations),
                     "The category and its measured openings, the best first (JSON):\n" +
                         top.dump(),
                     schema(), maxTokens};
}

// Each object gives one answer, even when its fields are missing or of the wrong type and stay
// empty. `checked` then rejects such an answer and counts it as dropped.
std::vector<Answer> decode(std::string_view text)
{
    const auto document = parseShallowJSON(text).value_or(nlohmann::json::value_t::discarded);
    if (document.is_discarded() || !document.is_object())
        throw AIError::unreadable(std::string(Strings::AI::notJSON()));
    const auto ideas = document.find("ideas");
    // One element that is not an object rejects the whole answer, while an empty array is
    // accepted.
    if (ideas == document.end() || !ideas->is_array() ||
        std::any_of(ideas->begin(), ideas->end(),
                    [](const auto& idea) { return !idea.is_object(); }))
        throw AIError::unreadable(Strings::AI::listUnreadable("ideas"));
    std::vector<Answer> answers;
    for (const auto& idea : *ideas) {
        Answer answer;
        if (const auto title = idea.find("title"); title != idea.end() && title->is_string())
            answer.title = title->get<std::string>();
        if (const auto phrases = idea.find("phrases"); phrases != idea.end() && phrases->is_array())
            for (const auto& phrase : *phrases)
                if (phrase.is_string()) answer.phrases.push_back(phrase.get<std::string>());
        if (const auto why = idea.find("why"); why != idea.end() && why->is_string())
            answer.why = why->get<std::string>();
        answers.push_back(std::move(answer));
    }
    return answers;
}

// Strips quotes around the whole text but leaves those inside: The "focus" timer keeps both. The
// space is in the set because removing an outer quote can expose one, as in " A timer ".
std::string plain(std::string_view text)
{
    return trimmedBy(joinedWords(text), [](char32_t c) {
        return c == U'"' || c == U'\u201C' || c == U'\u201D' || c == U'\u00AB' || c == U'\u00BB' ||
               c == U'\'' || c == U'\u2018' || c == U'\u2019' || c == U' ';
    });
}

// Shortens to at most `limit` characters, at a word's end where possible; `limit` must not be
// negative. "Study timer for exams" at 13 would stop inside "for", so the walk back finds the
// space after "timer" and returns "Study timer".
std::string cut(std::string_view text, int limit)
{
    const auto pieces = characters(text);
    if (std::ssize(pieces) <= limit) return std::string(text);
    const auto head = firstCharacters(text, static_cast<std::size_t>(limit));
    // White space right after the limit means the head already ends on a whole word: at 11, "Study
    // timer" is kept as it is.
    if (isWhite(pieces[static_cast<std::size_t>(limit)])) return trimmedBy(head, isBlankOrTab);
    for (auto at = static_cast<std::size_t>(limit); at > 0; --at) {
        if (!isWhite(pieces[at - 1])) continue;
        std::string before;
        // The bound leaves out the white character found at `at - 1`.
        for (std::size_t piece = 0; piece + 1 < at; ++piece)
            before += pieces[piece];
        // Removes punctuation that would dangle after the cut: "Timer, planner" at 9 gives "Timer"
        // without its comma.
        return trimmedBy(before, [](char32_t c) {
            return isBlankOrTab(c) || c == U',' || c == U';' || c == U':' || c == U'-' ||
                   c == U'\u2013' || c == U'\u2014';
        });
    }
    // No white space before the limit, so a single long word is cut inside.
    return std::string(head);
}

Checked checked(const std::vector<Answer>& answers, const std::vector<Phrase>& openings)
{
    // Maps each compared key to the term as it was sent. `emplace` keeps the first, so of two
    // terms with one key the better ranked stands.
    std::map<std::string, std::string> terms;
    for (const auto& opening : openings)
        terms.emplace(termKey(opening.term), opening.term);
    Checked made;
    for (const auto& answer : answers) {
        if (std::ssize(made.ideas) == count) break;
        std::string title = cut(plain(answer.title), longestTitle);
        std::vector<std::string> phrases;
        for (const auto& phrase : answer.phrases) {
            // The limit counts matched searches; unknown and repeated ones take no place.
            if (std::ssize(phrases) == mostPhrases) break;
            // Drops white space, punctuation and symbols the agent may have put around a search,
            // such as quotes or a final period.
            const auto bare = trimmedBy(phrase, [](char32_t c) {
                const auto value = static_cast<UChar32>(c);
                return u_isUWhiteSpace(value) ||
                       (U_GET_GC_MASK(value) & (U_GC_P_MASK | U_GC_S_MASK)) != 0;
            });
            const auto found = terms.find(termKey(bare));
            if (found == terms.end()) continue;
            // Compares and stores the sent spelling, so two variants of one search count once
            // towards `fewestPhrases`.
            if (std::find(phrases.begin(), phrases.end(), found->second) == phrases.end())
                phrases.push_back(found->second);
        }
        // An empty title or too few searches rejects the idea; an empty "why" does not.
        if (title.empty() || std::ssize(phrases) < fewestPhrases) continue;
        made.ideas.push_back(
            Idea{std::move(title), std::move(phrases), cut(plain(answer.why), longestWhy)});
    }
    // Includes answers left unread once `count` ideas were kept: four answers and two ideas make
    // 2.
    made.dropped = static_cast<int>(std::ssize(answers) - std::ssize(made.ideas));
    return made;
}

Outcome ask(const NicheFinder::Result& result, ProposalAI& ai, TalliskDatabase& db,
            std::chrono::system_clock::time_point now, UILanguage explanations,
            std::stop_token stop)
{
    const auto sent = openings(result.phrases);
    // Too few openings to support even one idea, so the outcome is empty and no request is made.
    if (std::ssize(sent) < fewestPhrases) return Outcome{};
    const AIReply reply = ai.send(request(result, explanations), std::move(stop));
    Outcome outcome;
    outcome.usage = reply.usage;
    outcome.quota = reply.quota;
    // Checked against `sent`, which equals the list in the request because both come from
    // `openings` over the same phrases.
    auto kept = checked(decode(reply.text), sent);
    outcome.ideas = std::move(kept.ideas);
    outcome.dropped = kept.dropped;
    // With no idea left nothing is written, but usage, quota and the dropped count still reach the
    // caller.
    if (!outcome.ideas.empty()) db.saveNicheIdeas(outcome.ideas, result.run.id, now);
    return outcome;
}

} // namespace tallisk::NicheIdeas
