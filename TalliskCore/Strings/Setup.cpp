/*
 * Supplies the set-up checklist's texts that depend on a count, a day or the store. Counts are
 * turned into digits here, while the day arrives already written.
 */
#include "Strings/Setup.h"

namespace tallisk::Strings::Setup {

namespace {

constexpr Text kProgress{"{done} of {total} done", "{done} sur {total} faits"};
constexpr Text kConnectPlay{"Connect the Play Console", "Connecte la Play Console"};
constexpr Text kConnectApple{"Connect App Store Connect", "Connecte App Store Connect"};
// One wording serves every count, since "or more" reads well even after 1; a count of 5 starts the
// line "5 or more, each in".
constexpr Text kKeywordsDetail{
    "{count} or more, each in the countries you sell in: the more you track, the more you see.",
    "{count} ou plus, chacun dans les pays où tu vends : plus tu en suis, plus tu en vois."};
constexpr Text kFirstWeekDetail{
    "Each day is measured by itself. The week's changes show from {day}.",
    "Chaque jour se mesure tout seul. Les évolutions sur 7 jours s'affichent dès le {day}."};

} // namespace

std::string progress(std::int64_t done, std::int64_t total)
{
    return fill(kProgress(), {{"done", digits(done)}, {"total", digits(total)}});
}

std::string_view storeConnection(Store store)
{
    // Returns a view of fixed text, with nothing to fill, so no string is built.
    return store == Store::googlePlay ? kConnectPlay() : kConnectApple();
}

std::string keywordsDetail(std::int64_t count)
{
    return fill(kKeywordsDetail(), {{"count", digits(count)}});
}

std::string firstWeekDetail(std::string_view day)
{
    return fill(kFirstWeekDetail(), {{"day", day}});
}

} // namespace tallisk::Strings::Setup
