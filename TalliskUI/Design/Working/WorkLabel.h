#pragma once

#include "Glyphs/Ph.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace tallisk {

class PhIcon;
class Spinner;

// A button's label that trades its glyph and title for a spinner and a progress text while its job
// runs: a row, centred, 6 points apart. It sets no font and no colour: the button around it gives
// both, and the spinner takes the text's colour.
class WorkLabel final : public QWidget {
public:
    static constexpr int kSpacing = 6;
    static constexpr double kSpinnerSize = 10;
    static constexpr double kIconSize = 15;

    WorkLabel(const QString& title, std::optional<Ph> icon, bool busy, const QString& working,
              QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool busy() const { return m_busy; }
    // The parts, for the ones that look at them: shown or not according to `busy`.
    const Spinner& spinner() const { return *m_spinner; }
    const PhIcon* icon() const { return m_icon; }
    const QLabel& text() const { return *m_text; }

private:
    void refresh();

    QString m_title;
    QString m_working;
    bool m_busy;
    Spinner* m_spinner;
    PhIcon* m_icon = nullptr;
    QLabel* m_text;
};

} // namespace tallisk
