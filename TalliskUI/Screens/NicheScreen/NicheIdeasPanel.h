#pragma once

#include "Pages/Niche/NicheIdeaRows.h"

#include <QWidget>

#include <climits>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QVBoxLayout;

namespace tallisk {

class NicheHeader;
class NicheModel;
class WrappedText;

// One search of an idea: the term, then its popularity in signal and difficulty in graphite when
// the reading measured them, in a small outlined box.
class NicheChip final : public QWidget {
public:
    explicit NicheChip(NicheIdeaRows::Chip chip, QWidget* parent = nullptr);
    const NicheIdeaRows::Chip& chip() const { return m_chip; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NicheIdeaRows::Chip m_chip;
};

// One idea: its title, its searches as chips, the agent's reason and a "Plan This App" button.
class NicheIdeaRow final : public QWidget {
public:
    NicheIdeaRow(const NicheIdeaRows::Row& row, bool rule, std::function<void()> plan,
                 QWidget* parent = nullptr);
    const NicheIdeaRows::Row& row() const { return m_row; }
    QAbstractButton& planButton() const { return *m_plan; }

private:
    NicheIdeaRows::Row m_row;
    QAbstractButton* m_plan;
};

// A grey stand-in for an idea row while the agent is asked.
class NicheIdeaSkeleton final : public QWidget {
public:
    explicit NicheIdeaSkeleton(bool rule, QWidget* parent = nullptr);
    // One rounded bar of the rule colour at 70 %, at most `width` wide and exactly `height` high.
    static QWidget* bar(double width, double height, double radius);
};

// The "App Ideas From This Map" card: the kept ideas of the shown reading as rows, the button that
// asks the agent for ideas with what it costs or why it cannot be asked, skeleton rows and a wait
// note while it is asked, and the last ask's problem. New ideas enter one row every 60 ms.
class NicheIdeasPanel final : public QWidget {
public:
    static constexpr int kAllRows = INT_MAX;
    static constexpr double kRevealStepSeconds = 0.06;

    using Plan = std::function<void(const NicheIdeaRows::Row& row)>;

    NicheIdeasPanel(NicheModel& model, Plan plan, QWidget* parent = nullptr);

    std::vector<NicheIdeaRows::Row> rows() const;
    // None when the byline does not show.
    std::optional<std::string> byline(const std::vector<NicheIdeaRows::Row>& rows) const;
    // Shows `count` rows one after the other, 60 ms apart; all at once under reduce motion.
    void reveal(int count);
    // Rows whose id is below this show.
    int revealed() const { return m_revealed; }

    std::vector<NicheIdeaRow*> rowViews() const;
    int skeletonCount() const;
    QAbstractButton* askButton() const { return m_ask; }
    // The text beside the button or the spinner.
    QString askNote() const;
    std::optional<QString> problem() const;
    NicheHeader& header() const { return *m_header; }

private:
    void askingChanged(bool asking);
    // `entering`: the rows it adds fade in, rising into place.
    void setRevealed(int revealed, bool entering);
    void rebuild();
    void rebuildBody(const std::vector<NicheIdeaRows::Row>& rows, bool entering);
    void rebuildAskLine(const std::vector<NicheIdeaRows::Row>& rows);

    NicheModel& m_model;
    Plan m_plan;
    int m_revealed = kAllRows;
    int m_arrivalAtAsk = 0;
    // The reveal under way; a newer reveal or ask makes its remaining steps moot.
    int m_revealGeneration = 0;
    NicheHeader* m_header;
    QWidget* m_body;
    QWidget* m_askLine;
    QWidget* m_problem;
    QAbstractButton* m_ask = nullptr;
    WrappedText* m_askNote = nullptr;
    WrappedText* m_problemText = nullptr;
    // The lead text while it shows in the body.
    QWidget* m_lead = nullptr;
};

} // namespace tallisk
