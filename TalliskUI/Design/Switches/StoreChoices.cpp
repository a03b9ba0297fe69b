/*
 * Turns stores into the data a switch segment shows, without touching any widget. storeSwitch
 * builds a whole row under short titles, and choice builds a single entry under the store's full
 * title; both take the glyph from the same table and word the label of an unavailable store alike.
 */
#include "Switches/StoreChoices.h"

#include "Strings/Toolbar.h"

#include <algorithm>

namespace tallisk {

namespace StoreChoices {

namespace {

// The label an assistive technology reads for a store that cannot be chosen: its title, then why.
std::string unavailableLabel(const std::string& title, const std::string& why)
{
    return title + ", " + why;
}

} // namespace

Ph glyph(Store store)
{
    switch (store) {
    case Store::appStore:
        return Ph::appStoreLogo;
    case Store::iPad:
        return Ph::deviceTablet;
    case Store::mac:
        return Ph::desktop;
    case Store::googlePlay:
        return Ph::googlePlayLogo;
    }
    return Ph::appStoreLogo;
}

// For Mac and Google Play alone, the row is "iPhone" (unavailable), "Mac" and "Google Play". The
// input's order and duplicates have no effect, because it is only searched.
std::vector<StoreChoice> storeSwitch(const std::vector<Store>& stores)
{
    const auto has = [&](Store store) {
        return std::find(stores.begin(), stores.end(), store) != stores.end();
    };
    const bool devices = has(Store::iPad) || has(Store::mac);
    std::vector<StoreChoice> choices;
    for (const Store store : {Store::appStore, Store::iPad, Store::mac, Store::googlePlay}) {
        // An untracked iPad or Mac is dropped, whereas an untracked App Store or Google Play stays
        // in the row as unavailable.
        if ((store == Store::iPad || store == Store::mac) && !has(store)) continue;
        StoreChoice choice;
        choice.store = store;
        choice.glyph = glyph(store);
        switch (store) {
        case Store::appStore:
            choice.title = devices ? "iPhone" : "App Store";
            // Overrides the logo set above, so that the glyph agrees with the title "iPhone".
            if (devices) choice.glyph = Ph::deviceMobile;
            break;
        case Store::iPad:
            choice.title = "iPad";
            break;
        case Store::mac:
            choice.title = "Mac";
            break;
        case Store::googlePlay:
            choice.title = "Google Play";
            break;
        }
        choice.available = has(store);
        if (choice.available) {
            choice.help = choice.title;
            choice.accessibilityLabel = choice.title;
        } else {
            // Built from the title chosen above, so the switch over the stores has to come first.
            choice.help = Strings::Toolbar::notTracked(choice.title);
            choice.accessibilityLabel = unavailableLabel(choice.title, choice.help);
        }
        choices.push_back(std::move(choice));
    }
    return choices;
}

StoreChoice choice(Store store, const std::optional<std::string>& reason)
{
    StoreChoice choice;
    choice.store = store;
    choice.glyph = glyph(store);
    choice.title = displayName(store);
    // Presence alone decides: an empty reason still makes the store unavailable, and help is then
    // empty too.
    choice.available = !reason;
    choice.help = reason.value_or(choice.title);
    choice.accessibilityLabel = reason ? unavailableLabel(choice.title, *reason) : choice.title;
    return choice;
}

} // namespace StoreChoices

} // namespace tallisk
