#pragma once

#include "Controls/ButtonBase.h"
#include "Pages/LocalWords/LocalWordsModel.h"

#include <functional>
#include <vector>

namespace tallisk {

class Spinner;

// One candidate word of a local-words row: a capsule the user presses to make it the row's
// choice. Its leading mark says what the stores' suggestions answered: a check when a store
// suggests it, a minus when every store of the row was asked and none does, nothing while a store
// is still to be asked, and a spinner while a check runs. A word the user typed carries "yours".
class LocalWordChip final : public ButtonBase {
public:
    enum class Mark { none, spinner, suggested, refused };

    static constexpr int kHeight = 26;
    static constexpr double kPadding = 11;
    static constexpr double kSpacing = 5;
    static constexpr double kGlyphSize = 12;
    static constexpr double kSpinnerSize = 9;
    static constexpr double kHoverBorderOpacity = 0.45;
    static constexpr double kChosenTagOpacity = 0.75;
    static constexpr double kChosenRefusedOpacity = 0.8;

    LocalWordChip(LocalWordsModel::Candidate candidate, bool chosen, std::vector<Store> stores,
                  bool checking, std::function<void()> action, QWidget* parent = nullptr);

    const LocalWordsModel::Candidate& candidate() const { return m_candidate; }
    bool chosen() const { return m_chosen; }
    Mark mark() const;
    // The help the chip gives: suggested, not suggested, or not checked yet.
    QString help() const;

    QSize sizeHint() const override;

protected:
    bool hitButton(const QPoint& pos) const override;
    // The row decides what a press means: a press never flips the chip by itself.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Every store of the row has a check of the word (none suggesting it); a row without stores
    // counts as checked everywhere.
    bool checkedEverywhere() const;
    QFont textFont() const;
    QString tag() const;
    double markSide() const;

    LocalWordsModel::Candidate m_candidate;
    bool m_chosen;
    std::vector<Store> m_stores;
    bool m_checking;
    Spinner* m_spinner = nullptr;
};

} // namespace tallisk
