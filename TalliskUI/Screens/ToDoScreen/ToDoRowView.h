#pragma once

#include "Pages/NextSteps/ToDoPage.h"
#include "ToDoScreen/ToDoActions.h"

#include <QWidget>

#include <vector>

class QAbstractButton;
class QVBoxLayout;

namespace tallisk {

class Hairline;
class PhIcon;
class PlainHandButton;
class StepLineView;
class TextLinkButton;
class WrappedText;

// One proposed change of the to-do page as an expandable row: the kind's icon, its legend and
// country chips, the title and, while closed, a line of evidence. Open, it adds what was measured,
// the edit and the row's buttons. It shows its value and reports presses through the actions.
class ToDoRowView final : public QWidget {
public:
    // How far above its place an opening row's detail starts, in points.
    static constexpr double kDetailDrop = 6;

    ToDoRowView(ToDoChangeRow row, bool first, ToDoActions actions, bool reduceMotion,
                QWidget* parent = nullptr);

    const ToDoChangeRow& row() const { return m_row; }
    bool first() const { return m_first; }
    // A new value of the same row, or its place in the section; rebuilt only when it changed. The
    // evidence's show-all choice stays.
    void setRow(ToDoChangeRow row, bool first);

    WrappedText& titleText() const { return *m_title; }
    PlainHandButton& rowButton() const { return *m_rowButton; }
    PlainHandButton& chevron() const { return *m_chevron; }
    // Null while closed.
    QWidget* detail() const { return m_detail; }
    std::vector<StepLineView*> evidenceLines() const { return m_evidenceLines; }
    TextLinkButton* showAllLink() const { return m_showAll; }
    // The buttons of the bar, in order, while open.
    std::vector<QAbstractButton*> barButtons() const { return m_bar; }
    // The "+5" after the chips; null with four countries or fewer.
    QWidget* moreCountries() const { return m_more; }
    int chipCount() const { return m_chips; }
    bool hasRule() const { return m_rule != nullptr; }

    void toggle();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    void build();
    QWidget* makeHeader();
    QWidget* makeDetail();

    ToDoChangeRow m_row;
    bool m_first;
    ToDoActions m_actions;
    bool m_reduceMotion;
    bool m_showsAllEvidence = false;

    QVBoxLayout* m_column;
    QWidget* m_header = nullptr;
    Hairline* m_rule = nullptr;
    WrappedText* m_title = nullptr;
    PlainHandButton* m_rowButton = nullptr;
    PlainHandButton* m_chevron = nullptr;
    PhIcon* m_chevronIcon = nullptr;
    bool m_chevronOpen = false;
    QWidget* m_detail = nullptr;
    std::vector<StepLineView*> m_evidenceLines;
    TextLinkButton* m_showAll = nullptr;
    std::vector<QAbstractButton*> m_bar;
    QWidget* m_more = nullptr;
    int m_chips = 0;
};

} // namespace tallisk
