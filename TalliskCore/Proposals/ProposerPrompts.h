#pragma once

#include "ListingRules/RuleFinding.h"
#include "Proposals/FactsPack.h"
#include "Proposals/ProposerAnswer.h"
#include "Records/Store.h"
#include "Strings/Language.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The two texts of every proposal request. They are French whatever the interface language: only
// the language the AI must write its explanations in follows the pack.
namespace tallisk::Proposer {

// The rules: what each fact means, what may change and why, the store's limits and rules, and the
// explanations' language. For an app not yet released (`notOut`) the five `notOutChanges` apply.
std::string system(Store store, UILanguage explanations, bool notOut);

// The listing to propose and the facts as JSON; on a repair pass (`previous` present) also the
// listing proposed before and the findings above advice, as French sentences. Throws what JSON
// writing throws.
std::string user(const FactsPack& pack, const std::optional<Answer>& previous,
                 const std::vector<RuleFinding>& findings);

// (text found, replacement), applied in order to the system prompt of an app not yet released.
// Each found text stands exactly once in every variant of the prompt.
const std::vector<std::pair<std::string, std::string>>& notOutChanges();

} // namespace tallisk::Proposer
