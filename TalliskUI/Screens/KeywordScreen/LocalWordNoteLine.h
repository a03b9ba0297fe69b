#pragma once

#include "LocalWords/LocalWordNote.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;

namespace tallisk {

// The keyword page's line about local words: the keyword was copied as written where people
// search in other languages, or is written in letters they don't type, each with a button that
// opens the local-words sheet on it; or it is the local word that replaced an earlier keyword.
class LocalWordNoteLine final : public QWidget {
public:
    LocalWordNoteLine(LocalWordNote::Line line, std::function<void()> open,
                      QWidget* parent = nullptr);

    const LocalWordNote::Line& line() const { return m_line; }
    QString text() const { return m_text; }
    // Null for a replaced keyword, which has nothing to find.
    QAbstractButton* findButton() const { return m_find; }

    // The languages' names, as one list.
    static std::string names(const std::vector<std::string>& languages);

private:
    LocalWordNote::Line m_line;
    QString m_text;
    QAbstractButton* m_find = nullptr;
};

// Where the keyword page shows its note: reads the note's line on a worker whenever the note's
// key changes and shows it, or nothing (hidden) while there is no note or no line. A line read for
// an earlier key is dropped.
class LocalWordNoteSlot final : public QWidget {
public:
    explicit LocalWordNoteSlot(QWidget* parent = nullptr);

    void setNote(std::optional<LocalWordNote> note);
    // The line on show; null while none.
    LocalWordNoteLine* shown() const { return m_shown; }
    // How many reads have landed, for the ones that wait for them.
    int reads() const { return m_reads; }

private:
    void show(std::optional<LocalWordNote::Line> line);

    std::optional<LocalWordNote> m_note;
    std::uint64_t m_generation = 0;
    QPointer<LocalWordNoteLine> m_shown;
    int m_reads = 0;
};

} // namespace tallisk
