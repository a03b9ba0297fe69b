#include "FuzzInput.h"

#include "AlertDelivery/AlertEmailSettings.h"
#include "FirstRun/AppReference.h"
#include "History/PlayReportsClient.h"
#include "Records/StoreIDForm.h"

#include <algorithm>

using namespace tallisk;

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// What a pasted link or identifier becomes: a store id in the only form ever written, which
// reads back as itself when pasted bare.
void checkReference(std::string_view text)
{
    const auto reference = AppReference::parsing(text);
    if (!reference) return;
    const Store store =
        reference->kind == AppReference::Kind::googlePlay ? Store::googlePlay : Store::appStore;
    fuzz::check(isStoreIDForm(store, reference->id), "a pasted app is a store id in form");
    fuzz::check(AppReference::parsing(reference->id) == reference,
                "a pasted app's id reads back as itself");
}

void checkBucket(std::string_view text)
{
    const auto bucket = PlayReportsBucket::parse(text);
    if (!bucket) return;
    fuzz::check(bucket->starts_with("pubsite_prod_") && bucket->size() > 13,
                "a bucket is pubsite_prod_ and a name");
    fuzz::check(PlayReportsBucket::parse(*bucket) == bucket, "a bucket reads back as itself");
}

void checkEmail(std::string_view text)
{
    if (const auto address = AlertEmailSettings::plausible(text)) {
        fuzz::check(AlertEmailSettings::plausible(*address) == address,
                    "an address reads back as itself");
        static_cast<void>(AlertEmailSettings::masked(*address));
    }
    const auto code = AlertEmailSettings::digits(text);
    fuzz::check(code.size() <= 6 && std::all_of(code.begin(), code.end(), isDigit),
                "a code is at most six digits");
}

} // namespace

// Any text as what a user pastes: an app's link or identifier (also what the MCP tools take as
// "app"), the Play reports' bucket, the alert mail's address and its confirmation code.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto text = fuzz::bytes(data, size);
    checkReference(text);
    checkBucket(text);
    checkEmail(text);
    return 0;
}
