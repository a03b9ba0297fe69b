/*
 * Supplies a fixed set of common words through stopWords; as the entries are lower-case and
 * composed, a caller has to bring its own word to that form before looking it up.
 */
#include "ListingRules/ProposerWords.h"

#include "Text/UnicodeText.h"

#include <string_view>

namespace tallisk::Proposer {

const std::unordered_set<std::string>& stopWords()
{
    // The lambda fills the set before it becomes const, and the language runs it once even if
    // several threads arrive together.
    static const std::unordered_set<std::string> words = [] {
        std::unordered_set<std::string> made;
        for (std::string_view word :
             {"and",  "the", "for",   "with", "your", "you",   "from", "app", "des", "les", "pour",
              "avec", "vos", "votre", "dans", "par",  "sur",   "aux",  "une", "los", "las", "una",
              "para", "con", "del",   "por",  "tus",  "sus",   "que",  "uma", "com", "dos", "das",
              "seu",  "sua", "gli",   "per",  "dei",  "delle", "der",  "die", "und", "mit", "für",
              "von",  "den", "dem",   "ein",  "eine", "zum",   "zur",  "ihr", "ihre"})
            made.insert(composed(word));
        return made;
    }();
    return words;
}

} // namespace tallisk::Proposer
