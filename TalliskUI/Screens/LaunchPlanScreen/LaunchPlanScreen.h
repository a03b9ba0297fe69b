#pragma once

#include "AppModel/AppModelState.h"
#include "FirstRun/LaunchPlan.h"
#include "Pages/LaunchPlan/LaunchPlanLines.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QGridLayout;
class QScrollArea;
class QVBoxLayout;

namespace tallisk {

class IconSource;
class BriefEditor;
class LinkField;
class SelectableText;
class TextLinkButton;

// What the launch plan page hands on: the steps that open another page, and the two editors'
// actions, each answering with the model's outcome.
struct LaunchPlanActions {
    std::function<void(LaunchStepLine::Action)> perform;
    std::function<QCoro::Task<ActionOutcome>(std::string text)> saveBrief;
    std::function<QCoro::Task<ActionOutcome>(std::string text)> link;
};

// One step of the launch track: its numbered badge on a connector line, title, detail and the
// step's button, which opens the brief editor or the link field, or hands its action on.
class LaunchStepView final : public QWidget {
public:
    static constexpr int kTrailingPadding = 16;
    static constexpr int kTrackHeight = 22;
    static constexpr int kBadgeSize = 20;
    static constexpr int kDetailLines = 4;

    LaunchStepView(LaunchStepLine step, std::string brief, bool linked,
                   std::shared_ptr<const LaunchPlanActions> actions, QWidget* parent = nullptr);

    const LaunchStepLine& step() const { return m_step; }
    // None when the app is linked and the step would link it.
    QAbstractButton* button() const { return m_button; }
    bool editing() const { return m_editing != nullptr; }
    bool linking() const { return m_linking != nullptr; }
    BriefEditor* briefEditor() const;
    LinkField* linkField() const;
    // The connector's band within the step: solid ink when done or partly, dashed otherwise.
    QRect connectorRect() const;
    QRect badgeRect() const;
    // The step's detail as it shows at its width: whole, or cut after its fourth line.
    QString shownDetail() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void press();
    QWidget* openPopover(QWidget* content);
    void closePopover(QPointer<QWidget>& popover);

    LaunchStepLine m_step;
    std::string m_brief;
    bool m_linked;
    std::shared_ptr<const LaunchPlanActions> m_actions;
    SelectableText* m_detail = nullptr;
    QAbstractButton* m_button = nullptr;
    QPointer<QWidget> m_editing;
    QPointer<QWidget> m_linking;
};

// The keyword table of the launch plan: the wide grid while it fits, else the compact one (no
// meter tracks, small-app icons above their text).
class LaunchKeywordTable final : public QWidget {
public:
    LaunchKeywordTable(std::vector<LaunchKeywordLine> lines, Store store,
                       const IconSource* icons = nullptr, QWidget* parent = nullptr);

    bool compact() const { return m_compact; }
    int shownRows() const { return m_shown; }
    void setShowsAll(bool showsAll);
    // The width the wide grid needs.
    int wideWidth() const { return m_wideWidth; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* build(bool compact) const;
    void rebuild(bool compact);

    std::vector<LaunchKeywordLine> m_lines;
    Store m_store;
    const IconSource* m_icons = nullptr;
    bool m_showsAll = false;
    bool m_compact = false;
    int m_shown = 0;
    int m_wideWidth = 0;
    QWidget* m_grid = nullptr;
};

// The page of an app not out yet: its header, the four-step launch track and the keywords
// measured before launch. It draws the plan it is given and reads nothing itself.
class LaunchPlanScreen final : public QWidget {
public:
    static constexpr int kMaxWidth = 1180;
    static constexpr int kFirstRows = 6;

    // The apps' icons come from `icons`; none: placeholders.
    LaunchPlanScreen(LaunchPlanModel model, LaunchPlanActions actions, bool scrolls,
                     const IconSource* icons = nullptr, QWidget* parent = nullptr);

    const LaunchPlanModel& model() const { return m_model; }
    bool showsAll() const { return m_showsAll; }
    const std::vector<LaunchStepView*>& steps() const { return m_steps; }
    LaunchKeywordTable* table() const { return m_table; }
    TextLinkButton* toggle() const { return m_toggle; }
    QWidget* emptyNote() const { return m_empty; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* page();
    QWidget* header(QWidget* parent);
    QWidget* track(QWidget* parent);
    QWidget* keywords(QWidget* parent);
    void flip();

    LaunchPlanModel m_model;
    std::shared_ptr<const LaunchPlanActions> m_actions;
    const IconSource* m_icons = nullptr;
    bool m_showsAll = false;
    std::vector<LaunchStepView*> m_steps;
    LaunchKeywordTable* m_table = nullptr;
    TextLinkButton* m_toggle = nullptr;
    QWidget* m_empty = nullptr;
};

} // namespace tallisk
