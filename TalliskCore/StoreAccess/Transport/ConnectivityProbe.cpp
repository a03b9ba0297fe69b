/*
 * Reduces one HEAD exchange with a fixed HTTPS address to a bool, dropping the response itself.
 */
#include "StoreAccess/Transport/ConnectivityProbe.h"

#include "StoreAccess/StoreHosts.h"
#include "StoreAccess/Transport/URLError.h"

namespace tallisk {

const std::string ConnectivityProbe::address =
    "https://" + std::string(StoreHosts::kConnectivityProbe) + "/library/test/success.html";

bool ConnectivityProbe::online(HTTPTransport& transport, std::stop_token stop)
{
    try {
        transport.send(HTTPRequest(address, "HEAD"), std::move(stop));
        return true;
    } catch (const URLError&) {
        // A stopped call lands here too, as `cancelled`, so false alone does not prove the network
        // dead; other exception types pass through.
        return false;
    }
}

} // namespace tallisk
