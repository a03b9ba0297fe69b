#pragma once

#include "AppModel/AppModelState.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QVBoxLayout;

namespace tallisk {

class InkButton;
class OutlineButton;

// The card that imports another keyword tool's export: its heading and lead, then the Choose
// button or the preview of the chosen file (what the import would add and what it leaves out,
// with Import and Cancel), and the last answer under it. It shows the window model's preview and
// outcome and hands every press to its owner; `busy` is set from a press until the model answers.
class AstroCard final : public QWidget {
public:
    struct Actions {
        std::function<void()> choose;
        std::function<void()> import;
        std::function<void()> cancel;
    };

    AstroCard(Actions actions, QWidget* parent = nullptr);

    void show(const std::optional<AstroPreview>& preview,
              const std::optional<ActionOutcome>& outcome, bool busy);
    bool busy() const { return m_busy; }

    // The summary lines of a preview, in order, each with its colour: what the preview panel
    // shows above its buttons.
    struct Line {
        std::string text;
        enum class Kind { file, plain, quiet, warning } kind = Kind::plain;
        bool operator==(const Line&) const = default;
    };
    static std::vector<Line> summary(const AstroPreview& preview);
    // The Import button's title, and whether the plan brings anything to import.
    static std::string importTitle(const AstroImport::Plan& plan);
    static bool importable(const AstroImport::Plan& plan);

    // The buttons shown now; null when not shown.
    OutlineButton* chooseButton() const { return m_chooseButton; }
    InkButton* importButton() const { return m_importButton; }
    OutlineButton* cancelButton() const { return m_cancelButton; }

private:
    void rebuild();
    QWidget* previewPanel(const AstroPreview& preview, QWidget* parent);

    Actions m_actions;
    std::optional<AstroPreview> m_preview;
    std::optional<ActionOutcome> m_outcome;
    bool m_busy = false;
    bool m_built = false;
    QWidget* m_body = nullptr;
    OutlineButton* m_chooseButton = nullptr;
    InkButton* m_importButton = nullptr;
    OutlineButton* m_cancelButton = nullptr;
};

} // namespace tallisk
