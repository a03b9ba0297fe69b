#pragma once

#include "Screen/ScreenContext.h"

#include <QWidget>

#include <memory>

namespace tallisk {

class AppModel;
class MarketScreen;
struct MarketModel;

// The market page in the window: the page view over the window model's market of the app and
// country on the page, built anew when that market changes. A new read of the same app and
// country is shown in place, without its entrances; a line opens its keyword's page.
class MarketPage final : public QWidget {
public:
    // The app icons come from the context's icon source.
    explicit MarketPage(const ScreenContext& context, QWidget* parent = nullptr);
    // Without an icon source: placeholders.
    explicit MarketPage(AppModel& model, QWidget* parent = nullptr);

    // The view shown; null while the model holds no market for the page.
    MarketScreen* screen() const { return m_screen; }

private:
    void rebuild();

    AppModel& m_model;
    const IconSource* m_icons = nullptr;
    MarketScreen* m_screen = nullptr;
    std::shared_ptr<const MarketModel> m_shown;
};

} // namespace tallisk
