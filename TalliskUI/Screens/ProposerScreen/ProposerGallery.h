#pragma once

#include "Proposals/FactsPack.h"

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace tallisk {

// The gallery page of the proposer page: a released App Store app with a proposal shown beside
// its live listing, its reasons and findings, and a stale banner.
QWidget* proposerGalleryPage(QWidget* parent);

// A measured word of the gallery's facts, for the proposer's and the draft listing's pages.
FactWord sampleWord(std::int64_t id, std::string text, std::optional<std::int64_t> popularity);

} // namespace tallisk
