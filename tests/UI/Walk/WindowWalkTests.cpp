#include "Window/RootView.h"
#include "Work/Worker.h"

#include "AlertDelivery/AlertEmailSettings.h"
#include "AppModel/AppModel.h"
#include "FirstRun/AppPlanner.h"
#include "LocalWords/LocalWords.h"
#include "LocalWords/Vocabulary.h"
#include "Navigation/Product.h"
#include "Pages/PageSwitch.h"
#include "Platform/FilePreferences.h"
#include "RecentChangesPanel/RivalChangeRow.h"
#include "Records/LocalWordRecord.h"
#include "SettingsScreen/SettingsScreen.h"
#include "Storage/TalliskDatabase.h"
#include "Sidebar/Sidebar.h"
#include "Sidebar/SidebarContent.h"
#include "Sidebar/SidebarRow.h"
#include "Strings/Language.h"
#include "Strings/Catalogue.h"
#include "Strings/Guide.h"
#include "Strings/Lists.h"
#include "Strings/LocalWords.h"
#include "Strings/Move.h"
#include "Strings/NameWatchDetail.h"
#include "Strings/Notice.h"
#include "Strings/Setup.h"
#include "Strings/Steps.h"
#include "Strings/ToDo.h"
#include "Strings/Work.h"
#include "Theme/QtText.h"

#include "BenchWorld.h"
#include "Model/Support/LoopbackModelWorld.h"
#include "Support/MemorySecretStore.h"
#include "Support/TemporaryFolder.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace tallisk {
namespace {

using namespace std::chrono_literals;

// The step the walk is on, kept where a dying process can still print it: a sanitizer's report
// or an abort ends the process before any assertion could name the page and the control.
std::array<char, 1024> walkStep{};

// With TALLISK_WALK_TRACE set, each step is also printed as it is taken, with its time.
void noteStep(const std::string& step)
{
    static const bool traced = std::getenv("TALLISK_WALK_TRACE") != nullptr;
    static const auto started = std::chrono::steady_clock::now();
    if (traced)
        std::fprintf(
            stderr, "step at %.1f s: %s\n",
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
            step.c_str());
    const std::size_t length = std::min(step.size(), walkStep.size() - 1);
    std::memcpy(walkStep.data(), step.data(), length);
    walkStep[length] = '\0';
}

extern "C" void printStep()
{
    static constexpr std::string_view lead = "\nThe window walk died at: ";
    [[maybe_unused]] auto written = ::write(2, lead.data(), lead.size());
    written = ::write(2, walkStep.data(), std::strlen(walkStep.data()));
    written = ::write(2, "\n", 1);
}

extern "C" void printStepAndAbort(int signal)
{
    printStep();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void reportStepOnDeath()
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(printStep);
#endif
    std::signal(SIGABRT, printStepAndAbort);
    std::signal(SIGSEGV, printStepAndAbort);
}

std::string fromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The walk's own test: TALLISK_WALK_PLANT names a step (parts of "page · control", in their
// order, "|" between them), and the control of a step that holds them frees one block twice when
// it acts, as a fault of the program behind that control would. The walk must die there and name
// the step.
bool plantedBehind(const std::string& step)
{
    static const std::string plant = fromEnvironment("TALLISK_WALK_PLANT");
    if (plant.empty()) return false;
    std::size_t at = 0;
    std::size_t start = 0;
    while (start <= plant.size()) {
        const auto end = std::min(plant.find('|', start), plant.size());
        at = step.find(plant.substr(start, end - start), at);
        if (at == std::string::npos) return false;
        start = end + 1;
    }
    return true;
}

void freeTwice()
{
    int* volatile block = new int(7);
    delete block;
    delete block;
}

// With TALLISK_WALK_PLANT_ON=focus-in, the fault is behind the named field's focus-in instead of
// its action: it fires only if a Tab or a click really gives that field the focus.
bool plantedOnFocusIn()
{
    static const bool focusIn = fromEnvironment("TALLISK_WALK_PLANT_ON") == "focus-in";
    return focusIn;
}

class FreesTwiceOnFocusIn final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) freeTwice();
        return QObject::eventFilter(watched, event);
    }
};

// TALLISK_WALK_PAGES keeps the pages whose sidebar title holds one of its parts (split by "|"),
// and the parts of the chrome whose class does ("QToolBar", "Sidebar", "QMenuBar"): the planted
// runs walk only what they need.
bool pageWanted(const std::string& title)
{
    static const std::string wanted = fromEnvironment("TALLISK_WALK_PAGES");
    if (wanted.empty()) return true;
    std::size_t start = 0;
    while (start <= wanted.size()) {
        const auto end = std::min(wanted.find('|', start), wanted.size());
        if (end > start && title.find(wanted.substr(start, end - start)) != std::string::npos)
            return true;
        start = end + 1;
    }
    return false;
}

// The local words the store suggested for the first two keywords of each own app that needs
// some, asked on the world's last day: the local-words sheet then has suggestions to use all at
// once, and keywords still to ask about.
void suggestLocalWords(const std::filesystem::path& file)
{
    TalliskDatabase database(file, 60s);
    const Day day = bench::benchToday();
    std::map<std::int64_t, int> perApp;
    std::vector<LocalWordRecord> records;
    for (const auto& need : LocalWords::needs(database, Vocabulary::system())) {
        if (!need.phrase.id || perApp[need.mine.front()]++ >= 2) continue;
        auto record = LocalWordRecord::empty(*need.phrase.id);
        record.askedOn = day;
        record.words.push_back(LocalCandidate{LocalWords::typed("local " + need.phrase.text),
                                              LocalCandidate::Source::agent,
                                              StoreCheck{true, day}});
        records.push_back(std::move(record));
    }
    database.saveLocalWordRecords(records);
}

// A month of the benchmarks' world (three own apps, seven followed competitors, some 850
// keywords in 30 markets, listing changes every two weeks). Writing it takes a while, so it is
// kept beside the program for the walk's other runs, and written again when the program is newer.
const std::filesystem::path& walkDatabase()
{
    static const std::filesystem::path file = [] {
        const auto program = std::filesystem::read_symlink("/proc/self/exe");
        const auto kept = program.parent_path() / "walk-world.sqlite";
        std::error_code error;
        const auto keptTime = std::filesystem::last_write_time(kept, error);
        if (!error && keptTime > std::filesystem::last_write_time(program)) return kept;
        auto shape = bench::twoYears();
        shape.name = "walk";
        shape.days = 30;
        // Runs side by side each write their own, and the last one's rename wins.
        const auto written =
            program.parent_path() / ("walk-world-" + std::to_string(::getpid()) + ".sqlite");
        bench::writeBenchDatabase(written, shape);
        suggestLocalWords(written);
        std::filesystem::rename(written, kept);
        return kept;
    }();
    return file;
}

// What the walk never sets off, by the words of its label: it ends the program (the walk quits
// once, at its end), or deletes what the user keeps.
std::optional<std::string> whyNever(const QString& label)
{
    static const std::array<QString, 10> words{
        QStringLiteral("quit"),       QStringLiteral("remove"),         QStringLiteral("delete"),
        QStringLiteral("erase"),      QStringLiteral("stop following"), QStringLiteral("unfollow"),
        QStringLiteral("disconnect"), QStringLiteral("sign out"),       QStringLiteral("reset"),
        QStringLiteral("forget")};
    static const std::array<QString, 9> french{
        QStringLiteral("quitter"),        QStringLiteral("supprimer"),
        QStringLiteral("retirer"),        QStringLiteral("effacer"),
        QStringLiteral("ne plus suivre"), QStringLiteral("déconnecter"),
        QStringLiteral("réinitialiser"),  QStringLiteral("oublier"),
        QStringLiteral("enlever")};
    const QString folded = label.toLower();
    for (const auto& word : words)
        if (folded.contains(word)) return "quits or deletes (\"" + word.toStdString() + "\")";
    for (const auto& word : french)
        if (folded.contains(word)) return "quits or deletes (\"" + word.toStdString() + "\")";
    return std::nullopt;
}

QString labelOf(const QWidget& widget)
{
    const auto* button = qobject_cast<const QAbstractButton*>(&widget);
    if (button && !button->text().isEmpty()) return button->text().simplified();
    if (!widget.accessibleName().isEmpty()) return widget.accessibleName().simplified();
    // A button that draws its words in a label of its own ("Track" beside its check).
    if (button)
        for (const auto* label : button->findChildren<QLabel*>())
            if (!label->text().isEmpty() && label->isVisibleTo(button))
                return label->text().simplified();
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget);
        field && !field->placeholderText().isEmpty())
        return field->placeholderText().simplified();
    return widget.toolTip().simplified();
}

// A label with its figures taken out: counts change as the walk acts ("Show 70 More" becomes
// "Show 40 More"), the words of the action do not.
std::string withoutFigures(const QString& label)
{
    static const QRegularExpression figures(QStringLiteral("[0-9]+([.,  ][0-9]+)*"));
    return QString(label).replace(figures, QStringLiteral("#")).toStdString();
}

// The widget's own class: the drawn widgets carry no meta-object of their own.
std::string classOf(const QObject& object)
{
    // Named once a type: the walk asks for the class of every widget of a page at each look.
    static std::map<std::type_index, std::string> names;
    const std::type_index type(typeid(object));
    if (const auto known = names.find(type); known != names.end()) return known->second;
    const char* mangled = type.name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    if (name.rfind("tallisk::", 0) == 0) name.erase(0, 9);
    return names.emplace(type, std::move(name)).first->second;
}

// A field's class, told by the drawn control under `root` that holds it (the code boxes, a
// search box).
std::string fieldName(const QWidget& field, const QWidget& root)
{
    for (const QWidget* holder = field.parentWidget(); holder && holder != &root;
         holder = holder->parentWidget())
        if (const auto name = classOf(*holder); name != "QWidget")
            return name + " › " + classOf(field);
    return classOf(field);
}

bool isField(const QWidget& widget)
{
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QTextEdit*>(&widget) ||
           qobject_cast<const QPlainTextEdit*>(&widget);
}

// A widget as a step names it: its class (a field's with its holder's) and its label.
std::string describe(const QWidget& widget)
{
    const std::string kind =
        isField(widget) ? fieldName(widget, *widget.window()) : classOf(widget);
    return kind + " \"" + labelOf(widget).toStdString() + "\"";
}

// Where a widget sits under `root`: each step is its class and its place among its parent's
// children of that class, which a rebuilt page gives it again. One look at a page asks for the
// places of all its controls, so each holder's children are counted once.
class Paths {
public:
    explicit Paths(const QWidget& root) : m_root(root) {}

    const std::string& of(const QWidget& widget)
    {
        if (const auto known = m_paths.find(&widget); known != m_paths.end()) return known->second;
        std::string path;
        const QWidget* parent = widget.parentWidget();
        if (&widget != &m_root && parent != nullptr) {
            if (parent != &m_root) path = of(*parent) + "/";
            path += classOf(widget) + "[" + std::to_string(placeOf(widget, *parent)) + "]";
        }
        return m_paths.emplace(&widget, std::move(path)).first->second;
    }

private:
    int placeOf(const QWidget& widget, const QWidget& parent)
    {
        auto [places, fresh] = m_places.try_emplace(&parent);
        if (fresh) {
            std::map<std::type_index, int> counts;
            for (const QObject* child : parent.children())
                places->second[child] = counts[std::type_index(typeid(*child))]++;
        }
        return places->second[&widget];
    }

    const QWidget& m_root;
    std::unordered_map<const QWidget*, std::string> m_paths;
    std::unordered_map<const QWidget*, std::unordered_map<const QObject*, int>> m_places;
};

// Whether the widget is or holds a row of the competitors' recent changes. The rows' class has
// no meta-object of its own, so only C++ can tell it from any other widget.
bool holdsRivalChange(const QWidget& widget)
{
    if (dynamic_cast<const RivalChangeRow*>(&widget) != nullptr) return true;
    const auto children = widget.findChildren<QWidget*>();
    return std::any_of(children.begin(), children.end(), [](const QWidget* child) {
        return dynamic_cast<const RivalChangeRow*>(child) != nullptr;
    });
}

// The window model's runtime over the loopback core, with the alert marks, a keyring in memory
// and preferences, so that the e-mail set-up has its flow (whose relay this build names none
// of: every call fails at once, sending nothing).
class WalkRuntime final : public PageContext {
public:
    WalkRuntime(std::shared_ptr<testing::LoopbackModelCore> parts,
                std::shared_ptr<FilePreferences> preferences)
        : m_parts(std::move(parts)), m_preferences(std::move(preferences))
    {
    }
    Calendar calendar() const override { return Calendar::utc(); }
    Runtime& core() override { return *m_parts->core; }
    std::shared_ptr<SecretStore> secrets() const override { return m_secrets; }
    SecretStore* accountSecrets() override { return m_secrets.get(); }
    HealthMarks* marks() override { return &m_parts->marks; }
    Preferences* preferences() override { return m_preferences.get(); }

private:
    std::shared_ptr<testing::LoopbackModelCore> m_parts;
    std::shared_ptr<FilePreferences> m_preferences;
    std::shared_ptr<testing::MemorySecretStore> m_secrets =
        std::make_shared<testing::MemorySecretStore>();
};

// Settlings past which what a step waits on is taken as not coming, and the longest a worker's
// job is waited for.
constexpr int kMostSettles = 6;
constexpr int kLongestWork = 120'000;
// Times a sheet is opened again by its control before it is taken as not coming.
constexpr int kMostOpenings = 3;

// The program's window over a copy of the walk's data folder, started as the program starts it:
// the database opens on a worker, then the first refresh chooses the page. Settings open in a
// window of their own, as the program opens them.
class WalkedWindow {
public:
    explicit WalkedWindow(UILanguage language) : m_language(language)
    {
        std::filesystem::create_directories(core->folder / "data");
        std::filesystem::copy_file(walkDatabase(), core->folder / "data" / "tallisk.sqlite");
        // A code mailed and waiting: the e-mail row opens on its code boxes.
        AlertEmailSettings(core->marks)
            .save(
                AlertEmailState{std::nullopt, std::nullopt, true,
                                AlertEmailState::Pending{"maker@example.com",
                                                         std::chrono::system_clock::now() + 1h, 5},
                                false});
        // The model's day is the world's last, whose week holds the better keywords found.
        modelClock->advance(std::chrono::duration_cast<std::chrono::milliseconds>(
            bench::benchToday().startDate(Calendar::utc()) + 8h - modelClock->now()));
        model = std::make_unique<AppModel>(AppModel::Services{nullptr, modelClock, nullptr});
        RootView::Parts parts;
        parts.page = [](const ScreenContext& context, QWidget* parent) -> QWidget* {
            return new PageSwitch(context, parent);
        };
        parts.clock = modelClock;
        parts.tables = RootView::modelTables(*model);
        // Links and the bug report's mail stay inside the test; the offscreen platform's own
        // desktop services open nothing.
        parts.sidebar.openLink = [](const std::string&, std::function<void(bool)> done) {
            done(false);
        };
        parts.sidebar.copy = [](const std::string&) {};
        parts.openSettings = [this] { openSettings(); };
        window = std::make_unique<RootView>(*model, preferences, Environment{}, std::move(parts));
        window->resize(1440, 900);
        window->show();
        AppModel::RuntimeOpener open = [core = core, preferences = preferences] {
            core->open();
            return std::make_shared<WalkRuntime>(core, preferences);
        };
        static_cast<void>(model->startUp(std::move(open)));
        runUntil([&] { return !model->products().empty() && model->page().has_value(); }, 120s);
    }

    ~WalkedWindow()
    {
        delete settings.data();
        window.reset();
        model.reset();
        for (int round = 0; round < 4; ++round) {
            modelClock->advance(std::chrono::hours(24 * 365));
            workPool().waitForDone();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    void openSettings()
    {
        if (!settings) {
            auto* shown = new QWidget(nullptr, Qt::Window);
            shown->setAttribute(Qt::WA_DeleteOnClose);
            shown->setWindowTitle(QStringLiteral("Settings"));
            shown->resize(760, 640);
            auto* layout = new QVBoxLayout(shown);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(new SettingsScreen(*model, model->openSettings(), shown));
            settings = shown;
        }
        settings->show();
    }

    template <typename Done> void runUntil(Done done, std::chrono::milliseconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
    }

    // Lets queued work land (the workers' reads, their resumptions on this thread, the model's
    // waits, which only the virtual clock moves on) and the animations run to their end.
    void settle()
    {
        for (int round = 0; round < 2; ++round) {
            workPool().waitForDone(kLongestWork);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
            modelClock->advance(5s);
            animations.advance(400);
            animations.advance(400);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Settles, then again while `shown` does not hold: what a step waits on (a surface an action
    // opens after a read, a control a chain of reads brings back) comes after as many steps of
    // work as it needs, however long each takes on a busy machine.
    template <typename Shown> bool settleUntil(Shown shown, int most = kMostSettles)
    {
        settle();
        for (int round = 0; round < most && !shown(); ++round)
            settle();
        return shown();
    }

    // The offscreen platform leaves no window active once a dialog or a popup over it closes,
    // and a widget of a window that is not active takes the focus without its focus-in: before
    // the walk Tabs or types on a surface, the surface's window is made active again, as a
    // user's click on it makes it. False when it did not become active.
    bool activate(QWidget& on)
    {
        QWidget* const window = on.window();
        // A popup has the keyboard while it stands, and no window is active beside it.
        if (window->windowType() == Qt::Popup || QApplication::activePopupWidget() != nullptr)
            return true;
        if (window->isActiveWindow()) return true;
        window->activateWindow();
        // The activation comes back as the platform's event, queued on this thread.
        for (int round = 0; round < 3 && !window->isActiveWindow(); ++round)
            QCoreApplication::processEvents();
        return window->isActiveWindow();
    }

    // What stands over the window: dialogs and sheets, other windows (the settings), popups.
    std::vector<QWidget*> opened() const
    {
        std::vector<QWidget*> shown;
        for (auto* widget : QApplication::topLevelWidgets())
            if (widget != window.get() && widget->isVisible() && !qobject_cast<QMenu*>(widget))
                shown.push_back(widget);
        for (auto* dialog : window->findChildren<QDialog*>())
            if (dialog->isVisible() && std::find(shown.begin(), shown.end(), dialog) == shown.end())
                shown.push_back(dialog);
        return shown;
    }

    // Closes each of `shown` still standing, by Escape as a user would, and by rejecting or
    // closing what does not listen to it. False when none stood.
    static bool closeEach(const std::vector<QPointer<QWidget>>& shown)
    {
        bool any = false;
        for (const auto& widget : shown) {
            if (!widget || !widget->isVisible()) continue;
            any = true;
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(widget, &escape);
            if (!widget || !widget->isVisible()) continue;
            if (auto* dialog = qobject_cast<QDialog*>(widget.data()))
                dialog->reject();
            else
                widget->close();
        }
        return any;
    }

    // Closes whatever stands over the window.
    void closeOpened()
    {
        for (int round = 0; round < 3; ++round) {
            bool any = false;
            if (auto* popup = QApplication::activePopupWidget()) {
                popup->close();
                any = true;
            }
            const auto over = opened();
            if (closeEach({over.begin(), over.end()})) any = true;
            if (!any) break;
            settle();
        }
    }

    // Closes what opened since `before` was taken, leaving what stood then.
    void closeNew(const std::vector<QWidget*>& before)
    {
        if (auto* popup = QApplication::activePopupWidget()) popup->close();
        std::vector<QPointer<QWidget>> shown;
        for (auto* widget : opened())
            if (std::find(before.begin(), before.end(), widget) == before.end())
                shown.emplace_back(widget);
        closeEach(shown);
        if (!shown.empty()) settle();
    }

    std::vector<QAbstractButton*> sidebarRows() const
    {
        std::vector<QAbstractButton*> rows;
        for (auto* widget : window->sidebar().findChildren<QAbstractButton*>())
            if (classOf(*widget) == "SidebarRow" && widget->isVisibleTo(window.get()))
                rows.push_back(widget);
        return rows;
    }

    void showProduct(const std::string& id, Store store)
    {
        // As the switcher opens a product: its first page, in the store asked for.
        model->setStore(store);
        model->selectProduct(id);
        model->setStore(store);
        settle();
    }

    // Opens the sidebar's row of that title, as a click does.
    bool openRow(const QString& title)
    {
        for (auto* row : sidebarRows()) {
            if (row->text() != title) continue;
            row->click();
            settle();
            return true;
        }
        return false;
    }

    const UILanguage m_language;
    const Strings::ScopedLanguage language{m_language};
    testing::VirtualAnimationClock animations;
    std::shared_ptr<testing::LoopbackModelCore> core =
        std::make_shared<testing::LoopbackModelCore>();
    std::shared_ptr<testing::VirtualModelClock> modelClock =
        std::make_shared<testing::VirtualModelClock>();
    std::unique_ptr<AppModel> model;
    testing::TemporaryFolder folder;
    std::shared_ptr<FilePreferences> preferences =
        std::make_shared<FilePreferences>(folder / "preferences.json");
    std::unique_ptr<RootView> window;
    QPointer<QWidget> settings;
};

// How a control is set off: a click (a button, a tab, a list's item, a menu's action), typing
// into a field, or the page's Tab order.
enum class Kind { button, tab, item, action, field };

// One thing on a surface a user can act on, as listed when the surface first showed, with what
// finds it again: the object itself while it lives, else its place and the words of its label.
struct Control {
    Kind kind = Kind::button;
    std::string description;     // class and label as listed, for the report
    std::string identity;        // place, class and label without figures
    std::string likeness;        // class and label without figures
    QString label;               // as listed: a tab or an item is found by it among the others
    bool likenessShared = false; // others of the surface look the same: found by place only
    QPointer<QObject> held;
    int index = 0; // the tab's or the item's
    bool rivalChange = false;
    bool twice = false;                    // also set off twice in quick succession, by keys
    bool checkedAtFirst = false;           // a mode's choice (a tab, a chip) chosen when listed
    bool modeChoice = false;               // one of several modes to choose from
    std::optional<std::size_t> revealedBy; // the control whose action showed it, if not listed
    std::optional<std::string> skipped;
};

// Rows of one list (controls of one class under one holder) past this many are sampled: the
// first few show what acting on any does.
constexpr std::size_t kListRows = 6;
constexpr std::size_t kSampledRows = 3;
// A surface's controls, with those its actions show: past this many, no more are added.
constexpr std::size_t kMostControls = 400;
// Tabs through one window, past which its focus chain is taken as walked.
constexpr int kMostTabs = 400;
// Tabs a widget may keep the focus for, moving the keyboard among parts of its own (the review
// list's replies), before the focus must leave it.
constexpr int kMostTabsInOne = 200;

// One of several checkable buttons of one class side by side (a language's tab, a filter chip,
// a rank band): choosing it changes what the surface shows.
bool isModeChoice(const QAbstractButton& button)
{
    if (!button.isCheckable() || button.parentWidget() == nullptr) return false;
    const auto& type = typeid(button);
    for (const QObject* sibling : button.parentWidget()->children())
        if (sibling != &button && typeid(*sibling) == type &&
            static_cast<const QAbstractButton*>(sibling)->isCheckable())
            return true;
    return false;
}

void addActions(std::vector<Control>& into, QMenu& menu, const std::string& lead, int depth)
{
    for (auto* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible()) continue;
        const QString text = action->text().remove('&');
        const std::string name = lead + " › " + text.toStdString();
        if (action->menu() && depth < 3) {
            addActions(into, *action->menu(), name, depth + 1);
            continue;
        }
        Control control;
        control.kind = Kind::action;
        control.description = "menu item \"" + name + "\"";
        control.identity = "menu item \"" + withoutFigures(QString::fromStdString(name)) + "\"";
        control.likeness = control.identity;
        control.held = action;
        if (!action->isEnabled()) control.skipped = "disabled when listed";
        if (auto why = whyNever(text)) control.skipped = *why;
        into.push_back(std::move(control));
    }
}

// Every control under `root` a user can act on, in the order of the widget tree; with
// `disabledToo`, also those shown but disabled (to tell why one is not there to act on).
std::vector<Control> controlsOf(QWidget& root, bool listing, bool disabledToo = false)
{
    std::vector<Control> controls;
    Paths paths(root);
    const auto add = [&](QWidget& widget, Kind kind, const QString& label, int index) {
        Control control;
        control.kind = kind;
        std::string kindName = kind == Kind::field ? fieldName(widget, root) : classOf(widget);
        if (kind == Kind::tab) kindName += " tab";
        if (kind == Kind::item) kindName += " item";
        control.description = kindName + " \"" + label.toStdString() + "\"";
        control.likeness = kindName + " \"" + withoutFigures(label) + "\"";
        control.identity = paths.of(widget) + " " + control.likeness;
        control.held = &widget;
        control.index = index;
        control.label = label;
        if (listing) control.rivalChange = holdsRivalChange(widget);
        if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
            control.checkedAtFirst = button->isCheckable() && button->isChecked();
            control.modeChoice = isModeChoice(*button);
        }
        if (auto why = whyNever(label)) control.skipped = *why;
        controls.push_back(std::move(control));
    };
    for (auto* widget : root.findChildren<QWidget*>()) {
        // A dialog standing over the surface is a surface of its own.
        if (widget->window() != root.window()) continue;
        if (!widget->isVisibleTo(root.window()) || (!widget->isEnabled() && !disabledToo)) continue;
        QMenu* menu = nullptr;
        if (auto* tool = qobject_cast<QToolButton*>(widget)) menu = tool->menu();
        if (auto* push = qobject_cast<QPushButton*>(widget)) menu = push->menu();
        if (menu) {
            // A click would hold the walk in the menu's own loop: its actions are taken instead.
            addActions(controls, *menu,
                       classOf(*widget) + " \"" + labelOf(*widget).toStdString() + "\"", 0);
        } else if (qobject_cast<QAbstractButton*>(widget) != nullptr) {
            add(*widget, Kind::button, labelOf(*widget), 0);
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int index = 0; index < tabs->count(); ++index)
                add(*widget, Kind::tab, tabs->tabText(index), index);
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            for (int index = 0; index < list->count(); ++index)
                add(*widget, Kind::item, list->itemText(index), index);
        } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
            if (!field->isReadOnly() && !qobject_cast<QComboBox*>(field->parentWidget()))
                add(*widget, Kind::field, labelOf(*widget), 0);
        } else if (auto* text = qobject_cast<QTextEdit*>(widget)) {
            if (!text->isReadOnly()) add(*widget, Kind::field, labelOf(*widget), 0);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
            if (!plain->isReadOnly()) add(*widget, Kind::field, labelOf(*widget), 0);
        }
    }
    // Rows of one list: the same class under one grandparent, however many rows it has. Past a
    // handful they are sampled; a few distinct controls side by side (the rank bands, a table's
    // sort headers, the filter chips) are each their own action and are all taken.
    std::map<std::string, std::vector<std::size_t>> lists;
    for (std::size_t at = 0; at < controls.size(); ++at) {
        auto* widget = qobject_cast<QWidget*>(controls[at].held.data());
        if (widget == nullptr || controls[at].kind != Kind::button) continue;
        const QWidget* holder = widget->parentWidget();
        if (holder != nullptr && holder->parentWidget() != nullptr) holder = holder->parentWidget();
        lists[classOf(*widget) + "@" + (holder ? paths.of(*holder) : "")].push_back(at);
    }
    const auto sample = [&controls](const std::vector<std::size_t>& members, const char* what) {
        if (members.size() <= kListRows) return;
        for (std::size_t rank = kSampledRows; rank < members.size(); ++rank)
            if (!controls[members[rank]].skipped)
                controls[members[rank]].skipped = std::string(what) + " of a list of " +
                                                  std::to_string(members.size()) + ", " +
                                                  std::to_string(kSampledRows) + " sampled";
    };
    for (const auto& [list, members] : lists)
        sample(members, "a row");
    // Rows that are each a card of their own (the to-do page's changes, each with its "Prepare"
    // and its "Show the Details") hold no list between them, and are sampled by their looks.
    std::map<std::string, std::vector<std::size_t>> alike;
    for (std::size_t at = 0; at < controls.size(); ++at)
        if (controls[at].kind == Kind::button && !controls[at].skipped)
            alike[controls[at].likeness].push_back(at);
    for (const auto& [look, members] : alike)
        sample(members, "a look-alike");
    // The items of a long list (the apps to choose from) are sampled as its rows are.
    std::map<QObject*, std::vector<std::size_t>> items;
    for (std::size_t at = 0; at < controls.size(); ++at)
        if (controls[at].kind == Kind::item) items[controls[at].held.data()].push_back(at);
    for (const auto& [list, members] : items)
        sample(members, "an item");
    // A look several controls share (a "Freeze" in each field, a "Follow" in each row) tells
    // none of them apart: such a control is found again by its place, never by a look-alike.
    std::map<std::string, int> looks;
    for (const auto& control : controls)
        ++looks[control.likeness];
    for (auto& control : controls)
        control.likenessShared = looks[control.likeness] > 1;
    // The first of each list, and every control alone, is also set off twice by keys.
    std::set<std::string> twiceTaken;
    for (auto& control : controls) {
        if (control.skipped || control.kind != Kind::button) continue;
        auto* widget = qobject_cast<QWidget*>(control.held.data());
        const QWidget* holder = widget->parentWidget();
        if (holder != nullptr && holder->parentWidget() != nullptr) holder = holder->parentWidget();
        control.twice =
            twiceTaken.insert(classOf(*widget) + "@" + (holder ? paths.of(*holder) : "")).second ||
            lists[classOf(*widget) + "@" + (holder ? paths.of(*holder) : "")].size() <= kListRows;
    }
    return controls;
}

// What the walk did with each control it planned to act on.
struct Tally {
    int planned = 0;
    int done = 0;
    std::map<std::string, int> skipped; // by reason
    std::vector<std::string> dropped;   // not found again, with no reason
    int onlyTwice = 0;                  // done, but gone after the double press
    std::vector<std::string> doneSteps;
    int rivalChanges = 0;

    void print(const std::string& pass) const
    {
        int skippedCount = 0;
        for (const auto& [reason, count] : skipped)
            skippedCount += count;
        std::fprintf(stderr,
                     "The window walk, %s: %d planned, %d done (%d of them only pressed twice: "
                     "gone after it), %d skipped, %zu dropped.\n",
                     pass.c_str(), planned, done, onlyTwice, skippedCount, dropped.size());
        for (const auto& [reason, count] : skipped)
            std::fprintf(stderr, "  skipped %d: %s\n", count, reason.c_str());
        for (const auto& step : dropped)
            std::fprintf(stderr, "  DROPPED: %s\n", step.c_str());
        if (std::getenv("TALLISK_WALK_TRACE") != nullptr)
            for (const auto& step : doneSteps)
                std::fprintf(stderr, "  done: %s\n", step.c_str());
    }
};

// One surface the walk acts on: the page area of a page, a sheet or window a control opened, the
// toolbar, the sidebar, the menu bar. `find` gives it when it stands; `reach` brings it back.
struct Surface {
    std::string name;
    std::function<QWidget*()> find;
    std::function<QWidget*()> reach;
    int depth = 0;
};

class Walk {
public:
    // `chrome`: the toolbar, the sidebar and the menus are walked too, on the first page.
    Walk(WalkedWindow& walked, std::string pass, bool chrome)
        : m_walked(walked), m_pass(std::move(pass)), m_chrome(chrome)
    {
    }

    Tally tally;

    // Walks every page of the sidebar for the product, then the toolbar, the sidebar and the
    // menus on its first page.
    void walkProduct(const std::string& productID, Store store)
    {
        m_walked.showProduct(productID, store);
        noteStep(m_pass + " · product " + productID);
        std::vector<QString> titles;
        for (auto* row : m_walked.sidebarRows())
            titles.push_back(row->text());
        ASSERT_FALSE(titles.empty());
        // The chrome is walked on the sidebar's first page, whichever page is walked first.
        const QString firstPage = titles.front();
        // The to-do page first: its cards are done by controls of other pages too (a local word
        // used from the keywords' sheet), which would take them away before their turn.
        std::stable_partition(titles.begin(), titles.end(), [](const QString& title) {
            return title == toQString(Strings::Steps::sidebar());
        });
        bool chromeWalked = !m_chrome;
        for (const auto& title : titles) {
            if (!pageWanted(title.toStdString())) continue;
            const std::string page = m_pass + " · " + title.toStdString();
            if (isBugReportRow(title)) {
                // It opens no page: it hands the report to the mail program (here it finds none,
                // and the report goes to the clipboard) and says so in a notice.
                const std::string step = page + " · the row";
                noteStep(step);
                ++tally.planned;
                m_walked.closeOpened();
                m_walked.showProduct(productID, store);
                if (!m_walked.openRow(title)) {
                    tally.dropped.push_back(step + " (the row did not show again)");
                    continue;
                }
                ++tally.done;
                tally.doneSteps.push_back(step);
                ASSERT_TRUE(m_walked.window->isVisible()) << step;
                ASSERT_TRUE(m_walked.opened().empty()) << step << " opened a window";
                continue;
            }
            std::fprintf(stderr, "The window walk opens %s (at %lld s).\n", page.c_str(),
                         static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(
                                                    std::chrono::steady_clock::now() - m_started)
                                                    .count()));
            noteStep(page + " · opening the page");
            const auto open = [this, productID, store, title]() -> QWidget* {
                m_walked.closeOpened();
                m_walked.showProduct(productID, store);
                if (!m_walked.openRow(title)) return nullptr;
                // A row that opens a window of its own (the settings) has that window as its page.
                const auto over = m_walked.opened();
                if (!over.empty()) return over.front();
                return &m_walked.window->pageArea();
            };
            QWidget* first = open();
            if (first == nullptr) {
                ++tally.skipped["a sidebar row gone after an earlier action"];
                continue;
            }
            const bool ownWindow = first != &m_walked.window->pageArea();
            const auto shown = m_walked.model->page();
            const std::string surfaceName = ownWindow ? title.toStdString() : page;
            Surface surface{page,
                            [this, productID, store, shown, ownWindow,
                             windowClass = classOf(*first)]() -> QWidget* {
                                if (ownWindow) {
                                    for (auto* over : m_walked.opened())
                                        if (classOf(*over) == windowClass) return over;
                                    return nullptr;
                                }
                                auto& model = *m_walked.model;
                                if (model.lastProductID() != productID || model.store() != store ||
                                    model.page() != shown || !m_walked.opened().empty())
                                    return nullptr;
                                return &m_walked.window->pageArea();
                            },
                            open, 0};
            if (ownWindow && !m_walkedSurfaces.insert(title.toStdString()).second) {
                m_walked.closeOpened();
                continue;
            }
            walkSurface(surface);
            if (!chromeWalked && !ownWindow &&
                (title == firstPage || !pageWanted(firstPage.toStdString()))) {
                chromeWalked = true;
                walkChrome(surface);
            }
            m_walked.closeOpened();
        }
    }

private:
    static bool putsAway(const QString& label)
    {
        const std::array<QString, 7> words{toQString(Strings::Setup::hide()),
                                           toQString(Strings::ToDo::notNow()),
                                           toQString(Strings::NameWatchDetail::dismiss()),
                                           toQString(Strings::Move::notNow()),
                                           toQString(Strings::Notice::close()),
                                           toQString(Strings::Catalogue::cancel()),
                                           toQString(Strings::Guide::done())};
        return std::find(words.begin(), words.end(), label) != words.end();
    }

    bool showsStop(QWidget& root)
    {
        const auto now = plan(root);
        const QString stop = toQString(Strings::Work::stop());
        return std::any_of(now.begin(), now.end(),
                           [&](const Control& control) { return control.label == stop; });
    }

    // Whether a control of the same class and words stands on `root`, enabled or not.
    bool standsLike(const Control& control, QWidget& root)
    {
        const auto now = plan(root, false, true);
        return std::any_of(now.begin(), now.end(), [&](const Control& other) {
            return other.likeness == control.likeness;
        });
    }

    bool isBugReportRow(const QString& title) const
    {
        const auto& row = m_walked.window->sidebar().content().reportBugRow();
        return row.text() == title;
    }

    // The toolbar, the sidebar (its cards, its switcher, the appearance switch, but not the
    // page rows, walked as pages) and the menu bar, over the page `page`.
    void walkChrome(const Surface& page)
    {
        const auto on = [this, page](QWidget* part) {
            const QPointer<QWidget> held(part);
            return Surface{
                page.name + " · " + classOf(*part),
                [page, held]() -> QWidget* { return page.find() ? held.data() : nullptr; },
                [page, held]() -> QWidget* { return page.reach() ? held.data() : nullptr; }, 0};
        };
        // A walk of chosen pages takes the parts of the chrome it names too.
        const bool all = fromEnvironment("TALLISK_WALK_PAGES").empty();
        const auto walkPart = [&](QWidget* part) {
            if (part != nullptr && (all || pageWanted(classOf(*part)))) walkSurface(on(part));
        };
        walkPart(m_walked.window->findChild<QToolBar*>());
        walkPart(&m_walked.window->sidebar());
        walkPart(m_walked.window->menuBar());
    }

    // `listing`: the first listing of the surface, which also looks for the rival changes.
    std::vector<Control> plan(QWidget& root, bool listing = false, bool disabledToo = false)
    {
        std::vector<Control> controls;
        if (auto* bar = qobject_cast<QMenuBar*>(&root)) {
            for (auto* action : bar->actions())
                if (action->menu())
                    addActions(controls, *action->menu(), action->text().remove('&').toStdString(),
                               0);
            return controls;
        }
        controls = controlsOf(root, listing, disabledToo);
        // The sidebar's page rows are walked as pages.
        std::erase_if(controls, [](const Control& control) {
            return control.held && classOf(*control.held) == "SidebarRow";
        });
        return controls;
    }

    // The control again on `root`: itself while it lives and shows, else the one at its place
    // with its label's words; else, unless only the control itself will do, the first of its
    // class and words (for a row of a list, the first row not yet set off). `m_matched` keeps
    // the place and words of what was found.
    QObject* refind(const Control& control, QWidget& root)
    {
        m_matched = control.identity;
        if (control.held) {
            if (auto* widget = qobject_cast<QWidget*>(control.held.data())) {
                if (widget->isVisibleTo(root.window()) && widget->isEnabled() &&
                    (widget == &root || root.isAncestorOf(widget)))
                    return widget;
            } else if (auto* action = qobject_cast<QAction*>(control.held.data())) {
                if (action->isEnabled()) return action;
            }
        }
        const auto now = plan(root);
        for (const auto& other : now)
            if (other.identity == control.identity && other.held) {
                m_matched = other.identity;
                return other.held.data();
            }
        if (m_exact) return nullptr;
        for (const auto& other : now) {
            if (other.likeness != control.likeness || !other.held) continue;
            if (control.likenessShared && m_acted.contains(other.identity)) continue;
            m_matched = other.identity;
            return other.held.data();
        }
        return nullptr;
    }

    // Why a control was not there to act on at its turn: shown but disabled then (a true reason
    // to skip it), or else what became of it, said with its drop.
    struct Fate {
        std::optional<std::string> skip;
        std::string said;
    };
    Fate fateOf(const Control& control, QWidget* root)
    {
        if (root == nullptr) {
            std::string said = "its surface did not show again";
            const auto& model = *m_walked.model;
            said += "; the window on " + model.lastProductID().value_or("no product") + " in " +
                    (model.store() == Store::appStore ? "the App Store" : "Google Play") +
                    ", page kind " +
                    (model.page() ? std::to_string(model.page()->value.index()) : "none");
            if (model.page())
                if (auto* today = std::get_if<Page::Today>(&model.page()->value))
                    said += " of " + today->productID;
            for (auto* over : m_walked.opened())
                said += "; over the window: " + classOf(*over) + " \"" +
                        over->windowTitle().toStdString() + "\"";
            return {std::nullopt, said};
        }
        // A row of a list whose rows left were set off already: the list was sampled.
        if (control.likenessShared &&
            std::any_of(m_acted.begin(), m_acted.end(), [&](const std::string& acted) {
                return acted.ends_with(" " + control.likeness);
            }))
            return {"a row of a list whose other rows were set off", ""};
        for (const auto& other : plan(*root, false, true)) {
            auto* widget = qobject_cast<QWidget*>(other.held.data());
            if (widget == nullptr || widget->isEnabled()) continue;
            if (other.identity == control.identity || other.likeness == control.likeness ||
                widget == control.held.data())
                return {"disabled at its turn", ""};
        }
        std::string said;
        if (!control.held) {
            said = "deleted since listed";
        } else if (auto* widget = qobject_cast<QWidget*>(control.held.data())) {
            said = !widget->isVisibleTo(widget->window())          ? "hidden at its turn"
                   : widget != root && !root->isAncestorOf(widget) ? "off its surface"
                                                                   : "stands, not matched";
        }
        // What of its class stands now, to tell a changed label or place from a gone control.
        const auto cut = control.likeness.find(" \"");
        const std::string kind = control.likeness.substr(0, cut);
        int shown = 0;
        for (const auto& other : plan(*root)) {
            if (other.likeness.substr(0, other.likeness.find(" \"")) != kind) continue;
            if (++shown <= 40) said += "; now " + other.description;
        }
        if (shown == 0) said += "; none of its class stands";
        return {std::nullopt, said};
    }

    // Puts the surface back in the modes it was listed in: a choice made earlier (a layout, a
    // filter) may hide the controls of the others, and it persists when the page comes back.
    void restoreModes(const std::vector<Control>& controls, QWidget& root)
    {
        for (const auto& control : controls) {
            if (!control.checkedAtFirst) continue;
            auto* button = qobject_cast<QAbstractButton*>(refind(control, root));
            if (button == nullptr || button->isChecked()) continue;
            button->click();
            m_walked.settle();
        }
    }

    // Folds back what an earlier click unfolded ("Show Less", "Hide the Details"): a list shown
    // whole has no "Show N More" left, an open card no "Show the Details", and the unfolding
    // outlives the page coming back.
    bool foldBack(QWidget& root)
    {
        const std::array<QString, 2> folds{toQString(Strings::Lists::showLess()),
                                           toQString(Strings::ToDo::hideDetail())};
        // One fold may rebuild the page, and the others' buttons with it: each round folds one
        // and looks again.
        bool any = false;
        for (int round = 0; round < 8; ++round) {
            QAbstractButton* fold = nullptr;
            for (const auto& other : plan(root)) {
                auto* button = qobject_cast<QAbstractButton*>(other.held.data());
                if (button != nullptr &&
                    std::find(folds.begin(), folds.end(), labelOf(*button)) != folds.end()) {
                    fold = button;
                    break;
                }
            }
            if (fold == nullptr) break;
            fold->click();
            m_walked.settle();
            any = true;
        }
        return any;
    }

    // The control on the surface as it stands, else back in its first modes, else folded back,
    // else on the surface brought back, in its first modes too.
    QObject* locate(const Surface& surface, const std::vector<Control>& controls,
                    const Control& control, QWidget*& root)
    {
        root = surface.find();
        if (root != nullptr)
            if (QObject* found = refind(control, *root)) return found;
        if (root != nullptr) {
            restoreModes(controls, *root);
            root = surface.find();
            if (root != nullptr)
                if (QObject* found = refind(control, *root)) return found;
        }
        if (root != nullptr && foldBack(*root)) {
            root = surface.find();
            if (root != nullptr)
                if (QObject* found = refind(control, *root)) return found;
        }
        root = surface.reach();
        if (root == nullptr) return nullptr;
        if (QObject* found = refind(control, *root)) return found;
        // A surface brought back may fill in its controls as its reads land.
        QObject* filledIn = nullptr;
        m_walked.settleUntil(
            [&] {
                root = surface.find();
                filledIn = root ? refind(control, *root) : nullptr;
                return filledIn != nullptr;
            },
            2);
        if (filledIn != nullptr) return filledIn;
        if (root == nullptr) return nullptr;
        restoreModes(controls, *root);
        root = surface.find();
        if (root == nullptr) return nullptr;
        if (QObject* found = refind(control, *root)) return found;
        if (foldBack(*root)) {
            root = surface.find();
            if (root == nullptr) return nullptr;
            if (QObject* found = refind(control, *root)) return found;
        }
        // Work an earlier action set going may stand in its place for a while ("Stop" where
        // "Follow All" stands once the follow has ended): while a "Stop" shows, the walk waits
        // as a user would.
        for (int wait = 0; wait < 6 && root != nullptr && showsStop(*root); ++wait) {
            for (int round = 0; round < 4; ++round)
                m_walked.settle();
            root = surface.find();
            if (root == nullptr) break;
            if (QObject* found = refind(control, *root)) return found;
        }
        if (root == nullptr) return nullptr;
        // Shown by another control's action: that one is set off again first.
        if (!control.revealedBy) return nullptr;
        const Control revealer = controls[*control.revealedBy];
        QObject* shows = locate(surface, controls, revealer, root);
        if (shows == nullptr) {
            if (root != nullptr && !standsLike(revealer, *root))
                m_gone = "shown by a control an earlier action took away";
            return nullptr;
        }
        act(revealer, *shows);
        m_walked.settle();
        root = surface.find();
        QObject* found = root ? refind(control, *root) : nullptr;
        if (found == nullptr)
            m_gone = "shown once by a control's action, not when it was set off again";
        return found;
    }

    void plantIfNamed(const std::string& step, QObject& target)
    {
        if (!plantedBehind(step) || target.property("walkPlant").toBool()) return;
        target.setProperty("walkPlant", true);
        if (plantedOnFocusIn()) {
            if (target.isWidgetType()) target.installEventFilter(new FreesTwiceOnFocusIn(&target));
        } else if (auto* button = qobject_cast<QAbstractButton*>(&target))
            QObject::connect(button, &QAbstractButton::clicked, button, [] { freeTwice(); });
        else if (auto* action = qobject_cast<QAction*>(&target))
            QObject::connect(action, &QAction::triggered, action, [] { freeTwice(); });
        else if (auto* field = qobject_cast<QLineEdit*>(&target))
            QObject::connect(field, &QLineEdit::textEdited, field, [] { freeTwice(); });
        else if (auto* tabs = qobject_cast<QTabBar*>(&target))
            QObject::connect(tabs, &QTabBar::currentChanged, tabs, [] { freeTwice(); });
        else if (auto* list = qobject_cast<QComboBox*>(&target))
            QObject::connect(list, &QComboBox::activated, list, [] { freeTwice(); });
    }

    // A key on the control itself, while it lives: once a press rebuilt the control, the focus
    // lands on some other control, and a key sent there would set that one off unplanned.
    static void key(Qt::Key which, const QPointer<QWidget>& control)
    {
        if (control) QTest::keyClick(control.data(), which);
    }

    // Where a tab's or an item's label now stands among the others (an earlier action may
    // have added some before it), else where it stood when listed.
    template <typename TextAt>
    static int indexOf(const Control& control, int count, const TextAt& textAt)
    {
        const std::string wanted = withoutFigures(control.label);
        for (int index = 0; index < count; ++index)
            if (withoutFigures(textAt(index).simplified()) == wanted) return index;
        return std::min(control.index, count - 1);
    }

    // Sets the control off once, as a click or typing does.
    void act(const Control& control, QObject& target)
    {
        switch (control.kind) {
        case Kind::button:
            static_cast<QAbstractButton&>(target).click();
            break;
        case Kind::tab: {
            auto& tabs = static_cast<QTabBar&>(target);
            tabs.setCurrentIndex(
                indexOf(control, tabs.count(), [&](int index) { return tabs.tabText(index); }));
            break;
        }
        case Kind::item: {
            auto& list = static_cast<QComboBox&>(target);
            const int index =
                indexOf(control, list.count(), [&](int at) { return list.itemText(at); });
            list.setCurrentIndex(index);
            Q_EMIT list.activated(index);
            break;
        }
        case Kind::action:
            static_cast<QAction&>(target).trigger();
            break;
        case Kind::field: {
            // A short text, or figures to the end of the code boxes, one key at a time as they
            // are typed, then Return and Space in the field.
            auto& field = static_cast<QWidget&>(target);
            m_walked.activate(field);
            field.setFocus(Qt::TabFocusReason);
            const bool code = control.description.find("CodeBoxes") != std::string::npos;
            const QString typed =
                code ? QStringLiteral("424242") : QStringLiteral("walk@example.com");
            const QPointer<QWidget> held(&field);
            for (const QChar letter : typed) {
                if (!held) break;
                QTest::keyClick(held.data(), letter.toLatin1());
            }
            key(Qt::Key_Return, held);
            key(Qt::Key_Space, held);
            // Then emptied again, as a user clears a search: a filter left typed would hide the
            // controls the walk has still to take.
            if (held && held->hasFocus() && !code) {
                QTest::keyClick(held.data(), Qt::Key_A, Qt::ControlModifier);
                if (held) QTest::keyClick(held.data(), Qt::Key_Backspace);
            }
            break;
        }
        }
    }

    // Sets a button off twice in quick succession, as a double click or two presses of Space do:
    // 100 ms apart on the animations' clock, the first one's animations still running. Then
    // Return on whatever has the focus.
    void actTwice(QAbstractButton& button)
    {
        const QPointer<QAbstractButton> held(&button);
        if (button.focusPolicy() & Qt::TabFocus) {
            m_walked.activate(button);
            button.setFocus(Qt::TabFocusReason);
            QTest::keyClick(&button, Qt::Key_Space);
            m_walked.animations.advance(100);
            key(Qt::Key_Space, held.data());
            key(Qt::Key_Return, held.data());
        } else {
            button.click();
            m_walked.animations.advance(100);
            if (held) held->click();
        }
    }

    // Tabs through the focus chain of the surface's window, pressing nothing else, until the
    // focus comes back to a widget it had, so that each field gets its focus-in as a user's Tab
    // gives it. A widget may keep the focus for a few Tabs, moving among parts of its own; one
    // the Tabs never lead out of while another widget could take the focus fails the walk,
    // naming the step. A text box that keeps Tab as typing is stepped past, to the next widget of
    // the chain, as a user clicks out of it.
    void tabThrough(QWidget& root, const std::string& step)
    {
        noteStep(step);
        if (!m_walked.activate(root)) {
            ADD_FAILURE() << step << ": its window did not become active";
            return;
        }
        QWidget* const window = root.window();
        QWidget* start = root.focusWidget() ? root.focusWidget() : &root;
        start->setFocus(Qt::TabFocusReason);
        QPointer<QWidget> at = QApplication::focusWidget();
        if (at == nullptr) {
            ADD_FAILURE() << step << ": no widget took the focus";
            return;
        }
        const FocusNotes notes(step);
        std::set<const QWidget*> had{at.data()};
        int kept = 0;
        for (int moves = 0; moves < kMostTabs;) {
            const QPointer<QWidget> from = at;
            if (keepsTab(*from)) {
                QWidget* next = nextTabStop(*from);
                if (next == nullptr) break;
                next->setFocus(Qt::TabFocusReason);
            } else {
                QTest::keyClick(from.data(), Qt::Key_Tab);
            }
            at = QApplication::focusWidget();
            // A Tab that opened something, or rebuilt the surface, ends the round.
            if (at == nullptr || at->window() != window || from == nullptr) break;
            if (at == from) {
                if (nextTabStop(*from) == nullptr) break;
                if (++kept < kMostTabsInOne) continue;
                ADD_FAILURE() << step << ": " << kept << " Tabs from " << describe(*from)
                              << " left the focus where it was";
                break;
            }
            kept = 0;
            ++moves;
            if (!had.insert(at.data()).second) break;
        }
    }

    // Notes each focus-in during a Tab through as the step, before the widget itself has it: a
    // fault there names the field it reached.
    class FocusNotes final : public QObject {
    public:
        explicit FocusNotes(std::string step) : m_step(std::move(step))
        {
            QCoreApplication::instance()->installEventFilter(this);
        }
        ~FocusNotes() override
        {
            QCoreApplication::instance()->removeEventFilter(this);
            noteStep(m_step);
        }

        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::FocusIn && watched->isWidgetType())
                noteStep(m_step + " · the focus to " + describe(static_cast<QWidget&>(*watched)));
            return QObject::eventFilter(watched, event);
        }

    private:
        std::string m_step;
    };

    static bool keepsTab(const QWidget& widget)
    {
        if (const auto* text = qobject_cast<const QTextEdit*>(&widget))
            return !text->tabChangesFocus() && !text->isReadOnly();
        if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&widget))
            return !plain->tabChangesFocus() && !plain->isReadOnly();
        return false;
    }

    // The next widget after `from` in its window's focus chain that a Tab could give the focus
    // to; none when there is no other.
    static QWidget* nextTabStop(QWidget& from)
    {
        QWidget* const window = from.window();
        for (QWidget* next = from.nextInFocusChain(); next != nullptr && next != &from;
             next = next->nextInFocusChain()) {
            if (next->window() != window || from.isAncestorOf(next)) continue;
            if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() &&
                next->isVisibleTo(window))
                return next;
        }
        return nullptr;
    }

    // Whatever the last action opened over the window, as a surface of its own.
    std::optional<Surface> openedBy(const Surface& from, const Control& control,
                                    const std::vector<QWidget*>& before)
    {
        for (auto* over : m_walked.opened()) {
            if (std::find(before.begin(), before.end(), over) != before.end()) continue;
            const std::string name =
                classOf(*over) + (over->windowTitle().isEmpty()
                                      ? std::string()
                                      : " \"" + over->windowTitle().toStdString() + "\"");
            const QPointer<QWidget> held(over);
            const std::string className = classOf(*over);
            auto find = [this, className]() -> QWidget* {
                for (auto* shown : m_walked.opened())
                    if (classOf(*shown) == className) return shown;
                return nullptr;
            };
            // A page rebuilt under its sheet takes the sheet with it (a refresh that work under
            // way set going), and one rebuilt while its control's read was out drops what it
            // read: the sheet is opened again, a few times, before it is taken as not coming.
            auto reach = [this, from, control, find]() -> QWidget* {
                for (int attempt = 0; attempt < kMostOpenings; ++attempt) {
                    QWidget* root = from.find();
                    QObject* opener = root ? refind(control, *root) : nullptr;
                    if (opener == nullptr) {
                        root = from.reach();
                        opener = root ? refind(control, *root) : nullptr;
                    }
                    if (opener == nullptr) {
                        if (root != nullptr && !standsLike(control, *root))
                            m_gone = "opened by a control an earlier action took away";
                        return nullptr;
                    }
                    act(control, *opener);
                    if (m_walked.settleUntil([&] { return find() != nullptr; })) return find();
                }
                return nullptr;
            };
            return Surface{from.name + " › " + name, find, reach, from.depth + 1};
        }
        return std::nullopt;
    }

    // A control not there at its turn: skipped if that has a true reason, else dropped, saying
    // what became of it.
    void drop(const std::string& step, const Control& control, QWidget* root,
              const std::optional<std::string>& completedBy = std::nullopt)
    {
        if (m_gone) {
            ++tally.skipped[*m_gone];
            return;
        }
        if (completedBy && root != nullptr) {
            ++tally.skipped[*completedBy];
            return;
        }
        const auto fate = fateOf(control, root);
        if (fate.skip)
            ++tally.skipped[*fate.skip];
        else
            tally.dropped.push_back(step + " (" + fate.said + ")");
    }

    void walkSurface(const Surface& surface)
    {
        m_gone.reset();
        QWidget* root = surface.find();
        if (root == nullptr) root = surface.reach();
        if (root == nullptr) {
            if (m_gone)
                ++tally.skipped[*m_gone];
            else
                tally.dropped.push_back(surface.name + " · the surface did not show again");
            return;
        }
        // A surface may fill in parts as their reads land (the settings' alerts): it is listed
        // once it stops growing, and its controls stop coming on (a sheet's work under way at
        // its opening holds some disabled until it ends).
        for (int round = 0; round < 4; ++round) {
            const auto count = root->findChildren<QWidget*>().size();
            const auto enabled = plan(*root).size();
            m_walked.settle();
            root = surface.find();
            if (root == nullptr) root = surface.reach();
            if (root == nullptr ||
                (root->findChildren<QWidget*>().size() == count && plan(*root).size() == enabled))
                break;
        }
        if (root == nullptr) {
            tally.dropped.push_back(surface.name + " · the surface did not show again");
            return;
        }
        auto controls = plan(*root, true);
        // A fault behind a focus-in is there from the start: the Tab through the surface comes
        // before any control's turn.
        if (plantedOnFocusIn())
            for (const auto& control : controls)
                if (control.held)
                    plantIfNamed(surface.name + " · " + control.description, *control.held);
        putLast(controls, 0);
        std::set<std::string> known;
        for (const auto& control : controls) {
            known.insert(control.identity);
            known.insert(control.likeness);
        }
        bool tabbed = false;
        // Once a control completed the others at once, what it completed is gone for good.
        std::optional<std::string> completedBy;
        for (std::size_t at = 0; at < controls.size(); ++at) {
            // A copy: the controls an action shows are added to the list as it is walked.
            const Control control = controls[at];
            const std::string step = surface.name + " · " + control.description;
            ++tally.planned;
            if (control.skipped) {
                ++tally.skipped[*control.skipped];
                continue;
            }
            noteStep(step);
            m_gone.reset();
            QObject* target = locate(surface, controls, control, root);
            if (target == nullptr) {
                drop(step, control, root, completedBy);
                continue;
            }
            if (!tabbed) {
                tabbed = true;
                tabThrough(*root, surface.name + " · Tab through it");
                m_walked.settle();
                noteStep(step);
                target = locate(surface, controls, control, root);
                if (target == nullptr) {
                    drop(step, control, root, completedBy);
                    continue;
                }
            }
            plantIfNamed(step, *target);
            if (control.rivalChange) ++tally.rivalChanges;
            // Twice in quick succession first, while the control is as listed (a card's
            // "Not Now" is gone after one click), then once, to walk what it opens.
            if (auto* button = qobject_cast<QAbstractButton*>(target); button && control.twice) {
                noteStep(step + " · twice in quick succession");
                const auto before = m_walked.opened();
                actTwice(*button);
                m_walked.settle();
                ASSERT_TRUE(m_walked.window->isVisible()) << step;
                m_walked.closeNew(before);
                m_acted.insert(m_matched);
                if (completesAll(control.label))
                    completedBy = "completed at once by \"" + control.label.toStdString() + "\"";
                noteStep(step);
                // The control itself, not a look-alike: a row's "Freeze" is "Frozen" now, and
                // the next row's "Freeze" is that row's to press.
                m_exact = true;
                target = locate(surface, controls, control, root);
                m_exact = false;
                if (target == nullptr) {
                    ++tally.done;
                    ++tally.onlyTwice;
                    tally.doneSteps.push_back(step);
                    continue;
                }
                plantIfNamed(step, *target);
            }
            const auto before = m_walked.opened();
            m_acted.insert(m_matched);
            if (completesAll(control.label))
                completedBy = "completed at once by \"" + control.label.toStdString() + "\"";
            act(control, *target);
            m_walked.settle();
            ++tally.done;
            tally.doneSteps.push_back(step);
            ASSERT_TRUE(m_walked.window->isVisible()) << step;
            auto inner = openedBy(surface, control, before);
            if (!inner) {
                reveal(surface, controls, at, known);
            } else if (surface.depth < 2 && m_walkedSurfaces.insert(inner->name).second) {
                walkSurface(*inner);
            }
        }
    }

    // The controls the action of `controls[at]` showed on the surface (a card's details, a
    // form's next step), walked after the others, before what puts a card away.
    void reveal(const Surface& surface, std::vector<Control>& controls, std::size_t at,
                std::set<std::string>& known)
    {
        QWidget* root = surface.find();
        if (root == nullptr) return;
        bool any = false;
        for (auto& shown : plan(*root)) {
            if (shown.skipped || known.contains(shown.identity) || known.contains(shown.likeness))
                continue;
            known.insert(shown.identity);
            known.insert(shown.likeness);
            if (controls.size() >= kMostControls) continue;
            shown.revealedBy = at;
            controls.push_back(std::move(shown));
            any = true;
        }
        if (any) putLast(controls, at + 1);
    }

    // Orders the controls from `from` on: a choice among the surface's modes once what its first
    // mode shows is walked (that may hold what another mode lets go: a draft parked on its
    // language is gone once another language is chosen), and what puts a card or a sheet away
    // last, once what it holds is walked. Of look-alike cards (the week's better keywords), the
    // first card's put-away stays at its place: pressed before the others' "Track" has completed
    // every card, it leaves them a card each to act on.
    static void putLast(std::vector<Control>& controls, std::size_t from)
    {
        std::set<std::string> awayBefore;
        for (std::size_t at = 0; at < from && at < controls.size(); ++at)
            if (putsAway(controls[at].label)) awayBefore.insert(controls[at].likeness);
        std::vector<std::pair<int, Control>> ranked;
        for (std::size_t at = from; at < controls.size(); ++at) {
            Control& control = controls[at];
            int rank = control.modeChoice ? 1 : 0;
            if (putsAway(control.label))
                rank = control.likenessShared && awayBefore.insert(control.likeness).second ? 0 : 2;
            ranked.emplace_back(rank, std::move(control));
        }
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t at = from; at < controls.size(); ++at)
            controls[at] = std::move(ranked[at - from].second);
    }

    // What completes the other controls of its surface at once: set off at its place, so that
    // it has something to complete, and what it completed is skipped as gone for a reason.
    static bool completesAll(const QString& label)
    {
        return label == toQString(Strings::LocalWords::useAllSuggested());
    }

    WalkedWindow& m_walked;
    std::string m_pass;
    bool m_chrome;
    std::set<std::string> m_walkedSurfaces;
    const std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
    std::set<std::string> m_acted; // the places and words of what was set off
    std::string m_matched;
    bool m_exact = false;
    // Why the control being looked for cannot come back, when what showed it is gone.
    std::optional<std::string> m_gone;
};

// A modal loop a control starts (a message box, a file chooser) would hold the walk there: this
// closes it from inside that loop, and only there, so that sheets stand while the walk is in them.
class ModalCloser {
public:
    ModalCloser()
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (QThread::currentThread()->loopLevel() == 0) return;
            if (auto* popup = QApplication::activePopupWidget()) popup->close();
            if (auto* modal = QApplication::activeModalWidget())
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

std::optional<std::string> productNamed(const AppModel& model, std::string_view name,
                                        std::optional<bool> mine = std::nullopt)
{
    for (const auto& product : model.products())
        if (product.name.find(name) != std::string::npos && (!mine || product.isMine == *mine))
            return product.id;
    return std::nullopt;
}

// A user's walk through the window over a data folder with history, for one product in one
// store: on each page of the sidebar, every control a user can act on is clicked, typed into and
// pressed twice, whatever it opened is walked and closed, and the walk goes back to the page; with
// `chrome`, the toolbar, the sidebar and the menus are walked on the first page (they are the same
// for every product, so one walk takes them). It prints each planned control it dropped without
// a reason; a fault that ends the process names the step it died at.
// A control the walk must have set off: on the surface `surface` (the page's title, then what
// it opened), the one whose class and label hold `words`; words with a "#" are matched with the
// figures of the label taken out ("Show # More"), others as they stand ("4 to 10: ").
struct MustSetOff {
    std::string surface;
    std::string words;
};

void expectSetOff(const Tally& tally, const std::string& pass, const std::vector<MustSetOff>& all)
{
    for (const auto& must : all) {
        const bool figuresOut = must.words.find('#') != std::string::npos;
        const std::string on = pass + " · " + must.surface + " · ";
        const bool done =
            std::any_of(tally.doneSteps.begin(), tally.doneSteps.end(), [&](const auto& step) {
                if (step.rfind(on, 0) != 0) return false;
                const std::string said = step.substr(on.size());
                return figuresOut ? withoutFigures(QString::fromStdString(said)).find(must.words) !=
                                        std::string::npos
                                  : said.find(must.words) != std::string::npos;
            });
        EXPECT_TRUE(done) << "never set off: " << on << must.words;
    }
}

void walkOne(UILanguage language, const std::string& pass,
             const std::function<std::optional<std::string>(AppModel&)>& product, Store store,
             bool rivalChangesShown, bool chrome = false, const std::vector<MustSetOff>& must = {})
{
    reportStepOnDeath();
    WalkedWindow walked(language);
    ASSERT_FALSE(walked.model->products().empty());
    const auto id = product(*walked.model);
    ASSERT_TRUE(id.has_value()) << pass;
    ModalCloser closer;
    Walk walk(walked, pass, chrome);
    walk.walkProduct(*id, store);
    noteStep(pass + " · the walk's end");
    walk.tally.print(pass);
    EXPECT_TRUE(walk.tally.dropped.empty())
        << walk.tally.dropped.size() << " planned controls dropped with no reason";
    EXPECT_GT(walk.tally.done, 0);
    // A walk of every page sets off each of the controls it must.
    if (fromEnvironment("TALLISK_WALK_PAGES").empty()) expectSetOff(walk.tally, pass, must);
    // The walk reached the competitors' recent changes, whose click once ended the program.
    if (rivalChangesShown) {
        EXPECT_GT(walk.tally.rivalChanges, 0) << "no rival change was clicked";
    }

    // The end: a quit from the menu, inside a running event loop, as the user quits.
    noteStep(pass + " · File › Quit");
    walked.closeOpened();
    QTimer::singleShot(0, walked.window.get(), [&] { walked.window->quitAction().trigger(); });
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(3); });
    stuck.start(30'000);
    EXPECT_EQ(QApplication::exec(), 0) << "the quit did not end the event loop";
}

TEST(WindowWalk, pocketBudgetInTheAppStore)
{
    // The controls an outside walk found left out once, and the window's chrome.
    const std::vector<MustSetOff> must{
        {"Overview", "SegmentButton \"Top 3: "},
        {"Overview", "SegmentButton \"4 to 10: "},
        {"Overview", "SegmentButton \"11 to 50: "},
        {"Overview", "SegmentButton \"51 to 250: "},
        {"Overview", "SegmentButton \"Not ranked: "},
        {"Overview", "\"Show All 25\""},
        {"Overview", "\"Show All 89\""},
        {"Overview", "FollowButton \"Follow\""},
        {"Keywords", "PlainHandButton \"Keyword\""},
        {"Keywords", "PlainHandButton \"Country\""},
        {"Keywords", "PlainHandButton \"Position\""},
        {"Keywords", "PlainHandButton \"7 Days\""},
        {"Keywords", "PlainHandButton \"Best\""},
        {"Keywords", "PlainHandButton \"Popularity\""},
        {"Keywords", "PlainHandButton \"Difficulty\""},
        {"Keywords", "ChoiceChip \"All\""},
        {"Keywords", "ChoiceChip \"Core\""},
        {"Keywords", "ChoiceChip \"Later\""},
        {"Keywords", "\"Not Ranked · #\""},
        {"Reviews", "\"Show # More\""},
        {"To Do", "\"Show the Details\""},
        {"To Do", "\"Not Now\""},
        {"To Do", "\"Find the Local Words\""},
        // The week's better keywords, and the sheet's suggestions used at once.
        {"To Do", "InkButton \"Track\""},
        {"To Do", "OutlineButton \"Not Now\""},
        {"To Do › LocalWordsSheet \"Local Words\"", "\"Use All Suggested\""},
        {"Competitors", "\"Show # More\""},
        {"Competitors", "\"Follow All #\""},
        {"Competitors", "\"Show All #\""},
        {"Competitors", "HistoryChip \""},
        {"Apps", "\"Also on the Mac\""},
        {"Overview · QToolBar", "\"Export\" › Copy Table"},
        {"Overview · QToolBar", "QToolButton \"Measure Now\""},
        {"Overview · Sidebar", "AppCard \""},
        {"Overview · Sidebar › QFrame", "SwitcherRow \"Meal Diary\""},
        {"Overview · Sidebar › QFrame", "SwitcherRow \"Plan an App\""},
        {"Overview · Sidebar", "Segment \"Dark\""},
        {"Overview · QMenuBar", "\"View › Next App\""},
        {"Report a Bug", "the row"},
    };
    walkOne(
        UILanguage::en, "Pocket Budget · App Store",
        [](AppModel& model) { return productNamed(model, "Pocket Budget", true); }, Store::appStore,
        true, true, must);
}

TEST(WindowWalk, aRivalOnGooglePlayOnly)
{
    walkOne(
        UILanguage::en, "Rival Budget · Google Play",
        [](AppModel& model) { return productNamed(model, "Rival Budget"); }, Store::googlePlay,
        false);
}

TEST(WindowWalk, mealDiaryInFrench)
{
    // The to-do cards in French, the local words' before a local word completes it.
    const std::vector<MustSetOff> must{
        {"À faire", "QuietButton \"Pas maintenant\""},
        {"À faire", "InkButton \"Suivre\""},
        {"À faire", "OutlineButton \"Pas maintenant\""},
        {"À faire › LocalWordsSheet \"Mots locaux\"", "\"Utiliser tous les suggérés\""},
    };
    walkOne(
        UILanguage::fr, "Meal Diary · App Store · français",
        [](AppModel& model) { return productNamed(model, "Meal Diary", true); }, Store::appStore,
        false, false, must);
}

TEST(WindowWalk, aLaunchPlanNotOutYet)
{
    walkOne(
        UILanguage::en, "Puddle (a launch plan) · App Store",
        [](AppModel& model) -> std::optional<std::string> {
            const auto outcome =
                QCoro::waitFor(model.createPlan(AppPlanRequest{"Puddle",
                                                               "Keeps a diary of the weather.",
                                                               Store::appStore,
                                                               {"us", "fr"},
                                                               {"weather diary", "rain log"}}));
            if (!outcome.succeeded) return std::nullopt;
            return model.lastProductID();
        },
        Store::appStore, false);
}

} // namespace
} // namespace tallisk
