#pragma once

#include "ReadModels/Grid.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QAbstractButton;

namespace tallisk {

// The panel "By Country": one line per country the app is measured in, with how many of its
// keywords there stand in the top 10 out of all it tracks there and a bar of the rank bands. The
// countries run down the first column, then down the second; clicking a line opens its country.
class CountryLadder final : public QWidget {
public:
    static constexpr int kLineHeight = 40;
    static constexpr int kColumnSpacing = 32;
    // How far a line's hover wash reaches past its text on either side.
    static constexpr int kBleed = 12;

    CountryLadder(std::vector<CountryBands> countries,
                  std::function<void(const std::string&)> onOpen, QWidget* parent = nullptr);

    // The first column takes the extra country of an odd count.
    static std::array<std::vector<CountryBands>, 2> columns(const std::vector<CountryBands>& all);

    // The lines, first column then second.
    const std::vector<QAbstractButton*>& lines() const { return m_lines; }

private:
    QAbstractButton* line(const CountryBands& country, QWidget* parent);

    std::function<void(const std::string&)> m_onOpen;
    std::vector<QAbstractButton*> m_lines;
};

} // namespace tallisk
