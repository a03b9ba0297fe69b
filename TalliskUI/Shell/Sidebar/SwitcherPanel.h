#pragma once

#include "Glyphs/Ph.h"
#include "Motion/EasedSwitch.h"
#include "Navigation/Product.h"
#include "Records/Day.h"
#include "Navigation/SwitcherList.h"
#include "Theme/Palette.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace tallisk {

class IconSource;
class PlainHandButton;

// A row of the switcher around the caller's content: signal wash when it is the product on screen;
// otherwise ink at 8 % while pressed, 4.5 % while hovered or chosen with the keyboard. The keyboard
// choice also draws a thin ink outline, so it shows even on the tinted row.
class SwitcherRow final : public QAbstractButton {
public:
    static constexpr double kCornerRadius = 8;

    explicit SwitcherRow(QWidget* content, QWidget* parent = nullptr);
    void setCurrent(bool current);
    void setKeyed(bool keyed);
    bool current() const { return m_current; }
    bool keyed() const { return m_keyed; }
    bool hovering() const { return m_hover->isOn(); }
    // The fill behind the content: the tone and its opacity.
    std::pair<Tone, double> background() const;
    double outlineOpacity() const { return m_keyed ? 0.35 : 0; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // As tall as its wrapped lines at the width it is given, so a narrower list (a scroll bar
    // showing) makes it taller rather than cutting its lines.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QWidget* m_content;
    bool m_current = false;
    bool m_keyed = false;
    EasedSwitch* m_hover;
};

// The app switcher shown by the app card: a search field, the user's own products and the
// competitors seen lately (or, while searching, the products found), then two action rows. It
// works from the keyboard alone: typing searches, the arrows move a choice through `targets`,
// Return opens it (or the first product found) and Escape clears the search, then closes.
class SwitcherPanel final : public QWidget {
public:
    static constexpr int kWidth = 330;
    static constexpr int kMaxListHeight = 420;

    // What the panel lists; the sidebar fills it.
    struct Content {
        std::vector<SwitcherList::Entry> mine;
        std::vector<SwitcherList::Entry> recent;
        std::vector<Product> apps; // what a search looks through
        int othersTotal = 0;
        std::optional<Day> stoppedOn; // measuring stopped after this day
        bool operator==(const Content&) const = default;
    };

    struct Actions {
        std::function<SwitcherList::Entry(const Product&)> describe;
        std::function<void(const std::string&)> choose;
        std::function<void()> allApps;
        std::function<void()> addApp;
        std::function<void()> planApp;
        std::function<void()> close;
        std::function<void(const std::string&)> remove;
    };

    // One thing the keyboard can choose.
    struct Target {
        enum class Kind { app, allApps, addApp, planApp };
        Kind kind = Kind::app;
        std::string id; // the product's, for `app`
        bool operator==(const Target&) const = default;
        auto operator<=>(const Target&) const = default;
        static Target app(std::string id) { return {Kind::app, std::move(id)}; }
    };

    // The rows' icons come from `icons`; none: placeholders.
    SwitcherPanel(Content content, Actions actions, const IconSource* icons = nullptr,
                  QWidget* parent = nullptr);

    QString query() const;
    void setQuery(const QString& query);
    // The trimmed query is not empty.
    bool isSearching() const;
    // The targets in keyboard order, worked out afresh at each call.
    std::vector<Target> targets() const;
    std::optional<int> keyed() const { return m_keyed; }
    bool isKeyed(const Target& target) const;
    void move(int step);
    void activate();
    // Escape: clears the search, or closes when it is already empty.
    void escape();

    QLineEdit& searchField() const { return *m_field; }
    QScrollArea& scrollArea() const { return *m_scroll; }
    // The row or link of a target; null when it is not drawn.
    QAbstractButton* button(const Target& target) const;
    // The line under the found rows ("23 more: …") or the no-match line; null when neither shows.
    QLabel* footnote() const { return m_footnote; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void fitList();
    void setKeyed(std::optional<int> keyed);
    void showKeyed();
    void act(const Target& target);
    QAbstractButton* entryRow(const SwitcherList::Entry& entry, bool removable, QWidget* parent);
    QAbstractButton* actionRow(const QString& title, Ph glyph, const Target& target,
                               QWidget* parent);

    Content m_content;
    Actions m_actions;
    const IconSource* m_icons = nullptr;
    std::optional<int> m_keyed;
    QLineEdit* m_field = nullptr;
    QWidget* m_searchBox = nullptr;
    PlainHandButton* m_clear = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_list = nullptr;
    QLabel* m_footnote = nullptr;
    std::map<Target, QAbstractButton*> m_buttons;
};

} // namespace tallisk
