// The snapshot variant of the performance run: the page is on screen; the run may act on a copy
// of the data, then pictures the window (or the sheet over it) and describes what it saw.
#include "Perf/PerfRun.h"

#include "AppModel/AppModel.h"
#include "Pages/Proposer/ProposerModel.h"
#include "Perf/PerfFigures.h"
#include "Proposals/Proposal.h"
#include "ReadModels/MeasuredCompetitors.h"
#include "Records/AstroImportPlan.h"
#include "Records/ListingSlot.h"
#include "Snapshot/ScreenshotMode.h"
#include "Snapshot/Snapshot.h"
#include "Storage/DataPaths.h"
#include "Strings/Language.h"
#include "Work/ModelClock.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <algorithm>

namespace tallisk {

namespace {

constexpr std::string_view kSeparator = " \u00B7 ";
// Seconds between the start of a follow and the picture taken during it, when
// TALLISK_SNAPSHOT_DELAY gives no number.
constexpr double kDefaultActionDelay = 1.5;

std::string joined(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += separator;
        text += parts[i];
    }
    return text;
}

// Puts the proposal on one line, its fields in the order `slots` gives for the proposal's own
// store.
std::string proposalLine(const std::optional<Proposal>& proposal)
{
    if (!proposal) return "proposition : aucune" + std::string(kSeparator);
    std::vector<std::string> fields;
    for (const ListingSlot slot : slots(proposal->store)) {
        // The keyword field is long and says little in a report.
        const std::string text =
            slot == ListingSlot::keywords ? "\u2026" : std::string(proposal->text[slot]);
        fields.push_back(std::string(rawValue(slot)) + ": " + text);
    }
    return "proposition : " + proposal->model + std::string(kSeparator) + joined(fields, " | ");
}

// Escapes quotes and backslashes, so a name holding either stays readable inside a list: Say "Hi"
// becomes "Say \"Hi\"".
std::string quoted(const std::string& name)
{
    std::string text = "\"";
    for (const char c : name) {
        if (c == '"' || c == '\\') text += '\\';
        text += c;
    }
    return text + "\"";
}

// Twelve searches for apps A and B give: 12 recherches · ["A", "B"]. A plan without apps ends in
// [].
std::string previewText(const AstroImport::Plan& plan)
{
    std::vector<std::string> names;
    for (const auto& app : plan.apps)
        names.push_back(quoted(app.name));
    return std::to_string(plan.searches) + " recherches" + std::string(kSeparator) + "[" +
           joined(names, ", ") + "]";
}

// The open sheet of the window: its first visible dialog.
QWidget* attachedSheet(QWidget& window)
{
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible()) continue;
        const Qt::WindowType type = other->windowType();
        // The parent is resolved to its top-level window, so a dialog opened from a widget deep
        // inside the page counts too.
        if ((type == Qt::Dialog || type == Qt::Sheet) && other->parentWidget() != nullptr &&
            other->parentWidget()->window() == &window) {
            return other;
        }
    }
    return nullptr;
}

// The interface languages the program has texts in, in the user's order of preference; English,
// the language the program is written in, when the user names neither.
std::vector<std::string> preferredLocalizations()
{
    std::vector<std::string> out;
    for (const QString& each : QLocale::system().uiLanguages()) {
        // Keeps the language and drops script and region, after either separator: "fr-CA",
        // "en_US", "fr" give fr, en, the repeated one being left out.
        const std::string code = each.section(QLatin1Char('-'), 0, 0)
                                     .section(QLatin1Char('_'), 0, 0)
                                     .toLower()
                                     .toStdString();
        if ((code == "en" || code == "fr") &&
            std::find(out.begin(), out.end(), code) == out.end()) {
            out.push_back(code);
        }
    }
    if (out.empty()) out.emplace_back("en");
    return out;
}

// The list and the flag are taken by value, so the coroutine's frame owns them after the caller's
// statement ends. The model is held by reference and must outlive the follow.
QCoro::Task<> followThenMark(AppModel& model, std::vector<FoundCompetitor> list, bool top,
                             std::shared_ptr<bool> ended)
{
    co_await model.follow(std::move(list), top);
    *ended = true;
}

QMenuBar* menuBarOf(QWidget& window)
{
    // QMainWindow::menuBar() creates an empty bar when there is none, so a main window always
    // yields one. Any other window is searched through its children and may yield null.
    if (auto* main = qobject_cast<QMainWindow*>(&window)) return main->menuBar();
    return window.findChild<QMenuBar*>();
}

} // namespace

// The order matters: the proposal is noted before anything acts on the data, the scroll and the
// two actions come before the picture that shows their result, and `finish` comes last because it
// writes the lines. Each step is skipped once the window is gone, but the description and the
// report still follow.
QCoro::Task<> PerfRun::snapshotFlow(QWidget& window, std::string page)
{
    QPointer<QWidget> held(&window);
    if (page == "preparer") m_lines.push_back(proposalLine(m_model.proposer().proposal()));
    if (const auto offset = harnessNumber(variable("TALLISK_SNAPSHOT_SCROLL").value_or(""))) {
        if (held) Snapshot::scroll(*held, *offset);
        co_await sleep(1);
    }
    if (held) co_await astroStep(*held);
    if (held) co_await followStep(*held);
    if (held) co_await pictureStep(*held, page);
    describe();
    finish();
}

// Runs only when a file is named and the data is a copy, since the import changes what is stored.
// Reading either returns an outcome, whose message is reported, or leaves a preview in the model,
// which is summed up; with neither, the line says "rien".
QCoro::Task<> PerfRun::astroStep(QWidget& window)
{
    QPointer<QWidget> held(&window);
    const auto file = variable("TALLISK_SNAPSHOT_ASTRO");
    if (!file || !DataPaths::isCopy(m_environment)) co_return;
    std::string path = std::filesystem::absolute(std::filesystem::path(*file)).string();
    const auto outcome = co_await m_model.readAstroExport(std::move(path));
    std::string astro = "rien";
    if (outcome) {
        astro = outcome->message;
    } else if (const auto& preview = m_model.astroPreview()) {
        astro = previewText(preview->plan);
    }
    m_lines.push_back("astro : " + astro);
    co_await sleep(1);
    // Reading alone ends here, with the preview left on screen for the picture; importing needs
    // the explicit action.
    if (variable("TALLISK_SNAPSHOT_ACTION") != "astro-import") co_return;
    // Taken before the import starts, so it shows the window as the reading left it.
    if (held) captureTo(*held, besideReport("during.png"));
    const auto imported = co_await m_model.importAstro();
    m_lines.push_back("import : " + imported.message);
    co_await sleep(1.5);
}

// Needs an action, a copy of the data and loaded competitors; if one is missing, it adds no line.
// It starts the follow, pictures it partway and returns once it has ended, so the later picture
// shows the finished state.
QCoro::Task<> PerfRun::followStep(QWidget& window)
{
    QPointer<QWidget> held(&window);
    const auto action = variable("TALLISK_SNAPSHOT_ACTION");
    const auto competitors = m_model.competitors();
    if (!action || !DataPaths::isCopy(m_environment) || !competitors) co_return;
    // "follow-top" takes the shorter choice from bestToFollow; every other action value takes
    // allToFollow.
    const bool top = *action == "follow-top";
    std::vector<FoundCompetitor> chosen =
        top ? competitors->bestToFollow() : competitors->allToFollow();
    // Names and count are noted before the follow starts, because the list itself is moved into
    // it.
    std::vector<std::string> names;
    for (const FoundCompetitor& each : chosen)
        names.push_back(each.app.name);
    m_lines.push_back("action : " + *action + std::string(kSeparator) +
                      std::to_string(chosen.size()) + " apps" + std::string(kSeparator) +
                      joined(names, ", "));

    const auto started = std::chrono::steady_clock::now();
    // The follow runs as its own task while the run waits, pictures it and waits for its end.
    auto done = std::make_shared<bool>(false);
    // A QCoro task starts running at the call and carries on when its Task object is dropped. The
    // shared flag is therefore the only link back to this coroutine.
    static_cast<void>(followThenMark(m_model, std::move(chosen), top, done));

    const auto delay = harnessNumber(variable("TALLISK_SNAPSHOT_DELAY").value_or(""));
    co_await sleep(delay.value_or(kDefaultActionDelay));
    const auto during = besideReport("during.png");
    if (held && captureTo(*held, during)) {
        // Progress is read after the capture, as done over total, such as "3/12"; with no run left
        // in the model, the follow is already over.
        const auto run = m_model.followRun();
        m_lines.push_back("image pendant : " + during.filename().string() +
                          std::string(kSeparator) +
                          (run ? std::to_string(run->done) + "/" + std::to_string(run->total)
                               : std::string("fini")));
    }
    std::function<bool()> ended = [done] { return *done; };
    // Sleeping between tests hands control back to the event loop, which the follow needs to make
    // progress.
    while (!ended())
        co_await m_clock->sleep(std::chrono::milliseconds(50));
    // Includes the delay and the picture: with the default 1.5 seconds, a follow that ends after
    // 0.4 is still reported as at least 1.5. The polling can add about 50 milliseconds.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto& notice = m_model.notice();
    m_lines.push_back("action finie en " + PerfFigures::fixed(seconds, 3) + " seconds" +
                      std::string(kSeparator) + "avis : " + notice.value_or("aucun"));
    co_await sleep(1.5);
}

// Pictures the window, unless a sheet is open on one of two pages. For "leursmots" the sheet is
// drawn from its layers; for "motslocaux" the sheet becomes the target and layers are the
// fallback. `layered` stays null when layers were not used or failed, and the ordinary capture of
// `target` then follows.
QCoro::Task<> PerfRun::pictureStep(QWidget& window, const std::string& page)
{
    QPointer<QWidget> target(&window);
    QImage layered;
    QWidget* sheet = attachedSheet(window);
    if (page == "leursmots" && sheet != nullptr) {
        try {
            layered = Snapshot::layers(*sheet);
        } catch (const Snapshot::Failure&) {
        }
    } else if (page == "motslocaux" && sheet != nullptr) {
        // The sheet can close during the second of waiting; the target then remains the window.
        QPointer<QWidget> heldSheet(sheet);
        sheet->raise();
        co_await sleep(1);
        if (heldSheet) {
            target = heldSheet;
            try {
                // A trial whose image is dropped: it only tells whether the sheet can be
                // composited. If it throws, the layers are tried; if it works, `captureTo` takes
                // the picture below.
                static_cast<void>(Snapshot::composited(*heldSheet));
            } catch (const Snapshot::Failure&) {
                try {
                    layered = Snapshot::layers(*heldSheet);
                } catch (const Snapshot::Failure&) {
                }
            }
        }
    }
    const auto picture = besideReport("png");
    if (!layered.isNull()) {
        layered.save(QString::fromStdString(picture.string()), "PNG");
        m_lines.push_back("image : " + picture.filename().string() + " (calques)");
        // Clears the state behind both sheets in the model, then leaves a second for the window to
        // follow before the run goes on.
        m_model.setTheirKeywords(std::nullopt);
        m_model.setLocalWords(nullptr);
        co_await sleep(1);
        co_return;
    }
    if (target && captureTo(*target, picture)) {
        m_lines.push_back("image : " + picture.filename().string());
    } else {
        m_lines.push_back("image impossible");
    }
}

// Adds its three lines in every case: without a window or a menu bar, the two menu lines simply
// have nothing after their label.
void PerfRun::describe()
{
    std::vector<std::string> languages = preferredLocalizations();
    m_lines.push_back(std::string("langue : ") +
                      (Strings::language() == UILanguage::fr ? "fr" : "en") +
                      std::string(kSeparator) + joined(languages, ", "));
    std::vector<std::string> menus;
    std::vector<std::string> appMenu;
    QMenuBar* bar = m_window ? menuBarOf(*m_window) : nullptr;
    if (bar != nullptr) {
        const QList<QAction*> items = bar->actions();
        for (QAction* item : items)
            menus.push_back(item->text().toStdString());
        // The first menu of the bar is taken as the application's own. Entries without text, as
        // separators usually are, are left out of its list.
        if (!items.isEmpty() && items.front()->menu() != nullptr) {
            for (QAction* item : items.front()->menu()->actions()) {
                if (!item->text().isEmpty()) appMenu.push_back(item->text().toStdString());
            }
        }
    }
    m_lines.push_back("menus : " + joined(menus, " | "));
    m_lines.push_back("menu de l'app : " + joined(appMenu, " | "));
}

} // namespace tallisk
