#pragma once

#include "Controls/ButtonBase.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;

namespace tallisk {

class ChoiceChip;
class EasedSwitch;
class FlowLayout;
class Spinner;
class TextLinkButton;

// One tag of a keyword in its notes: a tag glyph, the tag and a small round remove button. Only
// the button reacts to the pointer; while the keyword is being written (`busy`) it is disabled
// and shows no hand, and while this tag's removal runs a spinner stands in for its cross.
// Clicking it runs `remove`. The tag is shown as plain text.
class TagChip final : public QWidget {
public:
    static constexpr int kHeight = 26;
    static constexpr int kButtonSide = 18;
    static constexpr double kHoverWash = 0.08;

    TagChip(const std::string& tag, bool busy, bool removing, std::function<void()> remove,
            QWidget* parent = nullptr);

    ButtonBase& removeButton() const { return *m_button; }
    bool showsSpinner() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ButtonBase* m_button;
};

// A tag already used on other keywords, offered for adding with one click: a plus and the tag in
// a dashed capsule that darkens under the pointer. While the keyword is being written it is
// disabled and keeps the plain dashed border. The tag is shown as plain text.
class SuggestedTag final : public ButtonBase {
public:
    static constexpr int kHeight = 24;
    static constexpr double kHoverFill = 0.05;
    static constexpr double kHoverBorder = 0.45;

    SuggestedTag(const std::string& tag, bool busy, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_tag;
};

// The tag filter of the keywords page: "All", one chip per tag, and past a dozen tags a link that
// unfolds the whole list. A click on the chosen tag clears the filter; tags compare ignoring case.
// The bar holds the choice as the page gave it and tells the page of each new one through
// `choose`; the page may also set it from outside.
class TagFilterBar final : public QWidget {
public:
    using Choose = std::function<void(std::optional<std::string>)>;

    // From this many tags the list folds to its first ten.
    static constexpr std::size_t kFoldFrom = 12;
    static constexpr std::size_t kFoldedCount = 10;

    TagFilterBar(std::vector<std::string> tags, std::optional<std::string> chosen, Choose choose,
                 QWidget* parent = nullptr);

    // The tags offered as chips: all of them while unfolded or under a dozen; otherwise the first
    // ten, then the chosen tag when it is further down.
    static std::vector<std::string> shown(const std::vector<std::string>& tags,
                                          const std::optional<std::string>& chosen, bool showsAll);
    // Whether a tag is the chosen one, ignoring case.
    static bool isChosen(const std::string& tag, const std::optional<std::string>& chosen);

    const std::optional<std::string>& chosen() const { return m_chosen; }
    void setChosen(std::optional<std::string> chosen);
    bool showsAll() const { return m_showsAll; }
    void setShowsAll(bool showsAll);

    // The chips on show, "All" first, and the fold link when there is one.
    std::vector<ChoiceChip*> chips() const;
    TextLinkButton* foldLink() const { return m_fold; }

private:
    void rebuild();
    void pick(std::optional<std::string> chosen);

    std::vector<std::string> m_tags;
    std::optional<std::string> m_chosen;
    Choose m_choose;
    bool m_showsAll = false;
    QWidget* m_flowBox;
    FlowLayout* m_flow;
    TextLinkButton* m_fold = nullptr;
};

} // namespace tallisk
