#pragma once

#include "ReadModels/KeywordDetail.h"
#include "Records/Calendar.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace tallisk {

class IconSource;
class Dial;
class KeywordNotesModel;
class KeywordNotesPanel;

// The page of one tracked keyword in one market: the header with today's reading, the period
// switch and five dials; the rank over the period; the store's top results beside the notes, the
// listing experiment under watch and where the reading comes from; and a footnote on the chart's
// marks. It shows what it is given; choosing a period goes to the window, which reloads the read
// model and builds the page again.
class KeywordScreen final : public QWidget {
public:
    // The rank chart of the read model over the period, 260 points high; `provisional` is today's
    // rank while today's searches are still under way.
    using MakeChart =
        std::function<QWidget*(const KeywordDetailModel& model, const Calendar& calendar,
                               std::optional<std::int64_t> provisional, QWidget* parent)>;
    // The phrase's local-word line under the title, or null when it has none.
    using MakeLocalWord = std::function<QWidget*(QWidget* parent)>;

    struct Inputs {
        std::shared_ptr<const KeywordDetailModel> model;
        int days = 30; // 30, 90 or 3650 (all)
        Calendar calendar = Calendar::utc();
        // The page scrolls and offers the period switch; otherwise it takes its natural height
        // from the top (pictures).
        bool scrolls = true;
        KeywordNotesModel* notes = nullptr; // none: no notes panel
        std::function<void(int days)> setDays;
        MakeChart makeChart;               // none: the chart's room stays empty
        MakeLocalWord makeLocalWord;       // none: no local-word line
        const IconSource* icons = nullptr; // where the results' icons come from
    };

    explicit KeywordScreen(Inputs inputs, QWidget* parent = nullptr);

    const KeywordDetailModel& model() const { return *m_inputs.model; }
    // The rank the chart marks as today's provisional point.
    static std::optional<std::int64_t> provisional(const KeywordDetailModel& model);
    // The store's word in the eyebrow ("iPhone", "iPad", "Mac", "Google Play").
    static QString device(Store store);

    // The parts on show; null when absent.
    QWidget* periodSwitch() const { return m_period; }
    QWidget* reading() const { return m_reading; }
    const std::vector<Dial*>& dials() const { return m_dials; }
    KeywordNotesPanel* notesPanel() const { return m_notesPanel; }
    QWidget* sideColumn() const { return m_side; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* page();
    QWidget* header(QWidget* parent);
    QWidget* readingView(QWidget* parent);
    QWidget* dialsRow(QWidget* parent);
    QWidget* rankPanel(QWidget* parent);
    QWidget* lowerRow(QWidget* parent);

    Inputs m_inputs;
    QWidget* m_period = nullptr;
    QWidget* m_reading = nullptr;
    std::vector<Dial*> m_dials;
    KeywordNotesPanel* m_notesPanel = nullptr;
    QWidget* m_side = nullptr;
};

} // namespace tallisk
