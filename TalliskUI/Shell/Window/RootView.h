#pragma once

#include "AppModel/AppModel.h"
#include "Base/Environment.h"
#include "Icons/IconSource.h"
#include "Motion/AppSwitchFade.h"
#include "ReadModels/DataTable.h"
#include "Screen/ScreenModule.h"
#include "Sidebar/Sidebar.h"
#include "Theme/Palette.h"
#include "Theme/WindowSize.h"
#include "Work/PreferenceWriter.h"

#include <QDialog>
#include <QMainWindow>
#include <QPointer>

#include <chrono>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QToolButton;

namespace tallisk {

class ModelClock;
class NoticeLine;
class Preferences;
class StoreSwitch;
class TurningIcon;

// The main window over the window model: the menu bar's commands, the toolbar (back button, store
// switch, export menu, "Measure Now"), the sidebar beside the page column, the measuring and
// problem banners over the page, the notice line floating at its bottom, the move offer, the
// appearance and the periodic refresh. Everything it shows comes from the model, so it keeps no
// state of its own beyond the stored appearance choice.
class RootView final : public QMainWindow {
public:
    // The least size of the content under the menu bar and the toolbar. With them, a title bar
    // and a desktop panel, the window still fits a 1366 × 768 laptop screen; a page taller than
    // its column scrolls.
    static constexpr int kMinimumWidth = WindowSize::kMinimumWidth;
    static constexpr int kMinimumHeight = WindowSize::kMinimumHeight;
    // The content's height when the screen has room for it.
    static constexpr int kOpeningHeight = WindowSize::kOpeningHeight;
    static constexpr int kSidebarMinimumWidth = 244;
    static constexpr int kSidebarIdealWidth = 264;
    static constexpr int kSidebarMaximumWidth = 320;
    static constexpr std::chrono::milliseconds kRefreshEvery{30'000};
    static constexpr int kStoreFadeMilliseconds = 250;

    // The tables of the pages, for the copy and export commands. Empty functions: no page has a
    // table and the commands do nothing.
    struct Tables {
        // Whether there is a table, without building it; none: `current` answers.
        std::function<bool()> has;
        std::function<std::optional<DataTable>()> current;
        std::function<void()> copy;
        std::function<void()> exportTable;
        std::function<void()> exportHistory;
        std::function<void(const DataTable&)> save;
    };
    // The window model's tables: its table of the page on screen, copy, save and history export.
    static Tables modelTables(AppModel& model);

    // Builds a part of the window's content (the page area, the first-run window) in the window's
    // context; a build may take its parent alone.
    class PageBuild {
    public:
        using Build = std::function<QWidget*(const ScreenContext& context, QWidget* parent)>;

        PageBuild() = default;
        template <typename F>
        requires(!std::same_as<std::remove_cvref_t<F>, PageBuild> &&
                 (std::is_invocable_r_v<QWidget*, F&, const ScreenContext&, QWidget*> ||
                  std::is_invocable_r_v<QWidget*, F&, QWidget*>)) PageBuild(F build)
        {
            if constexpr (std::is_invocable_r_v<QWidget*, F&, const ScreenContext&, QWidget*>) {
                m_build = std::move(build);
            } else {
                m_build = [build = std::move(build)](const ScreenContext&,
                                                     QWidget* parent) mutable -> QWidget* {
                    return build(parent);
                };
            }
        }

        explicit operator bool() const { return static_cast<bool>(m_build); }
        QWidget* operator()(const ScreenContext& context, QWidget* parent) const
        {
            return m_build(context, parent);
        }

    private:
        Build m_build;
    };

    // What the window is built with besides the model.
    struct Parts {
        // The page area's content, rebuilt when the shown product changes.
        PageBuild page;
        // The sheets over the window, each standing while the model holds something for it; none:
        // the module list's (`ScreenModules`).
        std::optional<std::vector<SheetRule>> sheets;
        Sidebar::Hooks sidebar;
        Tables tables;
        // The Settings window; none leaves the menu item out.
        std::function<void()> openSettings;
        // Ends the program from File › Quit; none quits the application.
        std::function<void()> quit;
        // The model's clock: the refresh waits on it and the measuring banner reads the time.
        std::shared_ptr<ModelClock> clock;
        // The first-run window's content, shown in place of the window's own (toolbar included)
        // while the first-run model says so; none: the window never shows it.
        PageBuild onboarding;
    };

    // The window's writer shares `preferences`: its thread writes there until the window is
    // gone, whoever else lets go of them first.
    RootView(AppModel& model, std::shared_ptr<Preferences> preferences, Environment environment,
             Parts parts, QWidget* parent = nullptr);
    ~RootView() override;

    // Applies the appearance: TALLISK_APPEARANCE when set, else the stored choice, else the
    // desktop's. The desktop's is read again on a worker, and followed once read if it changed.
    void applyAppearance();
    // The size the window opens at within `available` (a screen's free area, frame excluded):
    // the content's opening height under the menu bar and the toolbar, less when the area is
    // shorter, never under the window's minimum.
    QSize openingSize(const QSize& available) const;

    // The parts, for the ones that look at them.
    QSplitter& split() const { return *m_split; }
    Sidebar& sidebar() const { return *m_sidebar; }
    QWidget& pageColumn() const { return *m_column; }
    AppSwitchFade& pageArea() const { return *m_page; }
    NoticeLine& noticeLine() const { return *m_notice; }
    // The banners on screen (not one that is leaving); none while there is nothing to say.
    QWidget* measuringBanner() const;
    QWidget* problemBanner() const;
    QToolButton& backButton() const { return *m_back; }
    StoreSwitch& storeSwitch() const { return *m_storeSwitch; }
    QToolButton& exportButton() const { return *m_export; }
    QToolButton& measureButton() const { return *m_measure; }
    // Whether a toolbar entry is shown.
    bool showsBack() const;
    bool showsStoreSwitch() const;
    bool showsExport() const;
    QAction& copyTableAction() const { return *m_copyTable; }
    QAction& exportTableAction() const { return *m_exportTable; }
    QAction& exportHistoryAction() const { return *m_exportHistory; }
    QAction& quitAction() const { return *m_quit; }
    QAction& previousAppAction() const { return *m_previousApp; }
    QAction& nextAppAction() const { return *m_nextApp; }
    // None when the window was built without a Settings window.
    QAction* settingsAction() const { return m_settings; }
    // The sheet of the rule named `name` while it stands; none otherwise.
    QDialog* sheet(std::string_view name) const;
    QDialog* moveSheet() const { return sheet("move"); }
    QDialog* theirKeywordsSheet() const { return sheet("theirKeywords"); }
    QDialog* planSheet() const { return sheet("planApp"); }
    QDialog* localWordsSheet() const { return sheet("localWords"); }
    // What the window hands the screens and sheets it builds.
    const ScreenContext& screenContext() const { return m_context; }
    // How many periodic refreshes have been started.
    int periodicRefreshes() const { return m_periodicRefreshes; }
    // The page area as it stood before the store changed, while it fades out; none otherwise.
    QWidget* storeFade() const { return m_storeFade; }
    // The first-run window's content while it stands in for the window's own; none otherwise.
    QWidget* onboarding() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class BannerSlot;
    class ColumnCentred;
    class RuleSplitter;

    void buildMenus();
    void buildToolbar();
    void buildColumns();
    void follow(AppModel::Prop prop);
    void refreshToolbar();
    void refreshCommands();
    // The export menu and the copy and export commands, as the page's table stands.
    void refreshTable();
    bool hasTable() const;
    void refreshBanners(bool measuringChanged, bool problemChanged);
    // Opens or closes the sheets whose rules follow `prop`; none: every sheet.
    void refreshSheets(std::optional<AppModel::Prop> prop);
    void refreshSheet(std::size_t rule);
    void refreshIcons();
    void refreshOnboarding();
    void fadeStoreChange();
    QCoro::Task<> refreshLoop(std::uint64_t run);
    void showAppearance();
    QCoro::Task<> followDesktopAppearance();

    AppModel& m_model;
    // The window's preferences, written on a worker; everything in the window goes through it.
    PreferenceWriter m_preferences;
    Environment m_environment;
    // The desktop's light or dark look as last read.
    Appearance m_desktopAppearance;
    Parts m_parts;
    RememberedText::Listeners m_texts;
    IconSource m_icons;
    ScreenContext m_context;

    QSplitter* m_split = nullptr;
    Sidebar* m_sidebar = nullptr;
    QWidget* m_column = nullptr;
    BannerSlot* m_measuringSlot = nullptr;
    BannerSlot* m_problemSlot = nullptr;
    AppSwitchFade* m_page = nullptr;
    NoticeLine* m_notice = nullptr;

    QToolButton* m_back = nullptr;
    QAction* m_backEntry = nullptr;
    StoreSwitch* m_storeSwitch = nullptr;
    ColumnCentred* m_storeHolder = nullptr;
    QToolButton* m_export = nullptr;
    QAction* m_exportEntry = nullptr;
    QToolButton* m_measure = nullptr;
    QLabel* m_measureText = nullptr;
    TurningIcon* m_measureIcon = nullptr;

    QAction* m_copyTable = nullptr;
    QAction* m_exportTable = nullptr;
    QAction* m_exportHistory = nullptr;
    QAction* m_quit = nullptr;
    QAction* m_previousApp = nullptr;
    QAction* m_nextApp = nullptr;
    QAction* m_settings = nullptr;

    std::vector<SheetRule> m_sheetRules;
    // One a rule: its sheet while it stands, and what the model held when it opened.
    struct StandingSheet {
        QPointer<QDialog> sheet;
        std::string shows;
    };
    std::vector<StandingSheet> m_sheets;
    QPointer<QWidget> m_storeFade;
    QStackedWidget* m_content = nullptr;
    QPointer<QWidget> m_onboarding;
    std::optional<std::string> m_shownProblem;
    std::uint64_t m_refreshRun = 0;
    bool m_refreshing = false;
    int m_periodicRefreshes = 0;
};

} // namespace tallisk
