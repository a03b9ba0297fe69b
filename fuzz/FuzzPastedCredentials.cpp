#include "FuzzInput.h"

#include "Consoles/ASCCredentials.h"
#include "Consoles/AppleAdsCredentials.h"
#include "Consoles/PlayServiceAccount.h"
#include "Records/DecodingError.h"

using namespace tallisk;

namespace {

// A reader of pasted or stored credentials: fails only as a DecodingError, and what it reads
// is stored and read back unchanged.
template <typename Credentials> void readBack(std::string_view text)
{
    try {
        const auto credentials = Credentials::fromJSON(text);
        fuzz::check(Credentials::fromJSON(credentials.json()) == credentials,
                    "credentials read back as they were stored");
    } catch (const DecodingError&) {
    }
}

} // namespace

// Any text as the App Store Connect key, the store-ads credentials or Google's key file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto text = fuzz::bytes(data, size);
    readBack<ASCCredentials>(text);
    readBack<AppleAdsCredentials>(text);
    readBack<PlayServiceAccount>(text);
    return 0;
}
