#pragma once

#include <QWidget>

#include <optional>
#include <string>

namespace tallisk {

class NicheHeader;
class NicheMapCanvas;
class NicheModel;
class WrappedText;

// The map card of the niche page: its title line, the map of the shown reading and, under it,
// the note on the open ground when there is one. It follows the page model and selects through it.
class NicheMapPanel final : public QWidget {
public:
    explicit NicheMapPanel(NicheModel& model, QWidget* parent = nullptr);

    // The dots-coming sentence while a reading runs, the invitation without a reading, else none.
    static std::optional<std::string> emptySentence(const NicheModel& model);

    NicheHeader& header() const { return *m_header; }
    NicheMapCanvas& canvas() const { return *m_canvas; }
    // None when the note is hidden.
    std::optional<QString> openGroundNote() const;

private:
    void refresh();

    NicheModel& m_model;
    NicheHeader* m_header;
    NicheMapCanvas* m_canvas;
    QWidget* m_noteBox;
    WrappedText* m_note = nullptr;
};

} // namespace tallisk
