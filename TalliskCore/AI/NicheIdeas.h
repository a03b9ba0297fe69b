#pragma once

#include "AI/ProposalAI.h"
#include "Niches/NicheFinder.h"
#include "Records/AIQuota.h"
#include "Records/AIUsage.h"
#include "Records/NicheIdeas.h"
#include "Strings/Language.h"

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {
class TalliskDatabase;
}

// App ideas for a niche, written by the AI service from the best openings of one reading. The
// openings go to the service as data with their figures; every idea that comes back is held to
// the openings actually sent, its title and reason tidied and shortened, and the ideas kept are
// stored with the run. Counts of characters are user-perceived characters.
namespace tallisk::NicheIdeas {

inline constexpr int count = 3;         // ideas asked for, and most taken from one answer
inline constexpr int fewestPhrases = 2; // fewest valid searches an idea needs
inline constexpr int mostPhrases = 4;   // most searches taken per idea
inline constexpr int longestTitle = 70;
inline constexpr int longestWhy = 300;
inline constexpr int openingsSent = 30;
inline constexpr int maxTokens = 4000;

// One idea as the answer wrote it, before any check.
struct Answer {
    std::string title;
    std::vector<std::string> phrases;
    std::string why;

    bool operator==(const Answer&) const = default;
};

// What one ask gives back; the default value is that of an ask that sent nothing.
struct Outcome {
    std::vector<Idea> ideas;
    int dropped = 0; // answers that made no idea
    AIUsage usage;
    std::optional<AIQuota> quota;

    bool operator==(const Outcome&) const = default;
};

struct Checked {
    std::vector<Idea> ideas;
    int dropped = 0;

    bool operator==(const Checked&) const = default;
};

// The openings to send, best first, at most `openingsSent`: a score of at least 1, a popularity,
// a median rating count, and no app's name; best is higher score, higher popularity, lower
// difficulty, lower ordinal.
std::vector<NicheFinder::Phrase> openings(const std::vector<NicheFinder::Phrase>& phrases);
// The instructions; only the language named for titles and reasons depends on `explanations`.
std::string system(UILanguage explanations);
// The JSON schema of the answer, compact with sorted keys.
std::string schema();
// The request: the openings and the category as one compact JSON object under a fixed lead line.
// The category is named in English whatever the language of the explanations.
AIRequest request(const NicheFinder::Result& result, UILanguage explanations);
// The answer's ideas as written. Throws AIError::unreadable when the text is no JSON object or its
// "ideas" is not a list of objects.
std::vector<Answer> decode(std::string_view text);
// White space runs as one space; quote marks and spaces trimmed at both ends.
std::string plain(std::string_view text);
// At most `limit` characters, cut at a word boundary when there is one; no mark added.
std::string cut(std::string_view text, int limit);
// The answers held to the openings sent: searches matched without regard to case, accents, spacing
// and surrounding punctuation, written back as the opening's own term.
Checked checked(const std::vector<Answer>& answers,
                const std::vector<NicheFinder::Phrase>& openings);
// Asks the AI for ideas on the reading's openings and stores those kept with its run, replacing
// the run's earlier ones; with fewer than two openings nothing is sent. Blocks until the answer.
// Throws the AI's errors, AIError::unreadable for an unreadable answer, and the database's errors.
Outcome ask(const NicheFinder::Result& result, ProposalAI& ai, TalliskDatabase& db,
            std::chrono::system_clock::time_point now, UILanguage explanations,
            std::stop_token stop = {});

} // namespace tallisk::NicheIdeas
