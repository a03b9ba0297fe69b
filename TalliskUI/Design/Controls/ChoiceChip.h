#pragma once

#include "Controls/ButtonBase.h"
#include "Glyphs/Ph.h"

#include <QString>

#include <optional>

namespace tallisk {

class EasedSwitch;
class Spinner;

// A capsule the user turns on and off: a keyword to keep, a tag to filter by, a store or a country
// to plan for. The caller owns the chosen state: the chip only reports clicks (`clicked`) and the
// caller sets the new values. Chosen, it is ink with its text in paper (and a check mark when it
// has no glyph of its own); otherwise surface with a rule border that darkens under the pointer.
// A chip that is neither enabled, chosen nor working is disabled and drawn at 40 %; a chosen chip
// stays clickable so it can always be turned off. While working, a spinner stands in the glyph's
// place and clicks are ignored. Texts are shown as plain text.
class ChoiceChip final : public ButtonBase {
public:
    // The optional fields start empty of their own, so that a designated initializer may leave
    // them out (GCC warns of a field left out without a default).
    struct Values {
        QString title;
        std::optional<Ph> glyph{};
        std::optional<QString> chosenTitle{}; // shown instead of the title while chosen
        bool chosen = false;
        bool enabled = true;             // whether the chip may be turned on
        std::optional<QString> help{};   // the tooltip; the title when none
        std::optional<QString> detail{}; // a short figure after the title
        bool working = false;

        bool operator==(const Values&) const = default;
    };

    static constexpr int kHeight = 26;
    static constexpr double kPadding = 11;
    static constexpr double kSpacing = 5;
    static constexpr double kDisabledOpacity = 0.4;
    static constexpr double kHoverBorderOpacity = 0.45;
    static constexpr double kChosenDetailOpacity = 0.78;
    static constexpr int kChangeMilliseconds = 180;

    explicit ChoiceChip(Values values, QWidget* parent = nullptr);
    ~ChoiceChip() override;

    const Values& values() const { return m_values; }
    void setValues(Values values);
    void setChosen(bool chosen);
    void setWorking(bool working);

    // The text on the face now: the chosen title while chosen, when there is one.
    QString shownTitle() const;
    QFont titleFont() const;
    // 0 off, 1 chosen, easing between the two.
    double chosenLevel() const;
    bool showsSpinner() const;

    QSize sizeHint() const override;

protected:
    bool points() const override;
    bool hitButton(const QPoint& pos) const override;
    // The caller decides what a click means, so a click never flips the chip by itself.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The glyph slot's side, 0 when it holds nothing.
    double glyphSide() const;
    void apply(const Values& previous);
    void placeSpinner();
    // The spinner turns in the text's colour, which follows the appearance.
    void recolourSpinner();

    Values m_values;
    EasedSwitch* m_chosen;
    Spinner* m_spinner;
};

} // namespace tallisk
