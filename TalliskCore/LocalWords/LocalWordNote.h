#pragma once

#include "Records/LocalWordRecord.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

class TalliskDatabase;
class Vocabulary;

// The one line a keyword page shows about local words: the keyword was copied as written where
// people search in another language, is written with letters people there do not type, or is the
// local word that replaced an earlier keyword.
struct LocalWordNote {
    struct Line {
        enum class Case { copied, foreign, replaced };
        Case lineCase = Case::copied;
        std::vector<std::string> languages; // copied, foreign: what people search in there
        std::optional<LocalWordReplaced> replaced;

        bool operator==(const Line&) const = default;
    };

    // Changes whenever the line may have changed, so the page reads it again.
    std::string key;
    // Blocks on the database: call it off the window's thread.
    std::function<std::optional<Line>()> load;
    // Opens the local-words sheet on this keyword.
    std::function<void()> open;

    // The line of a phrase; none when it needs none. Never throws: a failed read gives none.
    static std::optional<Line> line(const TalliskDatabase& db, std::int64_t phraseID,
                                    const Vocabulary& vocabulary);
};

} // namespace tallisk
