#pragma once

#include "Theme/Palette.h"

#include <QWidget>

#include <cstdint>
#include <optional>

namespace tallisk {

class DrawProgress;

// A large figure, usually a rank, with its ordinal suffix raised beside it, and under it a
// graduated rule that draws itself in each time the readout comes into view. A text given in place
// of the figure is shown as plain text, without a suffix; no figure and no text show an em dash.
class Readout final : public QWidget {
public:
    static constexpr double kSuffixShare = 0.4;
    static constexpr double kRuleWidthShare = 1.1;
    static constexpr double kRuleOpacity = 0.45;

    Readout(std::optional<std::int64_t> value, std::optional<QString> text, double size, Tone tint,
            QWidget* parent = nullptr);

    void setValue(std::optional<std::int64_t> value);
    // What the figure line shows: the figure and its suffix (empty when there is none).
    QString figure() const;
    QString suffix() const;
    const DrawProgress& rule() const { return *m_rule; }

private:
    class FigureLine;

    std::optional<std::int64_t> m_value;
    std::optional<QString> m_text;
    double m_size;
    Tone m_tint;
    FigureLine* m_line;
    DrawProgress* m_rule;
};

} // namespace tallisk
