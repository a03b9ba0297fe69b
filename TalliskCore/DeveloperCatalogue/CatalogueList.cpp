/*
 * Builds the text key that identifies a catalogue app.
 */
#include "DeveloperCatalogue/CatalogueList.h"

namespace tallisk {

std::string CatalogueApp::id() const
{
    std::string key(rawValue(store));
    key += ':';
    key += storeID;
    return key;
}

} // namespace tallisk
