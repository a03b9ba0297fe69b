#pragma once

#include <QWidget>

namespace tallisk {

// A tiny engraved label with a country code in capitals, its help text naming the country in the
// interface language.
class CountryChip final : public QWidget {
public:
    explicit CountryChip(const QString& country, QWidget* parent = nullptr);

    QString code() const { return m_code; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont chipFont() const;

    QString m_code;
};

// A rank's movement over seven days: a caret and the number of places in the gain or loss colour,
// or "=" in graphite when it did not move.
class DeltaLabel final : public QWidget {
public:
    explicit DeltaLabel(std::int64_t delta, QWidget* parent = nullptr);

    std::int64_t delta() const { return m_delta; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::int64_t m_delta;
};

} // namespace tallisk
