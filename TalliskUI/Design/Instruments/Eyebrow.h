#pragma once

#include <string_view>

class QWidget;

namespace tallisk {

class ToneLabel;

// The small upper-case heading of panels and popovers: the engraved face at 10 points, letters
// 1 point apart, in graphite, upper-cased by the rules of the interface's language.
ToneLabel* makeEyebrow(std::string_view text, QWidget* parent = nullptr);

} // namespace tallisk
