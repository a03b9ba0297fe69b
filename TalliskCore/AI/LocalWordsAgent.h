#pragma once

#include "AI/ProposalAI.h"
#include "LocalWords/LocalWordNeed.h"
#include "Records/AIQuota.h"
#include "Records/AIUsage.h"
#include "Records/Day.h"
#include "Records/TrackedApp.h"
#include "Strings/Language.h"

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// Asks the agent, in one request, for the words people type in the stores of countries where a
// keyword was copied as written, and keeps what it proposes as local-word records. The words are
// only proposals: the store's suggestions check them later, and the user chooses.
namespace LocalWordsAgent {

inline constexpr std::size_t longest = 60; // characters; also told to the agent
inline constexpr std::int64_t maxTokens = 16000;
inline constexpr std::size_t maxPairs = 300; // more would not fit one answer
inline constexpr std::size_t perPair = 3;

// One answer as the agent wrote it.
struct Answer {
    int id = 0;
    bool keep = false;
    std::string reason;
    std::vector<std::string> words;

    bool operator==(const Answer&) const = default;
};

// One answer once checked against its pair: one to three clean words, a reason to keep the
// keyword as written, or nothing usable.
struct Proposal {
    enum class Case { words, keep, nothing };
    Case proposalCase = Case::nothing;
    std::vector<std::string> words; // `words` only
    std::string reason;             // `keep` only, trimmed

    static Proposal ofWords(std::vector<std::string> list)
    {
        return {Case::words, std::move(list), {}};
    }
    static Proposal kept(std::string why) { return {Case::keep, {}, std::move(why)}; }
    static Proposal nothing() { return {}; }

    bool operator==(const Proposal&) const = default;
};

// How one asking went.
struct Outcome {
    int proposed = 0;   // pairs given words
    int kept = 0;       // pairs to keep as written
    int nothing = 0;    // pairs answered with nothing usable
    int unanswered = 0; // pairs sent that no answer named
    AIUsage usage;
    std::optional<AIQuota> quota;

    bool operator==(const Outcome&) const = default;
};

// The whole exchange: the first `maxPairs` pairs in one request, the answers checked, and the
// records of every answered pair's phrases written in one write (asked today; the user's own
// words kept, the agent's earlier ones replaced). No pair sends nothing and touches nothing.
// Throws the AI's errors (nothing written), AIError unreadable for an answer that does not read,
// and the database's errors. Blocks; never on the window's thread.
Outcome ask(const std::vector<LocalWordPair>& pairs, const std::vector<TrackedApp>& apps,
            ProposalAI& ai, TalliskDatabase& db, Day today, std::stop_token stop = {});

// The request: the system prompt, the user message with the apps' names and the pairs grouped by
// keyword and languages, the answer schema and the token budget.
AIRequest request(const std::vector<LocalWordPair>& pairs, const std::vector<TrackedApp>& apps,
                  UILanguage explanations);
// In English; only the agent's reasons follow `explanations`.
std::string system(UILanguage explanations);
// The answer's JSON schema, compact with sorted keys.
std::string schema();
// The answers in order; elements whose "id" is no number are skipped. Throws AIError unreadable
// for a text that is no JSON object or has no list of objects "answers".
std::vector<Answer> decode(std::string_view text);
// The answer checked against its pair: words trimmed and typed, dropped when empty, longer than
// `longest`, in letters foreign to the country's languages and to English, the keyword itself or
// given twice; at most `perPair`.
Proposal proposal(const Answer& answer, const LocalWordPair& pair);

} // namespace LocalWordsAgent

} // namespace tallisk
