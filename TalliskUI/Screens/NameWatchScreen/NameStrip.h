#pragma once

#include "ReadModels/NameWatchPage.h"
#include "Records/Store.h"

#include <QWidget>

#include <vector>

namespace tallisk {

class IconSource;
class ResultCard;

// One searched country of the name-watch page: its name and when it was searched, the term in a
// chip, the result cards in order with an ellipsis where they pass from the top five to the
// places beyond it, and a note when the newcomer is no longer among them.
class NameStrip final : public QWidget {
public:
    NameStrip(const NameWatchPage::Strip& strip, Store store, const IconSource* icons = nullptr,
              QWidget* parent = nullptr);

    const std::vector<ResultCard*>& cards() const { return m_cards; }
    // Where the ellipses stand: before the card at each of these positions.
    const std::vector<std::size_t>& breaks() const { return m_breaks; }

    // Before card i when it is beyond the top five and card i − 1 is not.
    static std::vector<std::size_t> breaksOf(const std::vector<NameWatchPage::Card>& cards);

private:
    std::vector<ResultCard*> m_cards;
    std::vector<std::size_t> m_breaks;
};

} // namespace tallisk
