/*
 * Fills the few sentences of the store connections settings that carry a key ID, app names or a
 * reason; the fixed texts are in the header.
 */
#include "Strings/Connections.h"

#include "Strings/TextHelpers.h"

namespace tallisk::Strings::Connections {

namespace {

constexpr Text kKeyRow{"Key {keyID}", "Clé {keyID}"};
constexpr Text kSeesOne{"Sees 1 app: {app}", "Voit 1 app : {app}"};
constexpr Text kSees{"Sees {count} apps: {apps}", "Voit {count} apps : {apps}"};
// Nothing follows {reason}, so it brings its own full stop.
constexpr Text kTestFailed{"The test failed: {reason}", "Le test a échoué : {reason}"};
constexpr Text kRemoveQuestion{"Remove key {keyID}?", "Retirer la clé {keyID} ?"};

} // namespace

std::string keyRow(std::string_view keyID)
{
    return fill(kKeyRow(), {{"keyID", keyID}});
}

std::string sees(const std::vector<std::string>& apps)
{
    // An empty list would fall to the counted form and read 0 apps; seesNothing in the header is
    // the text for that case.
    if (apps.size() == 1) return fill(kSeesOne(), {{"app", apps.front()}});
    return fill(kSees(),
                {{"count", digits(static_cast<std::int64_t>(apps.size()))}, {"apps", list(apps)}});
}

std::string testFailed(std::string_view reason)
{
    return fill(kTestFailed(), {{"reason", reason}});
}

std::string removeQuestion(std::string_view keyID)
{
    return fill(kRemoveQuestion(), {{"keyID", keyID}});
}

} // namespace tallisk::Strings::Connections
