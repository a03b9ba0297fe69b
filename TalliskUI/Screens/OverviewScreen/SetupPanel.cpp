/*
 * Shows the set-up checklist for one app as a panel with a progress bar, chips for the done steps
 * and rows for the pending ones, and remembers when it was hidden. build() makes the whole content
 * anew from m_steps, after asking hiddenForApp() whether to show at all. The Hide link runs
 * hideForApp(), which records the app's key together with the steps done at that moment, then
 * calls build() again. That record lives in the preferences, or in local members when there are
 * none or a write fails. A step that was done at hiding and is now undone brings the panel back.
 */
#include "OverviewScreen/SetupPanel.h"

#include "Controls/OutlineButton.h"
#include "Controls/TextLinkButton.h"
#include "Figures/ProgressBar.h"
#include "Glyphs/PhIcon.h"
#include "Instruments/Eyebrow.h"
#include "Layouts/BareLayout.h"
#include "Layouts/FlowLayout.h"
#include "Platform/Preferences.h"
#include "Strings/Setup.h"
#include "Strings/TextHelpers.h"
#include "PanelRows/BaselineRow.h"
#include "Theme/Hairline.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <exception>

namespace tallisk {

namespace SetupHideList {

namespace {

using Kind = SetupChecklist::Kind;

// These words are written to the preferences and read back through the same table. Changing one
// makes kindNamed() miss the words already stored, so that step no longer counts as done at
// hiding.
constexpr std::array kKindNames{
    std::pair{Kind::keywords, std::string_view("keywords")},
    std::pair{Kind::competitors, std::string_view("competitors")},
    std::pair{Kind::storeConnection, std::string_view("storeConnection")},
    std::pair{Kind::appleAds, std::string_view("appleAds")},
    std::pair{Kind::firstWeek, std::string_view("firstWeek")}};

} // namespace

// Splits the stored list at its commas and drops empty pieces: "a,,b" gives "a" and "b", and an
// empty string gives no keys. Spaces are kept as part of a key.
std::vector<std::string> keys(std::string_view stored)
{
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (start <= stored.size()) {
        // After the last comma find() returns npos, and min() turns that into the end of the text.
        // Without it the last key would be cut wrongly, and npos + 1 would wrap to 0 and start the
        // loop over for good.
        const std::size_t comma = std::min(stored.find(',', start), stored.size());
        if (comma > start) keys.emplace_back(stored.substr(start, comma - start));
        start = comma + 1;
    }
    return keys;
}

// Returns the list with the app's key added at the end unless it is already there: "a,b" with "c"
// becomes "a,b,c", and with "b" stays as it is. A key must not contain a comma, since keys() would
// split it and the app would never be found.
std::string hiding(std::string_view stored, std::string_view appKey)
{
    auto list = keys(stored);
    if (std::find(list.begin(), list.end(), appKey) == list.end()) list.emplace_back(appKey);
    std::string joined;
    for (const auto& key : list)
        joined += (joined.empty() ? "" : ",") + key;
    return joined;
}

// True when a step that was done at hiding is undone now. Steps that were already pending at
// hiding don't count, and with an empty `doneThen` the answer is false, so the panel stays hidden.
bool cameUndone(const std::vector<Kind>& doneThen, const std::vector<SetupChecklist::Step>& steps)
{
    return std::any_of(steps.begin(), steps.end(), [&](const SetupChecklist::Step& step) {
        return !step.done &&
               std::find(doneThen.begin(), doneThen.end(), step.kind) != doneThen.end();
    });
}

// The view points at a string literal, so it stays valid for the whole run. A kind without an
// entry in the table gives an empty view, which kindNamed() can't turn back into a kind.
std::string_view name(Kind kind)
{
    for (const auto& [each, named] : kKindNames)
        if (each == kind) return named;
    return {};
}

std::optional<Kind> kindNamed(std::string_view named)
{
    for (const auto& [each, text] : kKindNames)
        if (text == named) return each;
    return std::nullopt;
}

} // namespace SetupHideList

namespace {

using SetupChecklist::Kind;
using SetupChecklist::Step;

constexpr int kSetupPadding = 20;
constexpr int kSetupHeaderSpacing = 12;
constexpr int kSetupBelowHeader = 12;
constexpr int kSetupBelowBar = 12;
constexpr double kSetupSmallText = 11.5;
constexpr int kSetupChipSpacing = 8;
constexpr int kSetupBelowChips = 4;
constexpr int kSetupChipHeight = 26;
constexpr int kSetupChipPadding = 10;
constexpr int kSetupRowSpacing = 12;
constexpr int kSetupRowPadding = 12;

// A done step: a green check and its title on a paper capsule. It carries no action.
class DoneChip final : public QWidget {
public:
    // The height is fixed, so the capsule's shape doesn't depend on the row it flows into. The
    // title is also the chip's accessible name, because the visible text belongs to a child label.
    DoneChip(const QString& title, QWidget* parent) : QWidget(parent)
    {
        auto* row = BareLayout::row(this, 5);
        row->setContentsMargins(kSetupChipPadding, 0, kSetupChipPadding, 0);
        auto* check = new PhIcon(Ph::checkCircle, 14, PhWeight::fill, this);
        check->setTone(Palette::gain);
        row->addWidget(check, 0, Qt::AlignVCenter);
        auto* text = new ToneLabel(title, Palette::graphite, this);
        text->setFont(Typeface::system(12, QFont::Medium));
        row->addWidget(text, 0, Qt::AlignVCenter);
        setFixedHeight(kSetupChipHeight);
        setAccessibleName(title);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath capsule;
        // Half the height as radius makes the ends half circles: 13 for a chip 26 high.
        const double radius = height() / 2.0;
        capsule.addRoundedRect(QRectF(rect()), radius, radius);
        painter.fillPath(capsule, resolve(Palette::paper, *this));
    }
};

std::vector<Kind> doneKinds(const std::vector<Step>& steps)
{
    std::vector<Kind> done;
    for (const Step& step : steps)
        if (step.done) done.push_back(step.kind);
    return done;
}

} // namespace

// `preferences` may be null; hiding then lasts only as long as this panel object. The pointer is
// kept and not deleted here, so what it points to has to outlive its use by the panel. The content
// is built at once, and the panel may already be hidden when the constructor returns.
SetupPanel::SetupPanel(std::string appKey, Store store, std::vector<Step> steps, Actions actions,
                       Preferences* preferences, QWidget* parent)
    : QWidget(parent), m_appKey(std::move(appKey)), m_store(store), m_steps(std::move(steps)),
      m_actions(std::move(actions)), m_preferences(preferences)
{
    build();
}

std::string SetupPanel::storedList() const
{
    if (!m_preferences) return m_localList;
    try {
        return m_preferences->string(SetupHideList::kHiddenKey).value_or("");
    } catch (const std::exception&) {
        // An unreadable preferences file hides nothing: the steps stay in sight.
        return {};
    }
}

// Reads the kinds recorded for this app from an object of the form {"a": ["keywords",
// "appleAds"]}, keyed by app. A missing or misshapen value gives an empty list and unknown words
// are skipped; since cameUndone() finds nothing in an empty list, a hidden panel then stays
// hidden.
std::vector<Kind> SetupPanel::doneWhenHidden() const
{
    if (!m_preferences) return m_localDone;
    std::vector<Kind> kinds;
    try {
        const auto all = m_preferences->value(SetupHideList::kDoneKey);
        if (!all || !all->is_object()) return kinds;
        const auto mine = all->find(m_appKey);
        if (mine == all->end() || !mine->is_array()) return kinds;
        for (const auto& named : *mine)
            if (named.is_string())
                if (const auto kind = SetupHideList::kindNamed(named.get<std::string>()))
                    kinds.push_back(*kind);
    } catch (const std::exception&) {
        return {};
    }
    return kinds;
}

// Needs both records: the app's key in the list, and no step undone since. The key isn't taken out
// when a step comes undone, so once that step is done again the panel counts as hidden again.
bool SetupPanel::hiddenForApp() const
{
    const auto list = SetupHideList::keys(storedList());
    if (std::find(list.begin(), list.end(), m_appKey) == list.end()) return false;
    return !SetupHideList::cameUndone(doneWhenHidden(), m_steps);
}

// Replaces the app's recorded done steps with the present ones. That is what lets a panel that
// came back be hidden a second time: the key is already in the list, but the undone step leaves
// the record, so cameUndone() turns false.
void SetupPanel::hideForApp()
{
    const auto done = doneKinds(m_steps);
    if (!m_preferences) {
        m_localList = SetupHideList::hiding(m_localList, m_appKey);
        m_localDone = done;
    } else {
        try {
            m_preferences->modify(
                SetupHideList::kHiddenKey, [&](std::optional<Preferences::Value> current) {
                    // A stored value that isn't a string counts as an empty list and is replaced.
                    const std::string stored =
                        current && current->is_string() ? current->get<std::string>() : "";
                    return std::optional<Preferences::Value>(
                        SetupHideList::hiding(stored, m_appKey));
                });
            m_preferences->modify(
                SetupHideList::kDoneKey, [&](std::optional<Preferences::Value> current) {
                    // Starts from the stored object so that the records of other apps survive;
                    // only this app's entry is overwritten.
                    Preferences::Value all =
                        current && current->is_object() ? *current : Preferences::Value::object();
                    Preferences::Value names = Preferences::Value::array();
                    for (const Kind kind : done)
                        names.push_back(std::string(SetupHideList::name(kind)));
                    all[m_appKey] = std::move(names);
                    return std::optional<Preferences::Value>(std::move(all));
                });
        } catch (const std::exception&) {
            // The panel still goes for now; only its memory across launches is lost.
            m_localList = SetupHideList::hiding(m_localList, m_appKey);
            m_localDone = done;
            // From here storedList() and doneWhenHidden() read the local copies set just above.
            // Without this the build() below would ask the preferences again and could show the
            // panel the user has just hidden. Later hides on this panel stay local as well.
            m_preferences = nullptr;
        }
    }
    build();
}

// The store step has three wordings, chosen by its figures: one for a missing permission, one for
// a missing role and one for every other state. detail() makes the same choice, so the two have to
// change together.
std::string SetupPanel::title(const Step& step) const
{
    switch (step.kind) {
    case Kind::keywords:
        return std::string(Strings::Setup::keywords());
    case Kind::competitors:
        return std::string(Strings::Setup::competitors());
    case Kind::storeConnection:
        if (step.figures == StoreFigures::permissionMissing)
            return std::string(Strings::Setup::playReports());
        if (step.figures == StoreFigures::roleMissing)
            return std::string(Strings::Setup::adminKey());
        return std::string(Strings::Setup::storeConnection(m_store));
    case Kind::appleAds:
        return std::string(Strings::Setup::appleAds());
    case Kind::firstWeek:
        return std::string(Strings::Setup::firstWeek());
    }
    return {};
}

std::string SetupPanel::detail(const Step& step) const
{
    switch (step.kind) {
    case Kind::keywords:
        return Strings::Setup::keywordsDetail(SetupChecklist::enoughKeywords);
    case Kind::competitors:
        return std::string(Strings::Setup::competitorsDetail());
    case Kind::storeConnection:
        if (step.figures == StoreFigures::permissionMissing)
            return std::string(Strings::Setup::playReportsDetail());
        if (step.figures == StoreFigures::roleMissing)
            return std::string(Strings::Setup::adminKeyDetail());
        return std::string(Strings::Setup::storeConnectionDetail());
    case Kind::appleAds:
        return std::string(Strings::Setup::appleAdsDetail());
    case Kind::firstWeek:
        // The day is read only when `from` is set; without it the text says that the week hasn't
        // started.
        return step.from ? Strings::Setup::firstWeekDetail(Strings::shortDay(*step.from))
                         : std::string(Strings::Setup::firstWeekNotStarted());
    }
    return {};
}

// What the row's button says and runs, or nothing for the first week, which has no button. For the
// store step only a missing permission leads to the traffic page; a missing role opens the
// settings like any other state.
std::optional<SetupPanel::Action> SetupPanel::action(const Step& step) const
{
    const auto open = [](const Strings::Text& title, const std::function<void()>& run) {
        return std::optional<Action>(Action{std::string(title()), run});
    };
    switch (step.kind) {
    case Kind::keywords:
        return open(Strings::Setup::keywordsAction, m_actions.findKeywords);
    case Kind::competitors:
        return open(Strings::Setup::competitorsAction, m_actions.competitors);
    case Kind::storeConnection:
        if (step.figures == StoreFigures::permissionMissing)
            return open(Strings::Setup::seeTraffic, m_actions.traffic);
        return open(Strings::Setup::connectAction, m_actions.settings);
    case Kind::appleAds:
        return open(Strings::Setup::connectAction, m_actions.settings);
    case Kind::firstWeek:
        return std::nullopt;
    }
    return std::nullopt;
}

QString SetupPanel::progressText() const
{
    return m_progress;
}

std::vector<QString> SetupPanel::chips() const
{
    return m_chips;
}

std::vector<QString> SetupPanel::pendingTitles() const
{
    return m_pending;
}

// Safe to call repeatedly: it clears the old content and the records of it, then either hides the
// panel or fills it again.
void SetupPanel::build()
{
    // The Hide link that asked for this may still be on the stack: the old panel goes once it
    // returns.
    for (QWidget* old : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // deleteLater() acts only once control is back in the event loop, so the old content is
        // hidden now to keep it from showing along with the new.
        old->hide();
        old->deleteLater();
    }
    // A widget holds one layout at a time, and Qt refuses a second, so the old one goes before
    // BareLayout makes the next. On the first build it is null, which delete accepts.
    delete layout();
    // These point into the content just scheduled for deletion. They are reset before the early
    // return below, so a hidden panel keeps no dangling pointers.
    m_bar = nullptr;
    m_hide = nullptr;
    m_chips.clear();
    m_pending.clear();
    m_rowRules.clear();
    m_rowButtons.clear();

    m_shows = !SetupChecklist::isComplete(m_steps) && !hiddenForApp();
    if (!m_shows) {
        setVisible(false);
        return;
    }

    auto* frame = BareLayout::column(this, 0);
    auto* panel = new Panel(kSetupPadding, this);
    frame->addWidget(panel);
    auto* body = new QWidget(panel);
    auto* column = BareLayout::column(body, 0);

    const auto done =
        std::count_if(m_steps.begin(), m_steps.end(), [](const Step& step) { return step.done; });
    // Has to be set before header() runs, which puts this text into its label.
    m_progress = toQString(Strings::Setup::progress(done, std::int64_t(m_steps.size())));
    column->addWidget(header(body));
    column->addSpacing(kSetupBelowHeader);
    // The share of done steps, so 3 of 5 gives 0.6. An empty list gives 0 instead of dividing by
    // zero.
    m_bar = new ProgressBar(m_steps.empty() ? 0.0 : double(done) / double(m_steps.size()), body);
    column->addWidget(m_bar);
    column->addSpacing(kSetupBelowBar);

    if (done > 0) {
        auto* chipBox = new QWidget(body);
        auto* flow = new FlowLayout(kSetupChipSpacing, std::nullopt, chipBox);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const Step& step : m_steps)
            if (step.done) flow->addWidget(chip(step, chipBox));
        column->addWidget(chipBox);
        column->addSpacing(kSetupBelowChips);
    }
    for (const Step& step : m_steps) {
        if (step.done) continue;
        QWidget* row = line(step, body);
        // A rule between the chips and the rows and between rows, never right under the bar.
        const bool ruled = done > 0 || !m_rowRules.empty();
        if (ruled) Hairline::over(*row);
        // One entry for each pending row. With no done steps and three pending ones the entries
        // are false, true, true; with a done step they are all true, as the chips stand above the
        // first row.
        m_rowRules.push_back(ruled);
        column->addWidget(row);
    }
    panel->setContent(body);
    // Last, so that the content made above shows with it.
    setVisible(true);
}

QWidget* SetupPanel::header(QWidget* parent)
{
    auto* row = new BaselineRow(kSetupHeaderSpacing, parent);
    row->addLabel(makeEyebrow(Strings::Setup::title(), row));
    auto* progress = new ToneLabel(m_progress, Palette::graphite, row);
    progress->setFont(Typeface::system(kSetupSmallText));
    row->addLabel(progress);
    row->addSpacer(8);
    auto* hide = new TextLinkButton(toQString(Strings::Setup::hide()), row);
    hide->setFont(Typeface::system(kSetupSmallText));
    hide->setToolTip(plainToolTip(toQString(Strings::Setup::hideHelp())));
    connect(hide, &QAbstractButton::clicked, this, [this] { hideForApp(); });
    // The ascent is measured at the same kSetupSmallText as the link's font, so a change of size
    // has to reach both.
    row->addFixed(hide, QFontMetricsF(Typeface::system(kSetupSmallText, QFont::Medium)).ascent());
    m_hide = hide;
    return row;
}

// Also records the title for chips(), so it should run once for each done step in a build.
QWidget* SetupPanel::chip(const Step& step, QWidget* parent)
{
    const QString text = toQString(title(step));
    m_chips.push_back(text);
    return new DoneChip(text, parent);
}

// Makes one pending row and adds an entry to both m_pending and m_rowButtons. With the rule
// build() records after it, the same index stands for the same row in all three lists.
QWidget* SetupPanel::line(const Step& step, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = BareLayout::row(row, kSetupRowSpacing);
    layout->setContentsMargins(0, kSetupRowPadding, 0, kSetupRowPadding);
    auto* circle = new PhIcon(Ph::circle, 20, PhWeight::regular, row);
    circle->setTone(Palette::graphite);
    circle->setOpacity(0.7);
    layout->addWidget(circle, 0, Qt::AlignVCenter);

    const QString heading = toQString(title(step));
    m_pending.push_back(heading);
    auto* texts = new QWidget(row);
    auto* stack = BareLayout::column(texts, 2);
    stack->addWidget(
        new WrappedText(heading, Typeface::system(13.5, QFont::DemiBold), Palette::ink, 0, texts));
    stack->addWidget(new WrappedText(toQString(detail(step)), Typeface::system(12.5),
                                     Palette::graphite, 0, texts));
    // The stretch of 1 gives the spare width to the texts, which pushes the button to the row's
    // end.
    layout->addWidget(texts, 1, Qt::AlignVCenter);

    QAbstractButton* button = nullptr;
    if (auto act = action(step)) {
        button = new OutlineButton(toQString(act->title), true, row);
        // The function is copied into the connection, since `act` is gone by the time of a click.
        // The check matters because calling an empty std::function throws.
        connect(button, &QAbstractButton::clicked, this, [run = act->run] {
            if (run) run();
        });
        layout->addWidget(button, 0, Qt::AlignVCenter);
    }
    // Null is recorded too for a row without a button, which keeps the later entries in step with
    // their rows.
    m_rowButtons.push_back(button);
    return row;
}

} // namespace tallisk
