#pragma once

#include "Records/RivalChange.h"

#include <QWidget>

namespace tallisk {

class IconSource;

// One change of a followed competitor's listing: the field, the countries where it was seen (five
// chips at most, then "+n") and, below, the old and new values, or a sentence for a field that
// holds a fingerprint. With `showsApp` the row also names the app, with its icon, and the day; the
// history of one app shows neither, since the app and the day head it.
class RivalChangeRow final : public QWidget {
public:
    static constexpr int kShownCountries = 5;
    static constexpr int kDetailLines = 3;

    RivalChangeRow(RivalChange change, bool showsApp, const IconSource* icons = nullptr,
                   QWidget* parent = nullptr);

    const RivalChange& change() const { return m_change; }
    // The old value, the arrow and the new value as one text; empty for a fingerprint field.
    static QString detail(const RivalChange& change);

private:
    RivalChange m_change;
};

} // namespace tallisk
