#pragma once

#include "ReadModels/RatingHistory.h"
#include "Records/AppFace.h"
#include "Theme/Palette.h"

#include <QWidget>

#include <optional>

namespace tallisk {

class ToneLabel;

// The star figure that closes a competitor's row: its average rating and, when its history is
// known, how that moved in 28 days, with a tooltip naming the country and the ratings it rests
// on. Without a history it falls back to the store's face; without a usable rating there either it
// shows nothing and takes no space. A history always wins over the face, even an older one.
class CompetitorRating final : public QWidget {
public:
    CompetitorRating(const AppFace& face, const std::optional<RatingTrend>& trend,
                     QWidget* parent = nullptr);

    // The star text, none while nothing shows.
    std::optional<QString> starText() const;
    // The move text, none without one.
    std::optional<QString> moveText() const;
    // The move's tone, none without one.
    std::optional<Tone> moveTone() const;
    // The tooltip's text as written.
    QString help() const { return m_help; }

    QSize sizeHint() const override;

private:
    ToneLabel* m_stars = nullptr;
    ToneLabel* m_move = nullptr;
    QString m_help;
};

} // namespace tallisk
