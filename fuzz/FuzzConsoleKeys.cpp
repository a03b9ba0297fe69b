/*
 * Cuts one input at its first NUL and gives the first part to the DER, Base64, PEM and App Store
 * Connect token readers, the second to the Play key readers. Nothing is kept between inputs.
 */
#include "FuzzInput.h"

#include "Consoles/ASCAuth.h"
#include "Consoles/ASCError.h"
#include "Consoles/DER.h"
#include "Consoles/PlayAuth.h"
#include "Consoles/PlayError.h"
#include "Consoles/StoreKeys.h"
#include "Text/Base64.h"

#include <chrono>

using namespace tallisk;

// Key files and pasted keys come from the user: the readers of a key's text never fail otherwise
// than as the checks promise, and the DER reader never reads past its input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Only the first NUL cuts: "ab\0cd\0e" gives "ab" and "cd\0e".
    const auto [first, second] = fuzz::split(fuzz::bytes(data, size));

    std::size_t position = 0;
    // position carries over from one read to the next, so the loop ends only because each
    // successful read moves it on.
    while (const auto element = DER::read(first, position)) {
        fuzz::check(position <= first.size(), "DER position past the end");
        fuzz::check(element->content.size() <= first.size(), "DER content longer than its input");
    }
    (void)DER::pkcs1(first);

    if (const auto decoded = base64Decode(first)) {
        // Eight characters give 8 / 4 * 3 = 6 bytes, less 2 for "==" or 1 for "=". The longer
        // ending is tested first, since "==" also ends with "=".
        fuzz::check(decoded->size() == first.size() / 4 * 3 - (first.ends_with("==")  ? 2
                                                               : first.ends_with("=") ? 1
                                                                                      : 0),
                    "Base64 decoded to the wrong length");
    }
    // A decoder that refuses the encoder's output fails here too, as an empty optional never
    // equals a string.
    fuzz::check(base64Decode(base64Encode(first)) == std::string(first), "Base64 round trip");

    (void)ASCCredentials::normalizedPEM(first);
    try {
        (void)ASCAuth::token(ASCCredentials{"ISS", "KID", std::string(first)},
                             std::chrono::system_clock::time_point{});
    } catch (const ASCError& error) {
        fuzz::check(error.errorCase() == ASCError::Case::unreadableKey, "token failure case");
    }
    // Only privateKey may throw; playServiceAccount, after the try, has to return for any text.
    try {
        (void)PlayAuth::privateKey(second);
    } catch (const PlayError& error) {
        fuzz::check(error.errorCase() == PlayError::Case::unreadableKey, "key failure case");
    }
    (void)StoreKeys::playServiceAccount(second);
    return 0;
}
