#pragma once

#include "Records/TheirKeywords.h"

#include <QDialog>

namespace tallisk {

class IconSource;
class AppModel;
class TheirKeywordsModel;
class TheirKeywordsModels;
class TheirKeywordsPanel;
class ToneLabel;

// The sheet of one competitor's keywords over the main window, 960 by 720 points (less in a window
// too small for it, its list scrolling in what is left), centred on the window's content: the panel
// over the model kept for the competitor and the owner's app, or, when no model can be made, the
// one sentence that says why with a Done button. It reads the stored run when it opens; closing it
// stops nothing. The owner and the models must outlive it.
class TheirKeywordsSheet final : public QDialog {
public:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 720;

    TheirKeywordsSheet(AppModel& owner, TheirKeywordsModels& models, TheirKeywords::Target target,
                       const IconSource* icons = nullptr, QWidget* parent = nullptr);

    const TheirKeywords::Target& target() const { return m_target; }
    // None when the sheet shows why it has no model.
    TheirKeywordsPanel* panel() const { return m_panel; }
    // Why there is no model; none with a panel.
    ToneLabel* unavailable() const { return m_unavailable; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TheirKeywords::Target m_target;
    TheirKeywordsPanel* m_panel = nullptr;
    ToneLabel* m_unavailable = nullptr;
};

} // namespace tallisk
