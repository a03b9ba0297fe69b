#include "NextSteps/NextStepsWords.h"

#include "ListingRules/ListingRules.h"
#include "ListingRules/ProposerWords.h"

#include <string_view>

namespace tallisk::NextSteps {

const std::unordered_set<std::string>& notSearchWords()
{
    static const std::unordered_set<std::string> words = [] {
        auto made = Proposer::stopWords();
        made.insert(ListingRules::claimWords().begin(), ListingRules::claimWords().end());
        for (std::string_view word :
             {"app", "apps", "pro", "lite", "plus", "premium", "new", "simple", "easy", "your",
              "the", "for", "and", "with", "all", "one"})
            made.emplace(word);
        return made;
    }();
    return words;
}

} // namespace tallisk::NextSteps
