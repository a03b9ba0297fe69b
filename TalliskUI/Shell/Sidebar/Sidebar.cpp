/*
 * Turns the window model into the plain values the sidebar draws, and turns clicks in the sidebar
 * back into calls on the model. Once the constructor has wired both directions, a change signalled
 * by the model or its next steps runs refresh(), which first notes the product on screen and then
 * hands a fresh values() to the content. A removal request lives in the model, and askRemoval()
 * keeps a single question box in step with it. A bug report goes out as a link, through a hook or
 * openWithDesktop(), and its text lands on the clipboard when nothing takes the link.
 */
#include "Sidebar/Sidebar.h"

#include "Pages/NextSteps/NextStepsModel.h"
#include "Platform/Preferences.h"
#include "ReadModels/Today.h"
#include "Records/AppearanceChoice.h"
#include "Strings/Apps.h"
#include "Strings/BugReport.h"
#include "Strings/SideNav.h"
#include "Text/Concatenation.h"
#include "Text/UnicodeText.h"
#include "Theme/QtText.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace tallisk {

namespace {

using Item = SidebarLayout::Item;

// Returns a copy, so the result stays valid when the model later changes its list; no match gives
// nullopt.
std::optional<Product> sidebarProductWithID(const std::vector<Product>& products,
                                            std::string_view id)
{
    const auto found = std::find_if(products.begin(), products.end(),
                                    [&](const Product& product) { return product.id == id; });
    if (found == products.end()) return std::nullopt;
    return *found;
}

} // namespace

// Returns at once; `done` hears the outcome later, and at most once. The process has no parent and
// deletes itself after reporting, so the caller owns nothing.
void openWithDesktop(const std::string& url, std::function<void(bool opened)> done)
{
    auto* process = new QProcess;
    // Both connections below hold their own copy of `finish`, so the flag is shared between the
    // copies; whichever signal comes first wins and the other does nothing.
    auto finished = std::make_shared<bool>(false);
    const auto finish = [process, done, finished](bool opened) {
        if (std::exchange(*finished, true)) return;
        process->deleteLater();
        done(opened);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, finish](int code, QProcess::ExitStatus status) {
                         finish(status == QProcess::NormalExit && code == 0);
                     });
    // A program that cannot be started never emits finished(), so that failure is reported here.
    // Other errors are left alone: a crash, for one, still reaches finished() with CrashExit and
    // counts as not opened.
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [finish](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) finish(false);
                     });
    // The link travels as one argument without a shell, so characters such as & or ? in it need no
    // quoting.
    process->start(QStringLiteral("xdg-open"), {QString::fromStdString(url)});
}

// The model and the preferences are held by reference and must outlive the sidebar. Hooks may be
// left empty: copying gets a default here, and the others are tested where they are used.
Sidebar::Sidebar(AppModel& model, Preferences& preferences, Environment environment, Hooks hooks,
                 QWidget* parent)
    : QWidget(parent), m_model(model), m_preferences(preferences),
      m_environment(std::move(environment)), m_computer(BugContext::thisComputer(m_environment)),
      m_hooks(std::move(hooks))
{
    if (!m_hooks.copy)
        m_hooks.copy = [](const std::string& text) {
            QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        };
    SidebarActions actions;
    actions.open = [this](Item item) { open(item); };
    actions.choose = [this](const std::string& id) { selectProduct(id); };
    actions.addApp = [this] { m_model.setPage(Page::apps()); };
    actions.allApps = [this] { m_model.setPage(Page::apps()); };
    actions.planApp = [this] {
        if (m_hooks.planApp) m_hooks.planApp();
    };
    actions.reportBug = [this] { report(); };
    actions.remove = [this](const std::string& id) { m_model.askToRemove(id); };
    actions.describe = [this](const Product& product) { return describe(product); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_content = new SidebarContent(std::move(actions), m_hooks.icons, this);
    layout->addWidget(m_content);
    m_content->setAppearance(appearanceChoiceFromStored(m_preferences.string(kAppearanceKey)),
                             [this](AppearanceChoice choice) {
                                 m_preferences.setString(kAppearanceKey, rawValue(choice));
                                 if (m_hooks.appearanceChosen) m_hooks.appearanceChosen(choice);
                             });

    connect(&m_model, &AppModel::changed, this, [this](AppModel::Prop prop) {
        if (prop == AppModel::Prop::removalAsked) askRemoval();
        refresh();
    });
    // The to-do count follows the steps answered and the reports installed.
    connect(&m_model.nextSteps(), &NextStepsModel::changed, this, [this] { refresh(); });
    // The first fill is done by hand, since no change has been signalled yet; a removal already
    // asked for in the model gets its question now too.
    refresh();
    askRemoval();
}

// A product of the user's own takes the entry the model already prepared for the switcher. One
// that is not found there falls through and is described like the others, with the icon of its
// first app, or without icon data when it has no apps.
SwitcherList::Entry Sidebar::describe(const Product& product) const
{
    if (product.isMine) {
        for (auto& entry : m_model.switcherMine())
            if (entry.id == product.id) return entry;
    }
    SwitcherList::Entry entry;
    entry.id = product.id;
    entry.name = product.name;
    entry.detail = SwitcherList::whose(product, m_model.owners(), m_model.products());
    const auto shown = m_model.shownProduct();
    entry.current = shown && shown->id == product.id;
    const auto apps = product.apps();
    if (!apps.empty()) {
        entry.iconStore = apps.front().store;
        entry.iconStoreID = apps.front().storeID;
    }
    return entry;
}

std::vector<std::string> Sidebar::recent() const
{
    std::vector<std::string> out;
    const auto lines = m_preferences.string(kRecentKey).value_or("");
    for (const auto line : nonEmptyLines(lines))
        out.emplace_back(line);
    return out;
}

// The keyword count keeps its default when the product has no app in the current store, the app
// has no id or no count is known for it. The card needs a product with at least one app; without
// one it stays empty.
SidebarContent::Values Sidebar::values() const
{
    SidebarContent::Values values;
    const auto shown = m_model.shownProduct();
    const auto app = shown ? shown->app(m_model.store()) : std::nullopt;
    values.layout.notOut = shown && m_model.isNotOut(*shown);
    values.lit = SidebarLayout::item(m_model.page(), m_model.keywordReturn());
    if (app && app->id) {
        const auto found = m_model.appPhraseCounts().find(*app->id);
        if (found != m_model.appPhraseCounts().end()) values.keywordCount = found->second;
    }
    const auto appID = app ? app->id : std::nullopt;
    values.toDoCount = m_hooks.toDoCount ? m_hooks.toDoCount(appID)
                                         : static_cast<int>(m_model.nextSteps().pageCount(appID));
    if (shown && !shown->apps().empty()) {
        const TrackedApp first = shown->apps().front();
        values.card = AppCard::Info{shown->name, SidebarLayout::stage(*shown, values.layout.notOut),
                                    first.store, first.storeID};
    }
    std::vector<Product> others;
    for (const Product& product : m_model.products())
        if (!product.isMine) others.push_back(product);
    values.switcher.mine = m_model.switcherMine();
    for (const Product& product : SwitcherList::recent(recent(), others, shown))
        values.switcher.recent.push_back(describe(product));
    values.switcher.apps = m_model.products();
    // Counts every product that is not the user's own, not just the recent ones listed above.
    values.switcher.othersTotal = int(others.size());
    if (const auto& day = m_model.shownDay(); day && day->stopped())
        values.switcher.stoppedOn = day->day;
    const auto snapshot = m_environment.find("TALLISK_SNAPSHOT_SWITCHER");
    values.opensSwitcher = snapshot != m_environment.end() && snapshot->second == "1";
    return values;
}

void Sidebar::refresh()
{
    // Noting comes first because values() reads the recent list back from the preferences.
    noteShownProduct();
    m_content->setValues(values());
}

// Runs on every refresh, so it stops early when the product is the one noted last or already heads
// the stored list; the preferences are written only when the order changes. Identifiers are stored
// one to a line: "a" and "b" become "a\nb".
void Sidebar::noteShownProduct()
{
    const auto shown = m_model.shownProduct();
    if (!shown || shown->id == m_notedID) return;
    m_notedID = shown->id;
    const auto noted = recent();
    if (!noted.empty() && noted.front() == shown->id) return;
    std::string lines;
    for (const auto& id : SwitcherList::noting(shown->id, noted)) {
        if (!lines.empty()) lines += '\n';
        lines += id;
    }
    m_preferences.setString(kRecentKey, lines);
}

void Sidebar::selectProduct(const std::string& id)
{
    // An identifier that is no longer in the model's list is ignored.
    if (!sidebarProductWithID(m_model.products(), id)) return;
    m_model.selectProduct(id);
}

void Sidebar::open(Item item)
{
    if (item == Item::planApp) {
        if (m_hooks.planApp) m_hooks.planApp();
        return;
    }
    if (const auto page = SidebarLayout::opens(item)) {
        m_model.setPage(*page);
        return;
    }
    // The overview and the launch plan open the product on screen's first page.
    if (const auto shown = m_model.shownProduct())
        selectProduct(shown->id);
    else
        // No product to open: the page area's no-app view says how to add one.
        m_model.setPage(std::nullopt);
}

// Brings the question box in line with the model: it opens one when a removal is asked and none is
// shown, and takes it down when the request is withdrawn elsewhere. While a box is up, a further
// request does not replace it.
void Sidebar::askRemoval()
{
    const auto& asked = m_model.removalAsked();
    if (!asked) {
        if (m_question != nullptr) {
            // The member is cleared and the signals are cut before close(), so closing here is not
            // taken for the user's answer.
            QMessageBox* question = std::exchange(m_question, nullptr);
            question->disconnect(this);
            question->close();
            question->deleteLater();
        }
        return;
    }
    if (m_question != nullptr) return;
    // Copied, because the model may clear or change its request while the box is still open.
    const Product product = *asked;
    // The product as the list has it now; an empty name when it is gone.
    const auto current = sidebarProductWithID(m_model.products(), product.id);
    m_question = new QMessageBox(this);
    m_question->setIcon(QMessageBox::Warning);
    // Plain text keeps a product name that contains markup from being rendered as such.
    m_question->setTextFormat(Qt::PlainText);
    m_question->setText(toQString(Strings::Apps::removeQuestion(current ? current->name : "")));
    m_question->setInformativeText(toQString(Strings::Apps::removeMessage()));
    auto* remove = m_question->addButton(toQString(Strings::Apps::removeWithHistory()),
                                         QMessageBox::DestructiveRole);
    m_question->addButton(QMessageBox::Cancel);
    m_question->setDefaultButton(QMessageBox::Cancel);
    // Cancel, Escape and closing the box all count as no. The member is emptied before the model
    // is told, so the askRemoval() that follows finds no box to close.
    connect(m_question, &QMessageBox::finished, this, [this, remove, product] {
        QMessageBox* question = std::exchange(m_question, nullptr);
        if (question == nullptr) return;
        const bool removing = question->clickedButton() == remove;
        question->deleteLater();
        if (removing && m_hooks.removeProduct)
            m_hooks.removeProduct(product);
        else
            m_model.setRemovalAsked(std::nullopt);
    });
    // open() does not block; the answer arrives through finished().
    m_question->open();
}

// Starts from a copy of the computer's facts and adds to it. Keywords are summed over the user's
// own apps only: two apps with 12 and 30 phrases add 42, and an app without an id or a known count
// adds nothing.
BugContext Sidebar::reportContext() const
{
    BugContext context = m_computer;
    context.interface = bugContext::interfaceLanguage();
    for (const Product& product : m_model.products()) {
        if (!product.isMine) {
            ++context.others;
            continue;
        }
        ++context.mine;
        for (const auto& app : product.apps()) {
            if (!app.id) continue;
            const auto found = m_model.appPhraseCounts().find(*app.id);
            if (found != m_model.appPhraseCounts().end()) context.keywords += found->second;
        }
    }
    if (const auto& today = m_model.todayRead()) {
        context.countries = today->countryCount;
        context.lastMeasurement = today->day.string() + " · " + today->sealText;
    }
    if (const auto lit = SidebarLayout::item(m_model.page(), m_model.keywordReturn()))
        context.page = std::string(SidebarLayout::title(*lit));
    return context;
}

void Sidebar::report()
{
    // The link and the clipboard text come from one context, so both give the same counts and page
    // even if the model changes before the outcome is known.
    const BugContext context = reportContext();
    const std::string link = BugReport::mail(context);
    const std::string copy = concatenated(
        {BugReport::address, "\n", BugReport::subject(context), "\n\n", BugReport::body(context)});
    const auto done = [this, copy](bool opened) {
        if (opened) {
            m_model.show(std::string(Strings::BugReport::opened()));
            return;
        }
        // Nothing is lost: the same report waits on the clipboard.
        if (m_hooks.copy) m_hooks.copy(copy);
        m_model.show(Strings::BugReport::copied(BugReport::address));
    };
    if (m_hooks.openLink)
        m_hooks.openLink(link, done);
    else
        openWithDesktop(link, done);
}

} // namespace tallisk
