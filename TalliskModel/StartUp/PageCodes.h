#pragma once

#include "Navigation/StartPage.h"

#include <qcoro/qcorotask.h>

#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class AppModel;
class Preferences;

// The developer modes' short names for what to bring on screen before a picture or a timing:
// a page, a store or a product. Codes are compared exactly, letter case included; "pays:",
// "idees:", "mot:" and "nom:" (the store id of an app on the name) take what follows them; "nom"
// alone opens the name watch of the latest such alert. A code that names nothing does nothing.
namespace PageCodes {

// The reply that "avis:reponse" writes into the composer of the first review without a reply.
inline constexpr std::string_view kSampleReply =
    "Thank you for writing! A fix is on its way in the next version.";

// Brings what `code` names on screen through the model's own operations, on the main thread,
// and waits (on the model's clock) for what a code's second step needs: the measured
// competitors, the reviews. A code whose data never comes only changes the page. The two layout
// codes write the choices the overview and keyword pages keep in `preferences`; without it they
// only change the page.
QCoro::Task<> apply(AppModel& model, std::string code, Preferences* preferences = nullptr);

} // namespace PageCodes

} // namespace tallisk
