/*
 * Fills the two toolbar sentences that carry a value, the reason a measurement stopped and the
 * name of an untracked store, each from one pattern in English and French.
 */
#include "Strings/Toolbar.h"

namespace tallisk::Strings::Toolbar {

namespace {

constexpr Text kMeasureFailed{"The measurement stopped: {reason}",
                              "La mesure s'est arrêtée : {reason}"};
constexpr Text kNotTracked{"{store}: not tracked for this app",
                           "{store} : pas suivi pour cette app"};

} // namespace

std::string measureFailed(std::string_view reason)
{
    return fill(kMeasureFailed(), {{"reason", reason}});
}

std::string notTracked(std::string_view store)
{
    return fill(kNotTracked(), {{"store", store}});
}

} // namespace tallisk::Strings::Toolbar
