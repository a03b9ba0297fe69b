#pragma once

#include <QWidget>

#include <cstdint>
#include <optional>

namespace tallisk {

class AppModel;
class ReviewsScreen;

// The reviews page in the window: the reviews view over the window model's reviews model, for the
// app it holds. The page area shows it only once that app is the page's; it is built anew when
// the model comes to hold another app. Open Settings leads to the settings page.
class ReviewsPage final : public QWidget {
public:
    explicit ReviewsPage(AppModel& model, QWidget* parent = nullptr);

    // The view shown; null while the reviews model holds no app.
    ReviewsScreen* screen() const { return m_screen; }

private:
    void rebuild();

    AppModel& m_model;
    ReviewsScreen* m_screen = nullptr;
    std::optional<std::int64_t> m_shownApp;
};

} // namespace tallisk
