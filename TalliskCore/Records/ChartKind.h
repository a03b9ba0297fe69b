#pragma once

namespace tallisk {

// The App Store's top charts of a category; stored as "free", "paid" and "grossing".
enum class ChartKind { topFree, topPaid, topGrossing };

} // namespace tallisk
