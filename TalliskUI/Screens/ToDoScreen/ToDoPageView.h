#pragma once

#include "Pages/NextSteps/ToDoPage.h"
#include "ToDoScreen/ToDoActions.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

class QVBoxLayout;

namespace tallisk {

class BetterKeywordCard;
class ToDoRowView;

// The to-do page of one app drawn from its `ToDoPage` value: the header, a reading problem, the
// better keywords found this week, the changes to the listing, the note on steps put aside, a
// skeleton while the first report is read, and the undo notice floating at the bottom. A new
// value of the same app updates the page in place: cards and rows that come and go fold in and
// out, and a new notice slides in from the bottom.
class ToDoPageView final : public QWidget {
public:
    static constexpr int kMaxWidth = 1000;
    static constexpr int kNoticeBottom = 20;
    // How far past a card its fold cuts nothing, so the card's shadow shows whole.
    static constexpr int kShadowRoom = 40;
    // How far the headline travels as its count rolls to a new figure.
    static constexpr double kCountRoll = 10;

    ToDoPageView(ToDoPage page, bool scrolls, ToDoActions actions, bool reduceMotion,
                 QWidget* parent = nullptr);

    void setPage(ToDoPage page);
    const ToDoPage& page() const { return m_page; }

    // What shows, for the ones that look.
    QWidget* header() const { return m_header; }
    QWidget* skeleton() const { return m_skeleton; }
    std::vector<BetterKeywordCard*> cards() const;
    std::vector<ToDoRowView*> rows() const;
    // The fold around a card or a row, by step id, leaving ones included; null when none.
    QWidget* foldOf(const std::string& id) const;
    // Null without a notice.
    QWidget* notice() const { return m_notice; }
    // Where the notice rests once it has slid in.
    QRect noticeRest() const;
    QWidget* content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildStatic();
    void syncCards(bool animate);
    void syncRows(bool animate);
    void syncNotice(bool animate);
    QWidget* makeHeader();

    ToDoPage m_page;
    bool m_scrolls;
    ToDoActions m_actions;
    bool m_reduceMotion;

    QWidget* m_content;
    QVBoxLayout* m_column;
    QWidget* m_header = nullptr;
    QWidget* m_skeleton = nullptr;
    QWidget* m_problem = nullptr;
    QWidget* m_betterHeading = nullptr;
    QWidget* m_betterEmpty = nullptr;
    QVBoxLayout* m_cardColumn;
    QWidget* m_changesHeading = nullptr;
    QWidget* m_changesEmpty = nullptr;
    QWidget* m_rowsPanel;
    QVBoxLayout* m_rowColumn;
    QWidget* m_showMore = nullptr;
    QWidget* m_hidden = nullptr;

    // Folds by step id, in the order shown; leaving ones stay until they have folded away.
    std::vector<std::pair<std::string, QPointer<QWidget>>> m_cardFolds;
    std::vector<std::pair<std::string, QPointer<QWidget>>> m_rowFolds;
    QPointer<QWidget> m_notice;
};

} // namespace tallisk
