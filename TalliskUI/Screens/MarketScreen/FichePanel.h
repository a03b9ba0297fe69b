#pragma once

#include "ReadModels/Fiche.h"

#include <QWidget>

#include <string>
#include <vector>

namespace tallisk {

class ToneLabel;
class WrappedText;

// The user's own listing in one country, as read on a day: one line per field with its text, the
// country's tracked keywords marked inside it, and its length against the store's limit; then the
// tracked keywords the listing lacks. Store texts are laid out as plain text, never as markup.
class FichePanel final : public QWidget {
public:
    // A marked run of a listing text, in UTF-16 offsets of the text as a QString.
    struct Mark {
        int start = 0;
        int length = 0;
        bool operator==(const Mark&) const = default;
    };

    FichePanel(ListingFiche fiche, std::vector<std::string> words, QWidget* parent = nullptr);

    // Where the tracked `words` stand in `text`, word by word: each word's runs of letters and
    // digits, found case-insensitively as whole words (kana, ideographs and Hangul anywhere), only
    // on whole characters. A text whose lower case has another number of characters is not marked.
    static std::vector<Mark> lit(const std::string& text, const std::vector<std::string>& words);

    // The count of each field line, in listing order ("24/30").
    const std::vector<ToneLabel*>& counts() const { return m_counts; }
    // The field lines' rows (the first has no rule above it) and the missing-words line, if any.
    const std::vector<QWidget*>& fieldLines() const { return m_lines; }
    WrappedText* missingWords() const { return m_missing; }

private:
    std::vector<ToneLabel*> m_counts;
    std::vector<QWidget*> m_lines;
    WrappedText* m_missing = nullptr;
};

} // namespace tallisk
