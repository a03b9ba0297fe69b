#pragma once

#include "Pages/LocalWords/LocalWordsModel.h"

#include <QDialog>
#include <QPointer>

#include <map>
#include <memory>
#include <string>

class QAbstractButton;
class QScrollArea;

namespace tallisk {

class LocalWordRowView;
class ToneLabel;
class WorkLabel;

// The sheet in which the user works through the keywords that wait for a local word, 940 by 680
// points: a fixed header (the app, the title, the lead, Done; Find the Local Words, Use All
// Suggested and what asking costs; one status line) over the keywords grouped by word and concept,
// one panel per group and one row per country, which scroll. It keeps no state of its own: it
// shows the model it is given and follows its changes. Whoever made the model loads it; whoever
// presents the sheet handles its closing.
class LocalWordsSheet final : public QDialog {
public:
    static constexpr int kWidth = 940;
    static constexpr int kHeight = 680;
    // A group shows this many rows until it is expanded.
    static constexpr std::size_t kShownRows = 3;

    explicit LocalWordsSheet(std::shared_ptr<LocalWordsModel> model, QWidget* parent = nullptr);

    LocalWordsModel& model() const { return *m_model; }
    const std::shared_ptr<LocalWordsModel>& shared() const { return m_model; }

    // The parts, for the ones that look at them.
    QAbstractButton& doneButton() const { return *m_done; }
    QAbstractButton& findButton() const { return *m_find; }
    QAbstractButton& useAllButton() const { return *m_useAll; }
    QString cost() const;
    // The status line's text; empty when it has nothing to say.
    QString status() const { return m_statusText; }
    // The rows on show, in order.
    std::vector<LocalWordRowView*> rowViews() const;
    // The expand button of a group (by its id); null when the group has none.
    QAbstractButton* expandButton(const std::string& group) const;
    // What stands below the divider: "loading", "empty" or "groups".
    QString contentKind() const { return m_contentKind; }
    QScrollArea* scrollArea() const { return m_scroll; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* header();
    void refreshActions();
    void refreshStatus();
    void refreshContent();
    QWidget* groupPanel(const LocalWordsModel::Group& group, QWidget* parent);
    // The shape of the content: the groups, their rows on show and their expansion.
    std::string layoutKey() const;

    std::shared_ptr<LocalWordsModel> m_model;
    QAbstractButton* m_done = nullptr;
    QAbstractButton* m_find = nullptr;
    QAbstractButton* m_useAll = nullptr;
    WorkLabel* m_findLabel = nullptr;
    WorkLabel* m_useAllLabel = nullptr;
    ToneLabel* m_cost = nullptr;
    QWidget* m_statusSlot = nullptr;
    QPointer<QWidget> m_statusLine;
    QString m_statusText;
    QWidget* m_contentSlot = nullptr;
    QPointer<QWidget> m_content;
    QScrollArea* m_scroll = nullptr;
    QString m_contentKind;
    std::string m_layoutKey;
    std::map<std::string, QPointer<LocalWordRowView>> m_rowViews;
    std::map<std::string, QPointer<QAbstractButton>> m_expanders;
};

} // namespace tallisk
