/*
 * Builds a small rating row once, in the constructor, from the rating history if it has readings
 * and otherwise from the store's face. The labels it creates double as state: a null label means
 * that part isn't shown, and the accessors and the size hint read it that way.
 */
#include "Trends/CompetitorRating.h"

#include "Strings/Ratings.h"
#include "Strings/TextHelpers.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QHBoxLayout>

namespace tallisk {

namespace {

ToneLabel* competitorStars(const QString& text, QWidget* parent)
{
    auto* label = new ToneLabel(text, Palette::ink, parent);
    label->setFont(Typeface::system(12.5, QFont::DemiBold));
    return label;
}

} // namespace

CompetitorRating::CompetitorRating(const AppFace& face, const std::optional<RatingTrend>& trend,
                                   QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // A history without readings counts as no history, so latest() is only asked of a trend that
    // has one.
    if (trend && !trend->readings.empty()) {
        const RatingReading& latest = trend->latest();
        const std::string value = Strings::decimal(latest.rating, latest.exact ? 2 : 1);
        m_stars = competitorStars(QStringLiteral("★ ") + toQString(value), this);
        row->addWidget(m_stars, 0, Qt::AlignVCenter);
        if (trend->month) {
            const double move = trend->month->rating;
            // Only an exact zero reads as unchanged; any other move takes its colour from its
            // sign.
            const bool same = move == 0;
            m_move = new ToneLabel(
                toQString(same ? std::string(Strings::Ratings::sameAsFourWeeksAgo())
                               : Strings::Ratings::month(*trend->month)),
                same ? Palette::graphite : (move > 0 ? Palette::gain : Palette::loss), this);
            m_move->setFont(Typeface::system(11.5, QFont::Medium));
            row->addWidget(m_move, 0, Qt::AlignVCenter);
        }
        // Without a rating count the tooltip names just the country.
        const std::string help =
            latest.count ? Strings::Ratings::inCountry(trend->country, value,
                                                       Strings::Ratings::count(*latest.count))
                         : Strings::countryName(trend->country);
        m_help = toQString(help);
        setToolTip(plainToolTip(m_help));
        // Returning here keeps the face from adding a second star label.
        return;
    }
    const auto parts = Strings::ratingParts(face);
    if (!parts) {
        // m_stars stays null, so sizeHint() answers 0 by 0 and starText() answers none.
        hide();
        return;
    }
    m_stars = competitorStars(toQString(parts->stars), this);
    row->addWidget(m_stars, 0, Qt::AlignVCenter);
    // The star text stands in when the face has no review text.
    m_help = toQString(parts->reviews.value_or(parts->stars));
    setToolTip(plainToolTip(m_help));
}

std::optional<QString> CompetitorRating::starText() const
{
    if (!m_stars) return std::nullopt;
    return m_stars->text();
}

std::optional<QString> CompetitorRating::moveText() const
{
    if (!m_move) return std::nullopt;
    return m_move->text();
}

std::optional<Tone> CompetitorRating::moveTone() const
{
    if (!m_move) return std::nullopt;
    return m_move->tone();
}

QSize CompetitorRating::sizeHint() const
{
    if (!m_stars) return QSize(0, 0);
    return QWidget::sizeHint();
}

} // namespace tallisk
