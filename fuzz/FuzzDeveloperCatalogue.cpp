/*
 * Gives the same bytes to the Apple and Google Play catalogue readers in turn and checks what they
 * accept. Readers inside a try may refuse with ParseError; the others have to show a refusal in
 * their return value.
 */
#include "FuzzInput.h"

#include "DeveloperCatalogue/DeveloperCatalogue.h"
#include "Records/ParseError.h"
#include "StoreAccess/GooglePlay/PlayPage.h"
#include "StoreAccess/HTMLText.h"

#include <set>
#include <string>

using namespace tallisk;

namespace {

// Tests the character set only: "-12" passes, while "" and "12a" do not.
bool isDecimal(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("-0123456789") == std::string::npos;
}

void checkPlayApps(const std::vector<CatalogueApp>& apps)
{
    // The set lives for one call, so a package may not repeat within a list but may appear in both
    // lists checked below.
    std::set<std::string> packages;
    for (const auto& app : apps) {
        fuzz::check(app.store == Store::googlePlay && !app.unreleased, "a public Play app");
        fuzz::check(PlayPage::isPackage(app.storeID), "the id is a package");
        fuzz::check(packages.insert(app.storeID).second, "each package once");
        fuzz::check(!app.name.empty(), "every app has a name");
        fuzz::check(!app.icon || app.icon->ends_with("=s128"), "the icon is the 128-pixel one");
    }
}

} // namespace

// One input read by every reader of the catalogue: lookups, reporting pages and Google Play
// pages alike.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto body = fuzz::bytes(data, size);
    try {
        // The range-for keeps the whole temporary result alive because apps is a data member; an
        // accessor returning a reference would not guarantee that.
        for (const auto& app : DeveloperCatalogue::parseApple(body).apps) {
            fuzz::check(app.store != Store::googlePlay && !app.unreleased, "a public Apple app");
            fuzz::check(isDecimal(app.storeID), "the id is decimal");
        }
    } catch (const ParseError&) {
    }
    if (const auto developer = DeveloperCatalogue::parseAppleDeveloper(body, "1"))
        fuzz::check(isDecimal(developer->id), "a developer id is decimal");
    // Its own try, so that a refusal by parseApple does not skip the Play reader.
    try {
        const auto page = DeveloperCatalogue::parsePlayAccount(body);
        checkPlayApps(page.apps);
        fuzz::check(!page.next || !page.next->empty(), "a next token is never empty");
    } catch (const ParseError&) {
    }

    const auto text = HTMLText::decodeUTF8(body);
    if (const auto developer = DeveloperCatalogue::playDeveloper(text)) {
        // Either page may be missing, though not both. The prefix ends in a slash, so a longer
        // host name that merely starts the same way fails.
        for (const auto* address : {&developer->list, &developer->showcase})
            fuzz::check(!*address || address->value().starts_with("https://play.google.com/"),
                        "developer pages are on the Google Play host");
        fuzz::check(developer->list || developer->showcase, "a developer has a page");
    }
    checkPlayApps(DeveloperCatalogue::parsePlayDeveloper(text));
    return 0;
}
