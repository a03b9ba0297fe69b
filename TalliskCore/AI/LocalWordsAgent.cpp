/*
 * Sends pairs of a keyword and a country to the AI in one blocking request and turns the answer
 * into records for the phrases behind each pair. Control runs from `ask` through `request`, which
 * assembles prompt, grouped JSON and schema, and then takes the reply's text through `decode` and,
 * pair by pair, `proposal`. The pair's id ties the two halves together: it goes out in the JSON,
 * comes back in an answer and picks the pair whose phrases are updated. Stored records are read
 * after the reply has decoded and saved in one call at the end, so an error before that leaves
 * them as they were.
 */
#include "AI/LocalWordsAgent.h"

#include "AI/AIError.h"
#include "LocalWords/LocalWords.h"
#include "Records/JSONCoding.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/AI.h"
#include "Text/UnicodeText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

namespace tallisk::LocalWordsAgent {

namespace {

using nlohmann::json;

std::string_view storeLabel(Store store)
{
    switch (store) {
    case Store::appStore:
        return "App Store";
    case Store::iPad:
        return "App Store · iPad";
    case Store::mac:
        return "Mac App Store";
    case Store::googlePlay:
        return "Google Play";
    }
    // Reached when the value matches none of the cases; the labels above are literals, so the
    // returned views stay valid.
    return {};
}

// Pairs sharing a word and its source languages become one entry, so the keyword is not repeated
// for each country: "calorie counter" from "en" in Germany and in France gives one object with two
// "pairs". The word is compared exactly, and so is the order of its languages.
json keywordsJSON(const std::vector<LocalWordPair>& pairs)
{
    // The map sorts by key, so this list remembers the order in which groups first appeared.
    std::vector<std::string> order;
    std::map<std::string, json> groups;
    for (const auto& pair : pairs) {
        std::string from;
        for (const auto& language : pair.from)
            from += (from.empty() ? "" : ",") + language;
        const auto group = pair.word + "|" + from;
        auto found = groups.find(group);
        if (found == groups.end()) {
            order.push_back(group);
            found = groups
                        .emplace(group, json{{"keyword", pair.word},
                                             {"writtenIn", pair.from},
                                             {"pairs", json::array()}})
                        .first;
        }
        auto stores = json::array();
        for (const auto store : pair.stores)
            stores.push_back(std::string(storeLabel(store)));
        found->second["pairs"].push_back(json{{"id", pair.id},
                                              {"country", uppercased(pair.country)},
                                              {"languages", pair.languages},
                                              {"stores", std::move(stores)}});
    }
    // Each key in `order` was added together with its group, so `at` finds it, and moving the
    // group out is fine because the map is not read again.
    auto keywords = json::array();
    for (const auto& group : order)
        keywords.push_back(std::move(groups.at(group)));
    return keywords;
}

// Builds a phrase's new word list: the agent's new words first, then the user's stored ones.
// Stored words from other sources are left out, which is how an earlier proposal gets replaced. A
// user's word with the same key as a new one is not listed a second time.
std::vector<LocalCandidate> proposedWords(const std::vector<std::string>& words,
                                          const std::vector<LocalCandidate>& stored)
{
    std::vector<LocalCandidate> list;
    std::set<std::string> keys;
    for (const auto& word : words) {
        list.push_back({word, LocalCandidate::Source::agent, std::nullopt});
        keys.insert(LocalWords::key(word));
    }
    for (const auto& candidate : stored)
        if (candidate.source == LocalCandidate::Source::you &&
            !keys.contains(LocalWords::key(candidate.text)))
            list.push_back(candidate);
    return list;
}

} // namespace

// The length limit in the last paragraph comes from `longest`, but "1 to 3 words" is fixed text,
// so a change of `perPair` has to be made here by hand too.
std::string system(UILanguage explanations)
{
    const std::string language = explanations == UILanguage::fr ? "French" : "English";
    const std::vector<std::string> lines{
        "You work for Ranquill, a tool that measures every day where an app ranks in App Store "
        "and Google Play searches. Some of the app's keywords were copied as written into "
        "countries where people search in another language: an English \"calorie counter\" "
        "tracked in Germany, where people type \"kalorienzähler\". For each pair you are given (a "
        "keyword, the languages it was written in, a country with its store or stores, and the "
        "languages people search in there), give the words people in that country really type in "
        "that store's search for the same thing.",
        "",
        "Rules:",
        "- 1 to 3 words per pair, the most typed first, written exactly as people type them in the "
        "store's search box: lowercase, no punctuation, no quotes, no app name.",
        "- Write them in the country's language, the first of \"languages\"; in another of its "
        "\"languages\" only when people there search in it too. An English word only when people "
        "in that country commonly type it in English.",
        "- Keep the keyword's meaning for this app (see \"app\"): what people looking for such an "
        "app type, not a word for word translation.",
        "- Never give the keyword itself. When people there really type it as it is written (a "
        "brand, a word borrowed as is), answer \"keep\": true with no words, and a short reason.",
        "- \"reason\": one short sentence in " + language +
            ", only when you keep; empty otherwise.",
        "- Answer every pair once, by its \"id\".",
        "- Never invent a number: no search volume, no popularity, no rank. Ranquill checks each "
        "word against the store's own suggestions once you answer.",
        "",
        "The code checks your answer: an empty word, one longer than " + std::to_string(longest) +
            " characters, one written in letters that country doesn't use, the keyword itself, "
            "and a word given twice are dropped.",
    };
    // The newline goes before each line except the first, so the empty strings in the list become
    // blank lines and the prompt ends without a break.
    std::string prompt;
    for (std::size_t at = 0; at < lines.size(); ++at)
        prompt += (at == 0 ? "" : "\n") + lines[at];
    return prompt;
}

std::string schema()
{
    // All four fields are required, so a kept pair still carries an empty "words" and a translated
    // one an empty "reason". `json::array` states the type outright, because nlohmann otherwise
    // infers array or object from the shape of a braced list.
    const json answer{{"additionalProperties", false},
                      {"properties",
                       {{"id", {{"type", "integer"}}},
                        {"keep", {{"type", "boolean"}}},
                        {"reason", {{"type", "string"}}},
                        {"words", {{"items", {{"type", "string"}}}, {"type", "array"}}}}},
                      {"required", json::array({"id", "keep", "reason", "words"})},
                      {"type", "object"}};
    const json root{{"additionalProperties", false},
                    {"properties", {{"answers", {{"items", answer}, {"type", "array"}}}}},
                    {"required", json::array({"answers"})},
                    {"type", "object"}};
    return root.dump();
}

AIRequest request(const std::vector<LocalWordPair>& pairs, const std::vector<TrackedApp>& apps,
                  UILanguage explanations)
{
    auto names = json::array();
    std::vector<std::string> seen;
    for (const auto& app : apps) {
        // Apps with the same name are sent once. The linear search keeps the order in which they
        // were given, which a set would lose.
        if (std::ranges::find(seen, app.name) != seen.end()) continue;
        seen.push_back(app.name);
        names.push_back(app.name);
    }
    const json message{{"app", std::move(names)}, {"keywords", keywordsJSON(pairs)}};
    std::string user;
    // nlohmann checks the text when it writes it out, so a name or keyword that is not valid UTF-8
    // throws here, before anything is sent, and surfaces as an AI error.
    try {
        user = "The keywords to give their local words, by country (JSON):\n" + message.dump();
    } catch (const json::exception& error) {
        throw AIError::invalidRequest(error.what());
    }
    return AIRequest{system(explanations), std::move(user), schema(), maxTokens};
}

// Strict about the container, lenient about the fields: a missing or mistyped "keep", "reason" or
// "words" leaves the default value, and an element of "words" that is no string is passed over.
std::vector<Answer> decode(std::string_view text)
{
    // A text that does not parse becomes a discarded value, so the check below handles both
    // failures.
    const auto parsed = parseShallowJSON(text).value_or(nlohmann::json::value_t::discarded);
    if (parsed.is_discarded() || !parsed.is_object())
        throw AIError::unreadable(std::string(Strings::AI::notJSON()));
    const auto list = parsed.find("answers");
    // One element that is not an object rejects the whole list before any is read; an empty list
    // passes and gives no answers.
    if (list == parsed.end() || !list->is_array() ||
        !std::ranges::all_of(*list, [](const json& item) { return item.is_object(); }))
        throw AIError::unreadable(Strings::AI::listUnreadable("answers"));
    std::vector<Answer> answers;
    for (const auto& item : *list) {
        const auto id = item.find("id");
        if (id == item.end() || !id->is_number()) continue;
        Answer answer;
        // Ids are compared as ints later, so one written as 12.0 is cut to 12.
        answer.id = id->is_number_float() ? static_cast<int>(id->get<double>()) : id->get<int>();
        if (const auto keep = item.find("keep"); keep != item.end() && keep->is_boolean())
            answer.keep = keep->get<bool>();
        if (const auto reason = item.find("reason"); reason != item.end() && reason->is_string())
            answer.reason = reason->get<std::string>();
        if (const auto words = item.find("words"); words != item.end() && words->is_array())
            for (const auto& word : *words)
                if (word.is_string()) answer.words.push_back(word.get<std::string>());
        answers.push_back(std::move(answer));
    }
    return answers;
}

Proposal proposal(const Answer& answer, const LocalWordPair& pair)
{
    // "keep" wins over any words sent with it, and the reason may be empty after trimming.
    if (answer.keep) return Proposal::kept(std::string(trimmedWhitespace(answer.reason)));
    // A copy, so that English can be added without changing the pair: English letters are accepted
    // whatever the country's languages.
    auto languages = pair.languages;
    if (std::ranges::find(languages, "en") == languages.end()) languages.emplace_back("en");
    // Starting with the keyword's own key makes the keyword count as a repeat, so the check for
    // duplicates drops it too.
    std::set<std::string> seen{LocalWords::key(pair.word)};
    std::vector<std::string> words;
    for (const auto& word : answer.words) {
        // The checks run on the typed form, not on the raw answer. A dropped word takes no place:
        // with `perPair` at 3, five words of which the first is unusable and the others pass yield
        // the second, third and fourth.
        auto form = LocalWords::typed(word);
        if (!LocalWords::usable(form)) continue;
        if (LocalWords::isForeign(form, languages)) continue;
        if (!seen.insert(LocalWords::key(form)).second) continue;
        words.push_back(std::move(form));
        if (words.size() == perPair) break;
    }
    return words.empty() ? Proposal::nothing() : Proposal::ofWords(std::move(words));
}

Outcome ask(const std::vector<LocalWordPair>& pairs, const std::vector<TrackedApp>& apps,
            ProposalAI& ai, TalliskDatabase& db, Day today, std::stop_token stop)
{
    // Pairs past the limit are neither sent nor counted: of 350, the first 300 go out and the last
    // 50 do not show up in `unanswered` either.
    const std::vector<LocalWordPair> sent(
        pairs.begin(),
        pairs.begin() + static_cast<std::ptrdiff_t>(std::min(pairs.size(), maxPairs)));
    Outcome outcome;
    if (sent.empty()) return outcome;
    const auto reply = ai.send(request(sent, apps, Strings::language()), stop);
    outcome.usage = reply.usage;
    outcome.quota = reply.quota;

    std::map<int, Answer> answers;
    for (auto& answer : decode(reply.text)) {
        const auto id = answer.id;
        // The first answer for an id wins. If pairs 1 and 2 were sent and answers come for 1, 1
        // and 9, pair 1 takes its first answer, pair 2 counts as unanswered and 9 is never looked
        // up.
        answers.try_emplace(id, std::move(answer));
    }
    // Read after the blocking request, so records changed while it ran are the ones built upon.
    const auto stored = db.localWordRecords();
    std::vector<LocalWordRecord> built;
    for (const auto& pair : sent) {
        const auto answer = answers.find(pair.id);
        if (answer == answers.end()) {
            ++outcome.unanswered;
            continue;
        }
        const auto made = proposal(answer->second, pair);
        // Counts are per pair, although one pair may update several phrases below.
        switch (made.proposalCase) {
        case Proposal::Case::words:
            ++outcome.proposed;
            break;
        case Proposal::Case::keep:
            ++outcome.kept;
            break;
        case Proposal::Case::nothing:
            ++outcome.nothing;
            break;
        }
        for (const auto phraseID : pair.phraseIDs) {
            const auto found = stored.find(phraseID);
            // Starts from a copy of the stored record, so whatever this answer does not touch is
            // carried over.
            auto record = found != stored.end() ? found->second : LocalWordRecord::empty(phraseID);
            if (made.proposalCase == Proposal::Case::words)
                record.words = proposedWords(made.words, record.words);
            if (made.proposalCase == Proposal::Case::keep) {
                record.keep = true;
                record.reason = made.reason;
            }
            // Set for an answer with nothing usable as well; such a record changes in nothing but
            // its day.
            record.askedOn = today;
            built.push_back(std::move(record));
        }
    }
    db.saveLocalWordRecords(built);
    return outcome;
}

} // namespace tallisk::LocalWordsAgent
