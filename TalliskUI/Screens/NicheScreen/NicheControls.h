#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace tallisk {

class InkButton;
class NicheCategoryButton;
class NicheCountryButton;
class NicheEndingLine;
class NicheModel;
class NicheProgressLine;
class NicheStoreSegments;
class WrappedText;

// The niche page's controls panel: the store, country and category fields, the read button and
// when the shown niche was last read; under them the progress of the reading under way with its
// stop button, or how the last reading ended. Everything it shows comes from the page model; a
// pick only changes what is shown, the read button alone starts a reading.
class NicheControls final : public QWidget {
public:
    // How the fields, the button and the last-reading line share the width: on one row, the line
    // under the fields and the button, or a row each.
    enum class Arrangement { oneRow, twoRows, threeRows };

    static constexpr int kSpacing = 12;
    static constexpr int kLastReadingMinimum = 220;

    NicheControls(NicheModel& model, std::function<void()> findKeywords, QWidget* parent = nullptr);

    // The read button's help for the model's state now.
    static QString readHelp(const NicheModel& model);
    // The first arrangement that fits `width`, given the fields' and the button's ideal widths.
    static Arrangement arrangementFor(int width, int fields, int button);

    Arrangement arrangement() const;
    InkButton& readButton() const { return *m_read; }
    NicheStoreSegments& storeField() const { return *m_store; }
    NicheCountryButton& countryButton() const { return *m_country; }
    NicheCategoryButton& categoryButton() const { return *m_category; }
    // None while hidden.
    std::optional<QString> lastReading() const;
    NicheProgressLine* progressLine() const { return m_progress; }
    NicheEndingLine* endingLine() const { return m_ending; }

private:
    class Row;

    void refresh();
    void refreshStatus();

    NicheModel& m_model;
    NicheStoreSegments* m_store;
    NicheCountryButton* m_country;
    NicheCategoryButton* m_category;
    InkButton* m_read;
    WrappedText* m_lastReading = nullptr;
    Row* m_row;
    QWidget* m_status;
    NicheProgressLine* m_progress = nullptr;
    NicheEndingLine* m_ending = nullptr;
    bool m_wasRunning = false;
};

} // namespace tallisk
