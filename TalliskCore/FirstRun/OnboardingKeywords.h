#pragma once

#include "Records/IdeaCheck.h"

#include <map>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tallisk {

// A keyword proposed in the first run's keywords step, with where it came from.
struct KeywordCandidate {
    enum class Source {
        name,      // cut from an app's name
        subtitle,  // cut from an app's subtitle
        suggested, // the store suggested it for `prefix`
    };

    std::string text; // as shown
    Source source = Source::name;
    std::string prefix; // the prefix asked, for a suggestion only

    static KeywordCandidate fromName(std::string text)
    {
        return {std::move(text), Source::name, {}};
    }
    static KeywordCandidate fromSubtitle(std::string text)
    {
        return {std::move(text), Source::subtitle, {}};
    }
    static KeywordCandidate suggestedFor(std::string text, std::string prefix)
    {
        return {std::move(text), Source::suggested, std::move(prefix)};
    }

    // Cut from the listing rather than suggested.
    bool isListing() const { return source != Source::suggested; }
    // The keyword's key: composed, then lower-cased. Two candidates of one key are one keyword.
    std::string id() const;

    bool operator==(const KeywordCandidate&) const = default;
};

// The keyword proposals of the first run: phrases cut from each app's listing, and the store's
// suggestions for their beginnings merged in behind them. Pure; safe on any thread.
namespace OnboardingKeywords {

// The most keywords ticked at first or chosen for the user.
inline constexpr std::size_t cap = 10;
// The most candidates one pass of store checks takes.
inline constexpr std::size_t checkCap = 24;

// Lower-case words that make no keyword on their own; built once on first use.
const std::unordered_set<std::string>& articles();
const std::unordered_set<std::string>& genericElsewhere();
const std::unordered_set<std::string>& genericWords();

// The phrases of a listing text, lower-cased, in order, repeats kept: the text is cut at
// punctuation, spaced dashes and a spaced "and" or "et"; a piece of more than four words, or
// with no letter, gives none.
std::vector<std::string> phrases(std::string_view text);
// The name's phrases then the subtitle's, each keyword once; when there is none, the first
// word of the name that has a letter and is no article.
std::vector<KeywordCandidate> listing(std::string_view name,
                                      const std::optional<std::string>& subtitle);
// The beginnings to ask the store about: each candidate's text and the first word of a text of
// several words, each once, leaving out those made of words that are no search words alone.
std::vector<std::string> prefixes(const std::vector<KeywordCandidate>& candidates);
// The listing candidates, then for each prefix in order up to six of its suggestions that are
// new keywords and read like no app's title.
std::vector<KeywordCandidate>
candidates(const std::vector<KeywordCandidate>& listing,
           const std::map<std::string, std::vector<std::string>>& suggestions);
// The words of the keyword's key, split at every character that is no letter or number.
std::vector<std::string> words(std::string_view text);
// The text holds ":" or a spaced dash or bar, as an app's full title does.
bool isAppTitle(std::string_view text);

// The keys of the listing candidates, at most `cap`: what is ticked before the user does anything.
std::vector<std::string> preselected(const std::vector<KeywordCandidate>& candidates);
// The keys chosen for the user, at most `maximum`: the listing candidates other than the apps'
// names, then the suggestions of listing phrases, then those of first words, each that adds more
// than generic words to what is chosen, is no title, has two distinctive words its prefix lacks
// (or is in Japanese, Chinese or Korean script and not the prefix itself), fits the app's
// description and listing when `about` is given, and leaves room under its prefix's limit (3 for
// a prefix of several words, else 2). With nothing chosen, the listing candidates.
std::vector<std::string> chooseForMe(const std::vector<KeywordCandidate>& candidates,
                                     const std::vector<std::string>& appNames,
                                     const std::optional<std::string>& about, std::size_t maximum);
// Some chosen candidate's words are all among the candidate's, and the candidate's others are all
// generic.
bool onlyAddsAGenericWord(const KeywordCandidate& candidate,
                          const std::vector<KeywordCandidate>& chosen);
// The next candidates to search in the store: those not checked yet, each key once, at most
// `maximum`.
std::vector<KeywordCandidate> toCheck(const std::vector<KeywordCandidate>& candidates,
                                      const std::set<std::string>& done, std::size_t maximum);
// The chip's detail of a checked keyword: its place ("3rd", "250+") and difficulty ("42/100"),
// joined by " · "; none without either.
std::optional<std::string> detail(const std::optional<Ideas::Checked>& checked);
// The same two facts as sentences, for the chip's help.
std::optional<std::string> detailHelp(const std::optional<Ideas::Checked>& checked);

} // namespace OnboardingKeywords

} // namespace tallisk
