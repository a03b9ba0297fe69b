#include "Strings/Devices.h"

#include "Strings/TextHelpers.h"

namespace tallisk::Strings::Devices {

namespace {

// The device's word comes from the store: "iPhone", "iPad", "Mac". The Mac's button keeps its
// article in English.
constexpr Text kAlsoOn{"Also on {device}", "Aussi sur {device}"};
constexpr Text kAlsoOnTheMac{"Also on the {device}", "Aussi sur {device}"};
constexpr Text kAddedNotOut{"{name} added, not out yet: track its keywords below.",
                            "{name} ajoutée, pas encore sortie : suis ses mots-clés plus bas."};
constexpr Text kLinked{
    "{name} is now {storeID}: its keywords and history stay.",
    "{name} est maintenant {storeID} : ses mots-clés et son historique restent."};
constexpr Text kOtherStoresLink{"This app is on {store}: paste a link or id of {store}.",
                                "Cette app est sur {store} : colle un lien ou un identifiant de "
                                "{store}."};
constexpr Text kNowAlsoOn{"{name} is measured on the {device} too, its {keywords} from today.",
                          "{name} est aussi mesurée sur {device}, ses {keywords} dès aujourd'hui."};

} // namespace

std::string alsoOn(Store store)
{
    if (store == Store::googlePlay) return std::string(device(store));
    return fill(store == Store::mac ? kAlsoOnTheMac() : kAlsoOn(), {{"device", device(store)}});
}

std::string addedNotOut(std::string_view name)
{
    return fill(kAddedNotOut(), {{"name", name}});
}

std::string linked(std::string_view name, std::string_view storeID)
{
    return fill(kLinked(), {{"name", name}, {"storeID", storeID}});
}

std::string otherStoresLink(Store store)
{
    // The App Store family shares one kind of id, so an iPad or Mac app names the App Store.
    const std::string_view family =
        store == Store::googlePlay ? storeName(Store::googlePlay) : storeName(Store::appStore);
    return fill(kOtherStoresLink(), {{"store", family}});
}

std::string nowAlsoOn(std::string_view name, Store store, std::int64_t keywords)
{
    return fill(
        kNowAlsoOn(),
        {{"name", name}, {"device", device(store)}, {"keywords", Count::keywords(keywords)}});
}

} // namespace tallisk::Strings::Devices
