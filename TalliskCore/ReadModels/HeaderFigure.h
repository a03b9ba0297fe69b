#pragma once

#include "ReadModels/SetupChecklist.h"
#include "Records/Hue.h"

#include <optional>
#include <string>

namespace tallisk {

struct OverviewModel;

// One figure of the overview header: a caption with its tooltip, the number shown large and the
// line under it in a palette colour.
struct HeaderFigure {
    std::string title;
    std::string help;
    std::string value;
    std::string detail;
    Hue hue = Hue::graphite;

    // The store-traffic figure of the overview's app: first downloads from search on the App
    // Store, installs from the listing on Google Play, over the last 30 reported days against the
    // 30 before; without figures yet, why not. None when the store account is not connected or
    // the app is not out yet.
    static std::optional<HeaderFigure> downloads(const OverviewModel& overview,
                                                 StoreFigures figures, bool notOut);

    bool operator==(const HeaderFigure&) const = default;
};

} // namespace tallisk
