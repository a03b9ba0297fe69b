#include "Strings/TheirKeywords.h"

#include "Strings/Text.h"

namespace tallisk::Strings::TheirKeywords {

namespace {

constexpr Text kSearchingOf{"Searching {done} of {total}…", "Recherche {done} sur {total}…"};
constexpr Text kEstimatingOf{"Popularity {done} of {total}…", "Popularité {done} sur {total}…"};

std::string theirProgress(const Text& pattern, std::int64_t step, std::int64_t total)
{
    return fill(pattern(), {{"done", digits(step)}, {"total", digits(total)}});
}

} // namespace

std::string searching(std::int64_t step, std::int64_t total)
{
    return theirProgress(kSearchingOf, step, total);
}

std::string estimating(std::int64_t step, std::int64_t total)
{
    return theirProgress(kEstimatingOf, step, total);
}

} // namespace tallisk::Strings::TheirKeywords
