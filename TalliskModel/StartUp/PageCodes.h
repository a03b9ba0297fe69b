#pragma once

#include <qcoro/qcorotask.h>

#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class AppModel;

// The developer modes' short names for what to bring on screen before a picture or a timing:
// a page, a store or a product. Codes are compared exactly, letter case included; "pays:",
// "idees:" and "mot:" take what follows them. A code that names nothing does nothing.
namespace PageCodes {

// The pieces of `text` between "|" signs, empty ones dropped.
std::vector<std::string> pieces(std::string_view text);

// Brings what `code` names on screen through the model's own operations, on the main thread.
QCoro::Task<> apply(AppModel& model, std::string code);

} // namespace PageCodes

} // namespace tallisk
