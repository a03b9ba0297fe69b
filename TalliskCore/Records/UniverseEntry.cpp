/*
 * Builds a search entry whose country is lower-cased on construction, so that the key and the
 * market made from it do not depend on the letter case passed in.
 */
#include "Records/UniverseEntry.h"

#include "Text/UnicodeText.h"

namespace tallisk {

UniverseEntry::UniverseEntry(Store store, std::string_view country, std::string language,
                             std::string keyword)
    : store(store), country(lowercased(country)), language(std::move(language)),
      keyword(std::move(keyword))
{
}

std::string UniverseEntry::key() const
{
    return std::string(rawValue(store)) + "|" + country + "|" + language + "|" + keyword;
}

Market UniverseEntry::market() const
{
    return Market::on(store, country, language);
}

} // namespace tallisk
