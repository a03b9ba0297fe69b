#include "Consoles/Detail/JWT.h"

#include "Records/JSONCoding.h"
#include "Text/Base64.h"

namespace tallisk::jwt {

std::int64_t issuedAt(std::chrono::system_clock::time_point now)
{
    return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
}

std::string signingInput(const nlohmann::json& header, const nlohmann::json& claims)
{
    // nlohmann's objects keep their members sorted by name.
    return base64URLEncode(compactJSON(header)) + "." + base64URLEncode(compactJSON(claims));
}

} // namespace tallisk::jwt
