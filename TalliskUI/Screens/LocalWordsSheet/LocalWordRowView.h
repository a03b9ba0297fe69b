#pragma once

#include "Pages/LocalWords/LocalWordsModel.h"

#include <QPointer>
#include <QWidget>

class QAbstractButton;

namespace tallisk {

class CharterField;

// One keyword in one country of the local-words sheet: where it is searched; while open, the
// candidate words as chips with the check line of the chosen one, a field for a word of the user's
// own and the use and keep actions; once kept or used, a one-line verdict. Everything it shows
// comes from the row and the model; presses go to the model. The own-word field stays the same
// widget across `setRow`, so typing survives the row's changes.
class LocalWordRowView final : public QWidget {
public:
    static constexpr int kPlaceWidth = 170;
    static constexpr int kActionsWidth = 128;
    static constexpr int kFieldWidth = 210;

    LocalWordRowView(LocalWordsModel::Row row, LocalWordsModel& model, QWidget* parent = nullptr);

    const LocalWordsModel::Row& row() const { return m_row; }
    // Shows the row as it is now.
    void setRow(LocalWordsModel::Row row);

    // The parts, for the ones that look at them; null when not shown.
    CharterField* ownField() const { return m_own; }
    QAbstractButton* checkButton() const { return m_check; }
    QAbstractButton* useButton() const { return m_use; }
    QAbstractButton* keepButton() const { return m_keep; }
    // The check line of the choice; empty without one.
    QString checkLine() const;

    // The check line's text for `candidate` of `row` (stores in store order, the latest day).
    static QString checksText(const LocalWordsModel::Row& row,
                              const LocalWordsModel::Candidate& candidate, bool checking);

private:
    QWidget* place();
    void refresh();
    void refreshCheckButton();
    QWidget* proposals(QWidget* parent);
    QWidget* settled(const QString& text, QWidget* parent);
    QWidget* actions(QWidget* parent);
    bool checkingWord(const LocalWordsModel::Candidate& candidate) const;

    LocalWordsModel::Row m_row;
    LocalWordsModel& m_model;
    QWidget* m_content = nullptr;
    QWidget* m_shown = nullptr; // the chips or the verdict, rebuilt on every change
    QWidget* m_ownRow = nullptr;
    CharterField* m_own = nullptr;
    QAbstractButton* m_check = nullptr;
    QWidget* m_actionsSlot = nullptr;
    QPointer<QWidget> m_actions;
    QAbstractButton* m_use = nullptr;
    QAbstractButton* m_keep = nullptr;
    QString m_checkLine;
};

} // namespace tallisk
