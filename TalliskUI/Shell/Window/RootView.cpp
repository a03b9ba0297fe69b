#include "Window/RootView.h"

#include "Base/AppIdentity.h"
#include "Glyphs/Ph.h"
#include "Glyphs/PhIcon.h"
#include "Motion/Motion.h"
#include "Pages/Onboarding/OnboardingModel.h"
#include "Pages/Proposer/ProposerModel.h"
#include "Pages/ScreenModules.h"
#include "Platform/Preferences.h"
#include "Records/Store.h"
#include "Strings/Import.h"
#include "Strings/Coherence.h"
#include "Strings/Nav.h"
#include "Strings/Notice.h"
#include "Strings/Toolbar.h"
#include "Switches/StoreSwitch.h"
#include "Theme/Discard.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"
#include "Window/MeasuringBanner.h"
#include "Window/NoticeLine.h"
#include "Window/ProblemBanner.h"
#include "Window/WindowAppearance.h"
#include "Work/ModelClock.h"
#include "Work/Worker.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <functional>

namespace tallisk {

namespace {

// The page's identity for the page fade: its case and payload.
std::optional<std::string> rootPageIdentity(const std::optional<Page>& page)
{
    if (!page) return std::nullopt;
    return std::to_string(page->value.index()) + ":" + std::to_string(std::hash<Page>{}(*page));
}

// The app on screen as the page area tells switches apart: the product and the store shown. A
// change of store builds the page area anew for the other store's app, which shows the page's
// skeleton until its read lands and then the page at once, never the old store's page beside the
// new store's counts.
std::optional<std::string> rootAppIdentity(const AppModel& model)
{
    const auto shown = model.shownProduct();
    if (!shown) return std::nullopt;
    return shown->id + "|" + std::string(rawValue(model.store()));
}

std::optional<std::string> rootVariable(const Environment& environment, const char* name)
{
    const auto found = environment.find(name);
    if (found == environment.end()) return std::nullopt;
    return found->second;
}

} // namespace

// Holds at most one banner at the top of the page column. A banner comes in from the top edge
// while fading in and goes back the same way; a banner replacing another takes its place at once.
class RootView::BannerSlot final : public QWidget {
public:
    explicit BannerSlot(QWidget* parent) : QWidget(parent)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    QWidget* banner() const { return m_banner; }

    // `banner` null takes the banner away.
    void replace(QWidget* banner, int milliseconds, const QEasingCurve& curve)
    {
        QWidget* old = m_banner;
        m_banner = banner;
        if (old != nullptr && banner != nullptr) {
            discard(old);
            layout()->addWidget(banner);
            banner->show();
            return;
        }
        if (banner != nullptr) {
            layout()->addWidget(banner);
            banner->show();
            move(banner, true, milliseconds, curve);
        } else if (old != nullptr) {
            move(old, false, milliseconds, curve);
        }
    }

private:
    void move(QWidget* banner, bool entering, int milliseconds, const QEasingCurve& curve)
    {
        const QPointer<QWidget> moving(banner);
        if (milliseconds <= 0) {
            if (!entering) discard(banner);
            return;
        }
        // The effect goes when the move ends; a last step after that finds it gone.
        const QPointer<QGraphicsOpacityEffect> fade(new QGraphicsOpacityEffect(banner));
        banner->setGraphicsEffect(fade);
        const int full = std::max(1, banner->sizeHint().height());
        auto* animation = Motion::animate(
            *banner, 0, milliseconds,
            [moving, fade, entering, full](double progress) {
                if (!moving || !fade) return;
                const double shown = entering ? progress : 1 - progress;
                fade->setOpacity(shown);
                moving->setMaximumHeight(static_cast<int>(full * shown));
            },
            curve);
        connect(animation, &QAbstractAnimation::finished, banner, [moving, entering] {
            if (!moving) return;
            if (!entering) {
                moving->deleteLater();
                return;
            }
            moving->setGraphicsEffect(nullptr);
            moving->setMaximumHeight(QWIDGETSIZE_MAX);
        });
    }

    QPointer<QWidget> m_banner;
};

// Holds the store switch in the toolbar's middle stretch, centred over the page column rather
// than the whole window: the switch belongs to the page, and the sidebar beside it would pull it
// off centre. Near either end it stays inside the stretch. The holder keeps the switch's height
// whether the switch shows or not, so the toolbar keeps one height on every page.
class RootView::ColumnCentred final : public QWidget {
public:
    ColumnCentred(QWidget* content, QWidget* parent) : QWidget(parent), m_content(content)
    {
        content->setParent(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // Centres on `column` from now on, following its moves and resizes.
    void follow(QWidget& column)
    {
        m_column = &column;
        column.installEventFilter(this);
        place();
    }

    QSize sizeHint() const override { return {0, m_content->sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, m_content->sizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        place();
    }
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        place();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_column &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Move))
            place();
        return QWidget::eventFilter(watched, event);
    }

private:
    void place()
    {
        const QSize hint = m_content->sizeHint();
        // Narrower than its names, the switch shows its glyphs alone.
        const int width = std::min(hint.width(), this->width());
        const int height = std::min(hint.height(), this->height());
        int centre = this->width() / 2;
        if (m_column != nullptr && window() == m_column->window()) {
            const QPoint middle(m_column->width() / 2, 0);
            centre = mapFrom(window(), m_column->mapTo(window(), middle)).x();
        }
        const int x = std::clamp(centre - width / 2, 0, std::max(0, this->width() - width));
        m_content->setGeometry(x, (this->height() - height) / 2, width, height);
    }

    QWidget* m_content;
    QPointer<QWidget> m_column;
};

// The one-point line between the sidebar and the page column, in the rule colour of either
// appearance: in dark the two backgrounds alone almost meet without a boundary.
class RootView::RuleSplitter final : public QSplitter {
public:
    using QSplitter::QSplitter;

protected:
    QSplitterHandle* createHandle() override { return new Rule(orientation(), this); }

private:
    class Rule final : public QSplitterHandle {
    public:
        using QSplitterHandle::QSplitterHandle;

    protected:
        void paintEvent(QPaintEvent*) override
        {
            // A one-point handle is widened to be easy to grab; the line is its middle alone.
            QPainter painter(this);
            painter.fillRect(contentsRect(), resolve(Palette::rule, *this));
        }
    };
};

RootView::RootView(AppModel& model, std::shared_ptr<Preferences> preferences,
                   Environment environment, Parts parts, QWidget* parent)
    : QMainWindow(parent), m_model(model), m_preferences(std::move(preferences)),
      m_environment(std::move(environment)),
      // Read once here, before the window is on screen, so that it opens in its look at once.
      m_desktopAppearance(WindowAppearance::desktop(m_environment)),
      m_parts(std::move(parts)), m_context{model, &m_preferences, &m_texts, &m_icons},
      m_sheetRules(m_parts.sheets ? std::move(*m_parts.sheets) : ScreenModules::sheets()),
      m_sheets(m_sheetRules.size())
{
    if (!m_parts.clock) m_parts.clock = std::make_shared<SystemModelClock>();
    setWindowTitle(toQString(Brand::name));
    setUnifiedTitleAndToolBarOnMac(true);
    buildMenus();
    buildToolbar();
    buildColumns();
    connect(&m_model, &AppModel::changed, this, [this](AppModel::Prop prop) { follow(prop); });
    // The model tells of the page's table as each page's row follows it: a read or a page model's
    // result arriving after the page opened reaches the export menu and the table commands.
    connect(&m_model, &AppModel::tableChanged, this, &RootView::refreshTable);
    // The to-do page's Prepare parks the step's draft in the proposer, which this window shows.
    m_model.setStepDraftOpener([this](const NextStep& step, const ProposalLanguage& language) {
        m_model.proposer().prepare(step, language);
    });
    // The open panel for another tool's export: a CSV file the user picks.
    m_model.setAstroExportChooser([this]() -> std::optional<std::string> {
        const QString path = QFileDialog::getOpenFileName(this, toQString(Strings::Import::title()),
                                                          QString(), QStringLiteral("CSV (*.csv)"));
        if (path.isEmpty()) return std::nullopt;
        return path.toStdString();
    });
    m_model.setSavePanel([this](const std::string& proposed) -> std::optional<std::string> {
        QFileDialog panel(this);
        panel.setAcceptMode(QFileDialog::AcceptSave);
        panel.setFileMode(QFileDialog::AnyFile);
        panel.setNameFilter(QStringLiteral("CSV (*.csv)"));
        panel.setDefaultSuffix(QStringLiteral("csv"));
        panel.setWindowTitle(toQString(Strings::Notice::opensAsIs()));
        panel.selectFile(toQString(proposed));
        if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty())
            return std::nullopt;
        return panel.selectedFiles().front().toStdString();
    });
    m_model.setClipboard([](const std::string& tabSeparated) {
        // Spreadsheets paste the tab-separated type as cells; other programs take the text.
        auto* data = new QMimeData;
        const QString text = toQString(tabSeparated);
        data->setText(text);
        data->setData(QStringLiteral("text/tab-separated-values"), text.toUtf8());
        QGuiApplication::clipboard()->clear();
        QGuiApplication::clipboard()->setMimeData(data);
    });
    m_model.setTextClipboard([](const std::string& text) {
        // Plain text only: a proposed listing holds the AI's words, never markup.
        auto* data = new QMimeData;
        data->setText(toQString(text));
        QGuiApplication::clipboard()->clear();
        QGuiApplication::clipboard()->setMimeData(data);
    });
    // The window shows the local-words sheet for whatever model `localWords` holds.
    m_model.setLocalWordsOpener([model = &m_model](std::optional<std::string> focus) {
        model->showLocalWords(std::move(focus));
    });
    refreshToolbar();
    refreshCommands();
    refreshBanners(true, true);
    refreshIcons();
    m_notice->show(m_model.failure(), m_model.notice());
    if (m_parts.onboarding) {
        connect(&m_model.onboarding(), &OnboardingModel::changed, this,
                [this] { refreshOnboarding(); });
        refreshOnboarding();
    }
    // A sheet the model already asks for opens once the window is on screen: a sheet needs its
    // window.
    QMetaObject::invokeMethod(
        this, [this] { refreshSheets(std::nullopt); }, Qt::QueuedConnection);
}

RootView::~RootView()
{
    // Ends the refresh loop: a wait still pending finds a newer run and stops.
    m_refreshRun += 1;
    // The model outlives the window, and its news must not reach a window being taken apart.
    disconnect(&m_model, nullptr, this, nullptr);
    if (m_parts.onboarding) disconnect(&m_model.onboarding(), nullptr, this, nullptr);
    // The sheets and the content refer to the window's preferences, listeners and icons: they go
    // while those stand. A sheet may tell the model something as it goes (the install offer ends).
    for (StandingSheet& standing : m_sheets)
        delete standing.sheet.data();
    delete takeCentralWidget();
}

void RootView::buildMenus()
{
    auto* bar = menuBar();
    QMenu* file = bar->addMenu(toQString(Strings::Toolbar::fileMenu()));
    m_exportTable = file->addAction(toQString(Strings::Toolbar::exportTable()));
    m_exportTable->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(m_exportTable, &QAction::triggered, this, [this] {
        if (m_parts.tables.exportTable) m_parts.tables.exportTable();
    });
    m_exportHistory = file->addAction(toQString(Strings::Toolbar::exportHistory()));
    connect(m_exportHistory, &QAction::triggered, this, [this] {
        if (m_parts.tables.exportHistory) m_parts.tables.exportHistory();
    });
    file->addSeparator();
    m_quit = file->addAction(toQString(Strings::Toolbar::quit()));
    m_quit->setShortcut(QKeySequence::Quit);
    // Desktops without a standard key for quitting get the usual Ctrl+Q.
    if (m_quit->shortcut().isEmpty()) m_quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_quit->setMenuRole(QAction::QuitRole);
    connect(m_quit, &QAction::triggered, this, [this] {
        if (m_parts.quit)
            m_parts.quit();
        else
            QCoreApplication::quit();
    });

    QMenu* edit = bar->addMenu(toQString(Strings::Toolbar::editMenu()));
    m_copyTable = edit->addAction(toQString(Strings::Toolbar::copyTable()));
    m_copyTable->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(m_copyTable, &QAction::triggered, this, [this] {
        if (m_parts.tables.copy) m_parts.tables.copy();
    });
    if (m_parts.openSettings) {
        edit->addSeparator();
        m_settings = edit->addAction(toQString(Strings::Toolbar::settingsMenu()));
        m_settings->setShortcut(QKeySequence::Preferences);
        // Desktops without a standard key for the settings get the usual Ctrl+,.
        if (m_settings->shortcut().isEmpty())
            m_settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
        m_settings->setMenuRole(QAction::PreferencesRole);
        connect(m_settings, &QAction::triggered, this, [this] { m_parts.openSettings(); });
    }

    QMenu* view = bar->addMenu(toQString(Strings::Toolbar::viewMenu()));
    m_previousApp = view->addAction(toQString(Strings::Coherence::previousApp()));
    m_previousApp->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Up));
    connect(m_previousApp, &QAction::triggered, this, [this] { m_model.showApp(-1); });
    m_nextApp = view->addAction(toQString(Strings::Coherence::nextApp()));
    m_nextApp->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Down));
    connect(m_nextApp, &QAction::triggered, this, [this] { m_model.showApp(1); });
}

void RootView::buildToolbar()
{
    auto* bar = addToolBar(QString());
    bar->setObjectName(QStringLiteral("windowToolbar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->toggleViewAction()->setVisible(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    m_back = new QToolButton(bar);
    m_back->setIcon(Glyphs::image(Ph::caretLeft, 15, PhWeight::bold));
    m_back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_back->setAutoRaise(true);
    connect(m_back, &QToolButton::clicked, this, [this] { m_model.backToToday(); });
    m_backEntry = bar->addWidget(m_back);

    m_storeSwitch = new StoreSwitch({}, m_model.store());
    m_storeSwitch->setOnChoose([this](Store store) { m_model.setStore(store); });
    m_storeHolder = new ColumnCentred(m_storeSwitch, bar);
    bar->addWidget(m_storeHolder);

    m_export = new QToolButton(bar);
    m_export->setText(toQString(Strings::Toolbar::exportMenu()));
    m_export->setIcon(Glyphs::image(Ph::export_, 16, PhWeight::regular));
    m_export->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_export->setToolTip(plainToolTip(toQString(Strings::Toolbar::exportHelp())));
    m_export->setPopupMode(QToolButton::InstantPopup);
    m_export->setAutoRaise(true);
    auto* menu = new QMenu(m_export);
    QAction* copy = menu->addAction(Glyphs::image(Ph::copy, 15, PhWeight::regular),
                                    toQString(Strings::Toolbar::copyTable()));
    connect(copy, &QAction::triggered, this, [this] {
        if (m_parts.tables.copy) m_parts.tables.copy();
    });
    QAction* save = menu->addAction(Glyphs::image(Ph::table, 15, PhWeight::regular),
                                    toQString(Strings::Toolbar::saveForSpreadsheets()));
    // The table is read when the item is chosen: a page that lost its table meanwhile saves none.
    connect(save, &QAction::triggered, this, [this] {
        if (!m_parts.tables.current || !m_parts.tables.save) return;
        if (const auto table = m_parts.tables.current()) m_parts.tables.save(*table);
    });
    m_export->setMenu(menu);
    m_exportEntry = bar->addWidget(m_export);

    m_measure = new QToolButton(bar);
    m_measure->setToolTip(plainToolTip(toQString(Strings::Toolbar::measureHelp())));
    m_measure->setAutoRaise(true);
    auto* label = new QHBoxLayout(m_measure);
    label->setContentsMargins(8, 2, 8, 2);
    label->setSpacing(6);
    m_measureIcon = new TurningIcon(Ph::arrowsClockwise, 16, false, m_measure);
    m_measureIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_measureText = new QLabel(m_measure);
    m_measureText->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->addWidget(m_measureIcon);
    label->addWidget(m_measureText);
    connect(m_measure, &QToolButton::clicked, this, [this] { m_model.measureNow(); });
    bar->addWidget(m_measure);
}

void RootView::buildColumns()
{
    m_split = new RuleSplitter(Qt::Horizontal, this);
    m_split->setChildrenCollapsible(false);
    m_split->setHandleWidth(1);

    Sidebar::Hooks hooks = m_parts.sidebar;
    hooks.icons = &m_icons;
    if (!hooks.planApp) hooks.planApp = [this] { m_model.planApp({}); };
    hooks.appearanceChosen = [this, chosen = hooks.appearanceChosen](AppearanceChoice choice) {
        applyAppearance();
        if (chosen) chosen(choice);
    };
    m_sidebar = new Sidebar(m_model, m_preferences, m_environment, std::move(hooks), m_split);
    m_sidebar->setMinimumWidth(kSidebarMinimumWidth);
    m_sidebar->setMaximumWidth(kSidebarMaximumWidth);

    m_column = new QWidget(m_split);
    m_column->setMinimumWidth(0);
    auto* stack = new QVBoxLayout(m_column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    m_measuringSlot = new BannerSlot(m_column);
    m_problemSlot = new BannerSlot(m_column);
    AppSwitchFade::Build page;
    if (m_parts.page) page = [this](QWidget* parent) { return m_parts.page(m_context, parent); };
    m_page = new AppSwitchFade(rootAppIdentity(m_model), rootPageIdentity(m_model.page()),
                               std::move(page), m_column);
    m_page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    stack->addWidget(m_measuringSlot);
    stack->addWidget(m_problemSlot);
    stack->addWidget(m_page, 1);
    m_notice = new NoticeLine(*m_column, [this] { m_model.dismissFailure(); });

    m_split->addWidget(m_sidebar);
    m_split->addWidget(m_column);
    m_split->setStretchFactor(0, 0);
    m_split->setStretchFactor(1, 1);
    m_split->setSizes({kSidebarIdealWidth, kMinimumWidth - kSidebarIdealWidth});
    // The minimum is the content's: the menu bar and the toolbar come on top of it.
    m_split->setMinimumSize(kMinimumWidth, kMinimumHeight);
    m_content = new QStackedWidget(this);
    m_content->setMinimumSize(kMinimumWidth, kMinimumHeight);
    m_content->addWidget(m_split);
    setCentralWidget(m_content);
    m_storeHolder->follow(*m_column);
}

void RootView::follow(AppModel::Prop prop)
{
    using P = AppModel::Prop;
    refreshSheets(prop);
    switch (prop) {
    case P::failure:
    case P::notice:
        m_notice->show(m_model.failure(), m_model.notice());
        return;
    case P::measuringProblem:
        refreshBanners(true, false);
        return;
    case P::fixingMeasuring:
        if (auto* banner = dynamic_cast<MeasuringBanner*>(measuringBanner()))
            banner->setFixing(m_model.fixingMeasuring());
        return;
    case P::problems:
        refreshBanners(false, true);
        return;
    case P::offersMove:
        if (m_parts.onboarding) refreshOnboarding();
        return;
    case P::iconsVersion:
        refreshIcons();
        return;
    case P::measuring:
        refreshToolbar();
        return;
    case P::store:
        fadeStoreChange();
        [[fallthrough]];
    case P::products:
    case P::page:
    case P::lastProductID:
    case P::unreleased:
    case P::theirKeywords:
    case P::localWords: {
        m_page->setApp(rootAppIdentity(m_model));
        m_page->setPage(rootPageIdentity(m_model.page()));
        refreshToolbar();
        refreshCommands();
        refreshBanners(false, true);
        if (prop == P::products) refreshIcons();
        return;
    }
    default:
        return;
    }
}

// The page area as it stood lies over the new one and fades out over 0.25 s, whatever the
// reduce-motion setting: the change of store reads as one soft change of the whole column.
void RootView::fadeStoreChange()
{
    if (!m_page->isVisible() || m_page->size().isEmpty()) return;
    discard(m_storeFade);
    auto* before = new QLabel(m_column);
    before->setPixmap(m_page->grab());
    before->setGeometry(m_page->geometry());
    before->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPointer<QGraphicsOpacityEffect> fade(new QGraphicsOpacityEffect(before));
    before->setGraphicsEffect(fade);
    before->show();
    before->raise();
    m_notice->raisePill();
    m_storeFade = before;
    auto* animation = Motion::animate(*before, 0, kStoreFadeMilliseconds, [fade](double progress) {
        if (fade) fade->setOpacity(1 - progress);
    });
    connect(animation, &QAbstractAnimation::finished, before, &QObject::deleteLater);
}

QWidget* RootView::onboarding() const
{
    return m_onboarding != nullptr && m_content->currentWidget() == m_onboarding ? m_onboarding
                                                                                 : nullptr;
}

// The first-run window comes once, when the model first asks for it, and goes for good when the
// user finishes or puts it off; the main window's toolbar is hidden under it.
void RootView::refreshOnboarding()
{
    const bool shown = m_model.onboarding().isShown();
    if (shown && !m_onboarding) {
        m_onboarding = m_parts.onboarding(m_context, m_content);
        m_content->addWidget(m_onboarding);
    }
    if (!m_onboarding) return;
    m_content->setCurrentWidget(shown ? m_onboarding.data() : m_split);
    if (auto* bar = findChild<QToolBar*>(QStringLiteral("windowToolbar"))) bar->setVisible(!shown);
    if (!shown) {
        m_onboarding->deleteLater();
        m_onboarding = nullptr;
    }
}

bool RootView::showsBack() const
{
    return m_backEntry->isVisible();
}

bool RootView::showsStoreSwitch() const
{
    return !m_storeSwitch->isHidden();
}

bool RootView::showsExport() const
{
    return m_exportEntry->isVisible();
}

QWidget* RootView::measuringBanner() const
{
    return m_measuringSlot->banner();
}

QWidget* RootView::problemBanner() const
{
    return m_problemSlot->banner();
}

void RootView::refreshToolbar()
{
    const auto& page = m_model.page();
    const bool detail = page && page->isUnderDayPage();
    if (detail) {
        const bool fromTable = m_model.keywordReturn() == std::optional(Page::keywordTable());
        m_back->setText(toQString(fromTable ? Strings::Nav::keywords() : Strings::Nav::overview()));
    }
    m_backEntry->setVisible(detail);

    const auto product = m_model.currentProduct();
    const bool onToday = page && page->is<Page::Today>();
    if (product && !onToday) m_storeSwitch->setStores(product->stores());
    m_storeSwitch->setStore(m_model.store());
    m_storeSwitch->setVisible(product.has_value() && !onToday);

    refreshTable();

    const bool measuring = m_model.measuring();
    m_measureText->setText(
        toQString(measuring ? Strings::Toolbar::measuring() : Strings::Toolbar::measureNow()));
    m_measureIcon->setActive(measuring);
    m_measure->setEnabled(!measuring);
    m_measure->setMinimumSize(m_measure->layout()->sizeHint());
}

RootView::Tables RootView::modelTables(AppModel& model)
{
    Tables tables;
    tables.has = [&model] { return model.hasTable(); };
    tables.current = [&model] { return model.currentTable(); };
    tables.copy = [&model] { model.copyTable(); };
    tables.exportTable = [&model] { model.exportTable(); };
    tables.exportHistory = [&model] { static_cast<void>(model.exportHistory()); };
    tables.save = [&model](const DataTable& table) { static_cast<void>(model.save(table)); };
    return tables;
}

bool RootView::hasTable() const
{
    if (m_parts.tables.has) return m_parts.tables.has();
    return m_parts.tables.current && m_parts.tables.current().has_value();
}

void RootView::refreshTable()
{
    const bool tableShown = hasTable();
    m_exportEntry->setVisible(tableShown);
    m_copyTable->setEnabled(tableShown);
    m_exportTable->setEnabled(tableShown);
}

void RootView::refreshCommands()
{
    refreshTable();
    const bool others = m_model.canShowOtherApps();
    m_previousApp->setEnabled(others);
    m_nextApp->setEnabled(others);
}

void RootView::refreshBanners(bool measuringChanged, bool problemChanged)
{
    if (measuringChanged) {
        const int milliseconds = Motion::reduceMotion() ? 150 : Motion::springMilliseconds();
        const QEasingCurve curve =
            Motion::reduceMotion() ? Motion::easeOut() : Motion::springCurve();
        const auto& problem = m_model.measuringProblem();
        auto* current = dynamic_cast<MeasuringBanner*>(measuringBanner());
        if (!problem) {
            if (current != nullptr) m_measuringSlot->replace(nullptr, milliseconds, curve);
        } else if (current == nullptr || !(current->problem() == *problem)) {
            m_measuringSlot->replace(
                new MeasuringBanner(*problem, m_parts.clock->now(), m_model.calendar(),
                                    m_model.fixingMeasuring(),
                                    [this] { static_cast<void>(m_model.fixMeasuring()); }),
                milliseconds, curve);
        }
    }
    if (problemChanged) {
        const auto problem = m_model.problem();
        if (problem == m_shownProblem) return;
        m_shownProblem = problem;
        constexpr int kProblemMilliseconds = 300;
        if (!problem) {
            m_problemSlot->replace(nullptr, kProblemMilliseconds, Motion::easing());
            return;
        }
        m_problemSlot->replace(
            new ProblemBanner(toQString(*problem), m_model.runtime() != nullptr,
                              [this] { static_cast<void>(m_model.retryProblems()); }),
            kProblemMilliseconds, Motion::easing());
    }
}

QDialog* RootView::sheet(std::string_view name) const
{
    for (std::size_t i = 0; i < m_sheetRules.size(); ++i) {
        if (name == m_sheetRules[i].name) return m_sheets[i].sheet;
    }
    return nullptr;
}

void RootView::refreshSheets(std::optional<AppModel::Prop> prop)
{
    for (std::size_t i = 0; i < m_sheetRules.size(); ++i) {
        if (!prop || m_sheetRules[i].follows(*prop)) refreshSheet(i);
    }
}

// A sheet stands while the model holds something for it. When the model lets go of that, or holds
// something else, the sheet goes as its rule says; a sheet the user closes tells the model.
void RootView::refreshSheet(std::size_t rule)
{
    const SheetRule& sheetRule = m_sheetRules[rule];
    StandingSheet& standing = m_sheets[rule];
    const auto held = sheetRule.held(m_model);
    if (standing.sheet && (!held || *held != standing.shows)) {
        QDialog* sheet = standing.sheet;
        standing.sheet = nullptr;
        standing.shows.clear();
        switch (sheetRule.letGo) {
        case SheetRule::LetGo::quietly:
            sheet->disconnect(this);
            sheet->close();
            break;
        case SheetRule::LetGo::acceptedQuietly:
            sheet->disconnect(this);
            sheet->done(QDialog::Accepted);
            break;
        case SheetRule::LetGo::rejectedAndTold:
            sheet->done(QDialog::Rejected);
            break;
        case SheetRule::LetGo::closedAndTold:
            sheet->close();
            break;
        }
    }
    if (!held || standing.sheet || !sheetRule.open) return;
    QDialog* sheet = sheetRule.open(m_context, this);
    if (sheet == nullptr) return;
    standing.sheet = sheet;
    standing.shows = *held;
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<AppModel> model(&m_model);
    connect(sheet, &QDialog::finished, this, [this, rule, sheet, model] {
        if (m_sheets[rule].sheet == sheet) {
            m_sheets[rule].sheet = nullptr;
            m_sheets[rule].shows.clear();
        }
        if (model && m_sheetRules[rule].closed) m_sheetRules[rule].closed(*model, *sheet);
    });
    sheet->open();
}

void RootView::refreshIcons()
{
    std::optional<IconCache> icons = m_model.icons();
    if (!icons && m_icons.cache() == nullptr) return;
    m_icons.set(std::move(icons), m_model.iconsVersion());
}

QSize RootView::openingSize(const QSize& available) const
{
    const QSize least = minimumSizeHint();
    const QSize wanted(least.width(), least.height() + kOpeningHeight - kMinimumHeight);
    return wanted.boundedTo(available).expandedTo(least);
}

void RootView::applyAppearance()
{
    showAppearance();
    static_cast<void>(followDesktopAppearance());
}

void RootView::showAppearance()
{
    const auto stored = m_preferences.string(Sidebar::kAppearanceKey);
    tallisk::applyAppearance(WindowAppearance::choose(
        rootVariable(m_environment, WindowAppearance::kVariable),
        stored ? std::optional<std::string>(*stored) : std::nullopt, m_desktopAppearance));
}

namespace {

// The desktop's settings are files: they are read on a worker. Made outside the coroutine: a
// lambda held in a coroutine's frame has no linkage.
QCoro::Task<std::optional<Appearance>> readDesktopAppearance(const QObject* owner,
                                                             Environment environment)
{
    return onWorker(owner, [environment = std::move(environment)] {
        return WindowAppearance::desktop(environment);
    });
}

} // namespace

// The window changes its look only when the desktop's answer differs from the one it shows.
QCoro::Task<> RootView::followDesktopAppearance()
{
    const auto read = co_await readDesktopAppearance(this, m_environment);
    if (!read || *read == m_desktopAppearance) co_return;
    m_desktopAppearance = *read;
    showAppearance();
}

void RootView::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Back in the window, the user may come from a program that changed the shared preferences.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) m_preferences.reread();
}

void RootView::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_refreshing) return;
    m_refreshing = true;
    applyAppearance();
    // Brought forward, except in the performance mode, which runs behind whatever is in front.
    if (!rootVariable(m_environment, "TALLISK_PERF")) {
        raise();
        activateWindow();
    }
    m_refreshRun += 1;
    static_cast<void>(refreshLoop(m_refreshRun));
}

void RootView::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    if (!m_refreshing || event->spontaneous()) return;
    m_refreshing = false;
    // The loop stops; the refresh its wait would have ended with still runs.
    m_refreshRun += 1;
    m_periodicRefreshes += 1;
    static_cast<void>(m_model.refresh());
}

// Every 30 s while the window is shown: a wait on the model's clock, then a refresh of the model.
// A run whose number is no longer the latest ends after its wait.
QCoro::Task<> RootView::refreshLoop(std::uint64_t run)
{
    const QPointer<RootView> guard(this);
    // The clock is not held across the wait: a clock that goes ends its waits, and the guard then
    // finds the window gone.
    for (;;) {
        co_await m_parts.clock->sleep(kRefreshEvery);
        if (!guard || m_refreshRun != run) co_return;
        m_periodicRefreshes += 1;
        co_await m_model.refresh();
        if (!guard || m_refreshRun != run) co_return;
    }
}

} // namespace tallisk
