#pragma once

#include <QWidget>

#include <optional>

namespace tallisk {

// The header line of a panel: its title in semibold ink and, beside it, an optional detail in
// graphite. Both are plain text.
class PanelTitle final : public QWidget {
public:
    PanelTitle(const QString& title, const std::optional<QString>& detail,
               QWidget* parent = nullptr);
};

} // namespace tallisk
