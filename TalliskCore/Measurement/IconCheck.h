#pragma once

#include "Records/IconPrint.h"
#include "Records/Store.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Fetching/Fetcher.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tallisk {

// Whether an app's icon picture changed when its address did: compares the colour prints of the
// two images. Prints are kept by store and size-free image identity, so an icon whose print is
// known is never downloaded again. Holds no state of its own; never throws.
class IconCheck {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // The state of one icon address.
    struct Reading {
        struct Printed {
            IconPrint print;
            std::optional<std::string> image; // the bytes, when just downloaded
            bool operator==(const Printed&) const = default;
        };
        // Could not be fetched now.
        struct Unreadable {
            bool operator==(const Unreadable&) const = default;
        };
        // The host answered, but not with a usable image.
        struct NoImage {
            bool operator==(const NoImage&) const = default;
        };
        std::variant<Printed, Unreadable, NoImage> value = Unreadable{};
        bool operator==(const Reading&) const = default;
    };

    struct Verdict {
        // The pictures differ; the new image's bytes when it was just downloaded.
        struct Changed {
            std::optional<std::string> image;
            bool operator==(const Changed&) const = default;
        };
        struct Same {
            bool operator==(const Same&) const = default;
        };
        // One of the two icons could not be fetched now: nothing can be said today.
        struct Unreadable {
            bool operator==(const Unreadable&) const = default;
        };
        // One of the two answers was no usable image.
        struct NoImage {
            bool operator==(const NoImage&) const = default;
        };
        std::variant<Changed, Same, Unreadable, NoImage> value = Unreadable{};
        bool operator==(const Verdict&) const = default;
    };

    // The database and the fetcher must outlive the check; `now` stamps the prints it keeps.
    IconCheck(TalliskDatabase& db, Fetcher& fetcher, Clock now);

    // Reads the new address first; the old one is read only when the new one has a print.
    Verdict compare(Store store, std::string_view oldAddress, std::string_view newAddress) const;
    // The stored print of the address's identity, else the print of a fresh download.
    Reading reading(Store store, std::string_view address) const;

private:
    TalliskDatabase& m_db;
    Fetcher& m_fetcher;
    Clock m_now;
};

} // namespace tallisk
