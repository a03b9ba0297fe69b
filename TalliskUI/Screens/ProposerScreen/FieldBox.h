#pragma once

#include "Records/ListingSlot.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QLabel;

namespace tallisk {

class PhLabel;
class SelectableText;
class WrappedText;

// One listing field as a labelled box: its name, an optional freeze toggle, its characters
// against the store's limit, its text with chosen words marked, a fill bar, and under it the
// words the proposal takes out of it and the fields they move to. Built from its values and
// rebuilt when they change; the only thing it changes is the frozen state it is bound to.
class FieldBox final : public QWidget {
public:
    static constexpr int kSpacing = 6;
    static constexpr int kMinimumBoxHeight = 36;
    static constexpr double kBarHeight = 3;

    // The field's frozen state, read and written where it is kept.
    struct Freeze {
        std::function<bool()> get;
        std::function<void(bool)> set;
    };

    struct Content {
        ListingSlot slot = ListingSlot::name;
        std::optional<std::string> text;    // none when the caller has no text for the field
        std::vector<std::string> highlight; // lower-case single words to mark
        std::vector<std::string> removed;   // words the proposal takes out, in order shown
        std::map<std::string, ListingSlot> movedTo; // the field a removed word reappears in
        std::string unknownNote;                    // shown in place of an absent text
        std::optional<Freeze> frozen;               // offers the toggle when present
    };

    // UTF-16 characters [start, start + length) of a shown text.
    struct Range {
        int start = 0;
        int length = 0;
        bool operator==(const Range&) const = default;
    };

    // The words moving to one field, joined with ", ".
    struct Moves {
        ListingSlot to = ListingSlot::name;
        std::string words;
        bool operator==(const Moves&) const = default;
    };

    explicit FieldBox(Content content, QWidget* parent = nullptr);

    // The text as displayed: a keyword field wraps only between keywords, its spaces made
    // no-break and a zero-width space put after each comma; any other field as it is.
    static std::optional<std::string> shown(ListingSlot slot,
                                            const std::optional<std::string>& text);
    // Where the `highlight` words stand in the shown text, by whole words of letters and numbers
    // lower-cased (no folding of accents): "app" marks "App" and not "apps" nor "app's" as one.
    static std::vector<Range> lit(const QString& shown, const std::vector<std::string>& highlight);
    // The removed words that go nowhere else, in their order.
    static std::vector<std::string> removedOnly(const std::vector<std::string>& removed,
                                                const std::map<std::string, ListingSlot>& movedTo);
    // One entry per field receiving removed words, ordered by the fields' raw values.
    static std::vector<Moves> moves(const std::vector<std::string>& removed,
                                    const std::map<std::string, ListingSlot>& movedTo);

    std::int64_t count() const { return m_count; }
    int limit() const;
    // Null when the box shows no such part.
    QAbstractButton* freezeToggle() const { return m_toggle; }
    QLabel* counter() const { return m_counter; }
    SelectableText* textView() const { return m_textView; }
    QWidget* fillBar() const { return m_fillBar; }
    WrappedText* removedLine() const { return m_removedLine; }
    const std::vector<WrappedText*>& movesLines() const { return m_movesLines; }
    // The italic note of an absent text.
    WrappedText* unknownNote() const { return m_unknown; }
    // The toggle's glyph and words, as they show now.
    PhLabel* freezeLabel() const { return m_toggleLabel; }

private:
    QWidget* makeHeader();
    QWidget* makeBox();
    void showFreeze();

    Content m_content;
    std::int64_t m_count = 0;
    QAbstractButton* m_toggle = nullptr;
    PhLabel* m_toggleLabel = nullptr;
    QLabel* m_counter = nullptr;
    SelectableText* m_textView = nullptr;
    WrappedText* m_unknown = nullptr;
    QWidget* m_fillBar = nullptr;
    WrappedText* m_removedLine = nullptr;
    std::vector<WrappedText*> m_movesLines;
};

} // namespace tallisk
