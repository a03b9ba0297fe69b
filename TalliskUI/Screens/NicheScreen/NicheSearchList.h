#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace tallisk {

class CharterField;
class PlainHandButton;

// The searchable list of a niche picker: a search field, a rule and the entries for what is typed,
// which its owner computes. The arrow keys move a highlight through the entries shown (no
// wrap-around), Return picks the highlighted entry or else the first one shown, and a click picks
// a row. Picking only calls `pick`; closing and applying are the owner's. It is made afresh each
// time its picker opens, so the query starts empty and nothing is highlighted.
class NicheSearchList final : public QWidget {
public:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 340;
    static constexpr int kRowHeight = 26;

    struct Item {
        std::string id;
        std::string text;
        bool indented = false; // a sub-entry, drawn further right

        bool operator==(const Item&) const = default;
    };

    using Items = std::function<std::vector<Item>(const std::string& query)>;
    using Pick = std::function<void(const std::string& id)>;

    enum class KeyAnswer { handled, ignored };

    NicheSearchList(const QString& placeholder, const QString& empty, Items items,
                    std::optional<std::string> chosen, Pick pick, QWidget* parent = nullptr);

    // Moves the highlight by `step` through `entries`; an empty list ignores the key.
    KeyAnswer move(int step, const std::vector<Item>& entries);
    // Return: the highlighted id, even when the query no longer shows it, else the first shown.
    void submit();

    const std::vector<Item>& shown() const { return m_shown; }
    const std::optional<std::string>& highlighted() const { return m_highlighted; }
    CharterField& field() const { return *m_field; }
    QScrollArea& scroller() const { return *m_scroll; }
    // The row of an entry shown; none for an id not shown.
    PlainHandButton* rowOf(const std::string& id) const;
    // The empty text while no entry is shown.
    std::optional<QString> emptyText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void centre(const std::string& id);

    QString m_empty;
    Items m_items;
    std::optional<std::string> m_chosen;
    Pick m_pick;
    std::optional<std::string> m_highlighted;
    std::vector<Item> m_shown;
    CharterField* m_field;
    QScrollArea* m_scroll;
    QWidget* m_rows = nullptr;
    std::vector<std::pair<std::string, PlainHandButton*>> m_rowViews;
};

} // namespace tallisk
