#pragma once

#include "Proposals/DraftListingLines.h"

#include <QWidget>

#include <functional>
#include <string>

class QAbstractButton;

namespace tallisk {

class SelectableText;
class ToneLabel;

// One proposed field of the write-your-listing page: its label, its characters against the
// store's limit, its text with the target words marked, and a fill bar; the long description has
// no bar, and when long it shows four lines with a toggle to show it whole.
class DraftFieldBox final : public QWidget {
public:
    static constexpr double kBarHeight = 3;
    static constexpr int kSpacing = 6;
    static constexpr int kDescriptionLines = 4;
    // A description of more characters than this gets the whole-or-cut toggle.
    static constexpr std::int64_t kShownWhole = 280;

    // `whole`: the description shows every line; `flip` asks for the other state.
    DraftFieldBox(DraftField field, bool whole, std::function<void()> flip,
                  QWidget* parent = nullptr);

    // The text as displayed: a keyword field wraps only between keywords.
    static std::string breakable(const std::string& text);
    // The bar's share of the width: count over limit, at most 1; 0 for a limit under 1.
    static double fillRatio(std::int64_t count, std::int64_t limit);

    const DraftField& field() const { return m_field; }
    ToneLabel& counter() const { return *m_counter; }
    SelectableText& textView() const { return *m_text; }
    // Null for the description.
    QWidget* fillBar() const { return m_bar; }
    // Null unless the description is long enough to be cut.
    QAbstractButton* toggle() const { return m_toggle; }

private:
    DraftField m_field;
    ToneLabel* m_counter = nullptr;
    SelectableText* m_text = nullptr;
    QWidget* m_bar = nullptr;
    QAbstractButton* m_toggle = nullptr;
};

} // namespace tallisk
