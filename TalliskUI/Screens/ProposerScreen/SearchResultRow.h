#pragma once

#include "ProposerScreen/SearchPreview.h"
#include "Records/TrackedApp.h"

#include <QWidget>

#include <optional>
#include <string>

namespace tallisk {

class IconSource;
class AppIconView;

// A phone's search screen showing one result: the search field with the query, the app's icon,
// its two listing lines as the store cuts them, a "New" line and, on the App Store, the get
// button. The phone is laid out at 390 × 150 points and drawn scaled to the view's width, so it
// keeps a phone's proportions and line breaks at any width; its height follows its width.
class SearchResultRow final : public QWidget {
public:
    static constexpr double kPhoneHeight = 150;
    static constexpr double kIconSize = 64;

    // `row` absent: nothing measured yet, the lines are left blank. `app` absent: no icon.
    SearchResultRow(std::optional<SearchPreview::Row> row, std::optional<TrackedApp> app,
                    std::string query, const IconSource* icons = nullptr,
                    QWidget* parent = nullptr);

    // The view's width over the phone's.
    double scale() const;
    // The store whose row width and button the mock shows: the row's, else the app's, else the
    // App Store.
    Store store() const;
    AppIconView* icon() const { return m_icon; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The top of the result's row, and of its column of texts, on the phone.
    double resultTop() const;
    double textsHeight() const;
    void placeIcon();

    std::optional<SearchPreview::Row> m_row;
    std::optional<TrackedApp> m_app;
    std::string m_query;
    const IconSource* m_icons = nullptr;
    AppIconView* m_icon = nullptr;
    double m_iconScale = 0;
};

} // namespace tallisk
