#pragma once

#include "Instruments/StatusFigure.h"
#include "Records/ObservationStatus.h"
#include "Theme/Palette.h"

#include <QWidget>

#include <cstdint>
#include <optional>

namespace tallisk {

class HatchBlock;
class PhIcon;

// One keyword's reading in one market as a compact figure: a rank coloured by its band, ">" and
// the depth when not found, the corrected term (an arrow when it does not fit), a doubtful rank
// with "?" in amber, a hatched block for a failed or skipped measurement, "…" for no reading. The
// tooltip says the same as a sentence. `stale` marks yesterday's reading shown while today's is
// measured: a rank dims and the tooltip says so.
class StatusValue final : public QWidget {
public:
    static constexpr double kStaleOpacity = StatusFigure::kStaleOpacity;
    static constexpr QSize kHatchSize{int(StatusFigure::kHatchWidth),
                                      int(StatusFigure::kHatchHeight)};

    StatusValue(std::optional<ObservationStatus> status, std::int64_t cap, double size, bool stale,
                QWidget* parent = nullptr);

    // What the figure shows: its text (empty for the hatched block and the arrow), font, tone and
    // opacity.
    QString text() const { return m_text; }
    QFont figureFont() const { return m_font; }
    Tone tone() const { return m_tone; }
    double figureOpacity() const { return m_opacity; }
    bool showsArrow() const;
    bool showsHatching() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeChildren();

    std::optional<ObservationStatus> m_status;
    QString m_text;
    QFont m_font;
    Tone m_tone = Palette::graphite;
    double m_opacity = 1;
    PhIcon* m_arrow = nullptr;
    HatchBlock* m_hatch = nullptr;
};

} // namespace tallisk
