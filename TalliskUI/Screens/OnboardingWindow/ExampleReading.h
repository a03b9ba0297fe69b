#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

class QVariantAnimation;

namespace tallisk {

class RankDial;

// The worked example beside the welcome page's feature lines: "habit tracker" on the App Store in
// the United States, read at rank 5 today. A dial and a large readout, the day's three searches
// and the last seven days, one of them without a rank. When it first comes on screen the needle
// swings down from the far end of the scale with a spring while the readout rolls from 250 to 5;
// with reduce motion, or in a window holding still, it shows rank 5 at once. Its parts fade in one
// after another. Everything it shows is fixed: it reads no data.
class ExampleReading final : public QWidget {
public:
    struct Search {
        const char* time;
        std::int64_t rank;
    };

    static constexpr int kWidth = 436;
    static constexpr std::int64_t kRank = 5;
    static constexpr std::int64_t kStartRank = 250;
    static constexpr double kSettledFraction = 4.0 / 249.0;
    static constexpr double kMotionDelay = 0.35;
    static constexpr int kReadoutMilliseconds = 1000;
    static constexpr double kSpringResponse = 1.15;
    static constexpr double kSpringDamping = 0.62;
    static constexpr const char* kKeyword = "habit tracker";
    static constexpr const char* kCountry = "us";
    static constexpr std::array<Search, 3> searches{Search{"09:07", 6}, Search{"09:31", 5},
                                                    Search{"09:55", 5}};
    // Oldest first; none: no rank that day.
    static constexpr std::array<std::optional<std::int64_t>, 7> week{7, 6, 6, std::nullopt,
                                                                     5, 5, 5};

    // The weekday letters of the interface language, Monday first.
    static QStringList weekdays();

    explicit ExampleReading(QWidget* parent = nullptr);

    bool settled() const { return m_settled; }
    const RankDial& dial() const { return *m_dial; }
    // The readout's figure and how far its colour has passed from graphite to signal (0 to 1).
    std::int64_t readoutValue() const;
    double readoutSignal() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    class Readout;

    void settle();
    QWidget* dialRow();
    QWidget* searchRows();
    QWidget* weekStrip();

    RankDial* m_dial = nullptr;
    Readout* m_readout = nullptr;
    bool m_settled = false;
};

} // namespace tallisk
