#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tallisk {

// The keywords of an app tracked as written in markets that search in another language or script.
struct LocalWordsReading {
    struct Word {
        std::string text;                   // the keyword as tracked
        std::string concept_;               // "concept" is a C++ keyword; the keyword's concept
        std::vector<std::string> from;      // language codes it was copied from
        bool foreign = false;               // written in letters that market does not type
        std::vector<std::string> countries; // where it is tracked as written
        std::vector<std::int64_t> phraseIDs;

        bool operator==(const Word&) const = default;
    };

    std::vector<Word> words;

    bool operator==(const LocalWordsReading&) const = default;
};

} // namespace tallisk
