/*
 * Builds the name-watch page as a column of widgets from a finished NameWatchPage, and hands
 * clicks to the callbacks in its inputs. The constructor calls content(), which stacks the way
 * back, the header, the strips, the chart and the note on the alert as far as the page has them.
 * Two parts change afterwards: setFollow() swaps the follow control and choose() switches the
 * chart's country. Each swapped widget sits in a slot of its own, so its neighbours stay where
 * they are.
 */
#include "NameWatchScreen/NameWatchScreen.h"

#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Glyphs/PhIcon.h"
#include "Instruments/Eyebrow.h"
#include "Layouts/BareLayout.h"
#include "NameWatchScreen/NameStrip.h"
#include "NameWatchScreen/NameWatchChart.h"
#include "NameWatchScreen/NameWatchSkeleton.h"
#include "NameWatchScreen/ResultCard.h"
#include "Figures/Hatching.h"
#include "Strings/NameWatchDetail.h"
#include "Strings/Today.h"
#include "Strings/Work.h"
#include "PanelRows/EmptyNote.h"
#include "Theme/Discard.h"
#include "Theme/FocusInView.h"
#include "Theme/PageTitle.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QShortcut>

namespace tallisk {

namespace {

namespace DetailTexts = Strings::NameWatchDetail;

constexpr int kWatchTitleMaxWidth = 720;
constexpr int kWatchLeadMaxWidth = 760;

// The small sample of the out-of-top hatching beside its note in the legend.
class WatchHatchSwatch final : public QWidget {
public:
    explicit WatchHatchSwatch(QWidget* parent) : QWidget(parent) { setFixedSize(18, 8); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 2, 2);
        painter.setClipPath(clip);
        // Spacing, line width and corner radius are those NameWatchChart uses for its blocks;
        // change them together, or the sample no longer looks like what it explains.
        painter.strokePath(
            hatchPath(QRectF(rect()), 4),
            QPen(resolve(Palette::hatch, *this), 1.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    }
};

ToneLabel* watchLegendText(const QString& text, QWidget* parent)
{
    auto* label = new ToneLabel(text, Palette::graphite, parent);
    label->setFont(Typeface::system(12));
    return label;
}

// A row of widgets at their own size, centred on one line, `spacing` apart.
QWidget* watchLegendGroup(const std::vector<QWidget*>& items, int spacing, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = BareLayout::row(row, spacing);
    for (QWidget* item : items) {
        // The items may come without a parent; the row owns them from here on.
        item->setParent(row);
        layout->addWidget(item, 0, Qt::AlignVCenter);
    }
    return row;
}

} // namespace

std::string NameWatchScreen::drawKey(const NameWatchDetail& detail)
{
    // For example "1|6447001234". The bar keeps pairs apart that would otherwise run together,
    // such as 1 and 23 against 12 and 3. An app without an id counts as 0.
    return std::to_string(detail.app.id.value_or(0)) + "|" + detail.storeID;
}

NameWatchScreen::NameWatchScreen(NameWatchPage page, NameWatchInputs inputs, QWidget* parent)
    : QWidget(parent), m_page(std::move(page)), m_inputs(std::move(inputs))
{
    auto* column = BareLayout::column(this, 0);
    // Reads m_page and m_inputs, which are therefore set before. The widget comes back without a
    // parent and gets one from the scroll area or the layout below.
    QWidget* body = content();
    if (m_inputs.scrolls) {
        m_scroll = new QScrollArea(this);
        FocusInView::follow(*m_scroll);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidgetResizable(true);
        // A bar that is there from the start keeps the width of the content the same when its
        // height changes, so the texts do not wrap anew.
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Lets the paper colour from paintEvent() show through behind the content.
        m_scroll->viewport()->setAutoFillBackground(false);
        m_scroll->setWidget(body);
        column->addWidget(m_scroll);
    } else {
        column->addWidget(body, 0, Qt::AlignTop);
        column->addStretch(1);
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        // The same action as the link at the top of the page. A callback left empty makes the
        // control do nothing, here as with the other buttons.
        if (m_inputs.back) m_inputs.back();
    });
}

void NameWatchScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
}

QWidget* NameWatchScreen::content()
{
    auto* page = new QWidget;
    auto* row = BareLayout::row(page, 0);
    auto* body = new QWidget(page);
    body->setMaximumWidth(kMaxWidth);
    // The stretches share what the column leaves of a wide window, so the column stays centred.
    row->addStretch(0);
    row->addWidget(body, 1);
    row->addStretch(0);
    auto* column = BareLayout::column(body, 16);
    column->setContentsMargins(32, 20, 32, 48);

    auto* back = new BackLink(toQString(m_page.back), body);
    connect(back, &QAbstractButton::clicked, this, [this] {
        if (m_inputs.back) m_inputs.back();
    });
    column->addWidget(back, 0, Qt::AlignLeft);
    column->addWidget(header(body));
    column->addSpacing(4);
    if (m_page.empty) {
        auto* panel = new Panel(20, body);
        panel->setContent(new EmptyNote(Ph::binoculars, toQString(*m_page.empty)));
        column->addWidget(panel);
    }
    for (const auto& strip : m_page.strips) {
        auto* panel = new Panel(20, body);
        panel->setContent(new NameStrip(strip, m_page.detail.app.store, m_inputs.icons));
        column->addWidget(panel);
    }
    // The check is needed: chartPanel() takes the shown chart without looking whether there is
    // one.
    if (!m_page.charts.empty()) column->addWidget(chartPanel(body));
    if (m_page.told) column->addWidget(toldPanel(*m_page.told, body));
    column->addStretch(1);
    return page;
}

QWidget* NameWatchScreen::header(QWidget* parent)
{
    auto* header = new QWidget(parent);
    auto* column = BareLayout::column(header, 10);
    auto* title =
        new WrappedText(toQString(m_page.title), pageTitleFont(28), Palette::ink, 1, header);
    title->setMaximumWidth(kWatchTitleMaxWidth);
    title->setAccessibleDescription(QStringLiteral("heading"));
    column->addWidget(title);
    auto* lead =
        new WrappedText(toQString(m_page.lead), Typeface::system(14), Palette::ink, 3, header);
    lead->setMaximumWidth(kWatchLeadMaxWidth);
    column->addWidget(lead);
    column->addSpacing(4);

    auto* actions = new QWidget(header);
    auto* row = BareLayout::row(actions, 8);
    // Holds the place of the follow control in the row, so that setFollow() can put in another one
    // without moving the buttons after it.
    m_followSlot = new QWidget(actions);
    BareLayout::column(m_followSlot, 0);
    m_follow = followControl(m_followSlot);
    m_followSlot->layout()->addWidget(m_follow);
    row->addWidget(m_followSlot, 0, Qt::AlignVCenter);
    if (m_page.listing) {
        auto* listing = new OutlineButton(toQString(DetailTexts::seeListing()), false, actions);
        listing->setTrailingGlyph(Ph::arrowSquareOut, 14);
        listing->setToolTip(plainToolTip(toQString(DetailTexts::seeListingHelp())));
        // A text that is not a proper address gives an invalid URL under strict parsing, and the
        // click then opens nothing. The button is there all the same.
        const QUrl url(toQString(*m_page.listing), QUrl::StrictMode);
        connect(listing, &QAbstractButton::clicked, this, [this, url] {
            if (m_inputs.open && url.isValid()) m_inputs.open(url);
        });
        row->addWidget(listing, 0, Qt::AlignVCenter);
    }
    if (m_page.dismiss) {
        auto* dismiss = new OutlineButton(toQString(*m_page.dismiss), false, actions);
        dismiss->setToolTip(plainToolTip(toQString(DetailTexts::dismissHelp())));
        connect(dismiss, &QAbstractButton::clicked, this, [this] {
            if (m_inputs.dismiss) m_inputs.dismiss();
        });
        row->addWidget(dismiss, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
    column->addWidget(actions);
    return header;
}

NameWatchScreen::FollowLook NameWatchScreen::followLook() const
{
    const std::string& id = m_page.detail.storeID;
    const FollowState& state = m_inputs.followState;
    // The order decides when several apply: an app already added counts as followed even if it is
    // still listed as being added. What the page's detail says is enough without the state.
    if (m_page.detail.followed || state.added.contains(id)) return FollowLook::following;
    if (state.adding.contains(id)) return FollowLook::busy;
    // Something else is being followed at the moment, so the button shows but cannot be pressed.
    return state.running ? FollowLook::waiting : FollowLook::button;
}

QWidget* NameWatchScreen::followControl(QWidget* parent)
{
    const FollowLook look = followLook();
    if (look == FollowLook::following) {
        // Nothing is left to press once the app is followed, so this is a plain widget with a
        // check and a word, and no click is connected.
        auto* mark = new QWidget(parent);
        auto* row = BareLayout::row(mark, 5);
        row->setContentsMargins(8, 0, 8, 0);
        auto* check = new PhIcon(Ph::check, 12, PhWeight::bold, mark);
        check->setTone(Palette::graphite);
        row->addWidget(check, 0, Qt::AlignVCenter);
        auto* text = new ToneLabel(toQString(Strings::Today::following()), Palette::graphite, mark);
        text->setFont(Typeface::system(13, QFont::DemiBold));
        row->addWidget(text, 0, Qt::AlignVCenter);
        mark->setMinimumHeight(30);
        mark->setToolTip(plainToolTip(toQString(Strings::Today::followingHelp())));
        mark->setAccessibleName(text->text());
        return mark;
    }
    const bool busy = look == FollowLook::busy;
    // The button has no text of its own because the WorkLabel draws it, which is why the
    // accessible name is set by hand below.
    auto* button = new InkButton(QString(), false, parent);
    button->setLabel(new WorkLabel(toQString(m_page.follow), Ph::plus, busy,
                                   toQString(Strings::Work::adding())));
    setWorking(*button, busy);
    // Off both while this app is being added and while another is; only the first also shows the
    // working label.
    button->setEnabled(look == FollowLook::button);
    button->setToolTip(plainToolTip(toQString(Strings::Today::followHelp(m_page.theirName))));
    button->setAccessibleName(busy ? toQString(Strings::Work::adding()) : toQString(m_page.follow));
    connect(button, &QAbstractButton::clicked, this, [this] {
        if (m_inputs.follow) m_inputs.follow();
    });
    return button;
}

void NameWatchScreen::setFollow(FollowState state)
{
    if (state == m_inputs.followState) return;
    // Has to be taken before the new state is stored, or the comparison below would always find
    // the same look.
    const FollowLook before = followLook();
    m_inputs.followState = std::move(state);
    // A state can change without this page looking any different, for example when other apps are
    // added while this one keeps waiting. The control then stays, and with it the keyboard focus.
    if (m_followSlot == nullptr || followLook() == before) return;
    // The button that asked may be the one being replaced: it goes once its click is over.
    m_follow->hide();
    // Deletion waits for the event loop, so without the hide the old control would stand beside
    // the new one until then.
    m_follow->deleteLater();
    m_follow = followControl(m_followSlot);
    m_followSlot->layout()->addWidget(m_follow);
}

const NameWatchPage::Chart* NameWatchScreen::shownChart() const
{
    if (m_page.charts.empty()) return nullptr;
    for (const auto& chart : m_page.charts) {
        // With no choice, or a chosen country that has no chart on this page, the loop finds
        // nothing and the first chart is shown. That can happen when a choice is carried over to a
        // newer read.
        if (m_chosen && chart.id == *m_chosen) return &chart;
    }
    // The pointer leads into m_page.charts and holds only as long as that list is left alone.
    return &m_page.charts.front();
}

void NameWatchScreen::choose(std::optional<std::string> id)
{
    // Kept even when there is no chart to switch, as the return below comes after it.
    m_chosen = std::move(id);
    const NameWatchPage::Chart* chart = shownChart();
    if (chart == nullptr || m_chart == nullptr) return;
    // The picker exists only with two or more charts. It is updated and not rebuilt, since this
    // call may come from its own callback.
    if (m_picker != nullptr) m_picker->setChosen(m_chosen);
    // The same chart widget goes on, so changing country neither restarts the drawing-in nor moves
    // the layout around it.
    m_chart->setChart(*chart);
    // Made anew because its notes depend on the chart: one country may have days without a search
    // and another none.
    discard(m_legend);
    m_legend = makeLegend(*chart, m_legendSlot);
    m_legendSlot->layout()->addWidget(m_legend);
}

QWidget* NameWatchScreen::chartPanel(QWidget* parent)
{
    // Needs at least one chart; content() calls this only then.
    const NameWatchPage::Chart& chart = *shownChart();
    auto* panel = new Panel(20, parent);
    auto* body = new QWidget;
    auto* column = BareLayout::column(body, 12);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(12);
    heading->addWidget(makeEyebrow(DetailTexts::chartTitle(), body), 0, Qt::AlignVCenter);
    // With a single country there is nothing to pick, so its name stands as plain text and
    // m_picker stays unset.
    if (m_page.charts.size() < 2) {
        auto* country = new ToneLabel(toQString(chart.countryName), Palette::graphite, body);
        country->setFont(Typeface::system(12.5));
        heading->addWidget(country, 0, Qt::AlignVCenter);
    } else {
        m_picker = new CountryPicker(
            m_page.charts, m_chosen, [this](const std::string& id) { choose(id); }, body);
        heading->addWidget(m_picker, 0, Qt::AlignVCenter);
    }
    heading->addStretch(1);
    column->addLayout(heading);
    // Gives the legend a fixed place above the chart, into which choose() puts its successor.
    m_legendSlot = new QWidget(body);
    BareLayout::column(m_legendSlot, 0);
    m_legend = makeLegend(chart, m_legendSlot);
    m_legendSlot->layout()->addWidget(m_legend);
    column->addWidget(m_legendSlot);
    // The key names the pair of apps and not the country, so all countries of a pair share one
    // drawing-in.
    m_chart = new NameWatchChart(chart, m_inputs.animates, drawKey(m_page.detail), body);
    column->addWidget(m_chart);
    panel->setContent(body);
    return panel;
}

LegendArrangement* NameWatchScreen::makeLegend(const NameWatchPage::Chart& chart, QWidget* parent)
{
    const QFont font = Typeface::system(12);
    auto* yours =
        new LegendLine(Palette::signal, toQString(m_page.yourName), Palette::signal, false);
    auto* theirs = new LegendLine(Palette::ink, toQString(m_page.theirName), Palette::ink, true);
    // A LegendLine measures and paints with its own font, so the size set here also decides
    // whether the legend fits on one line.
    yours->setFont(font);
    theirs->setFont(font);
    // Built without a parent, like the group of notes, because the LegendArrangement takes both
    // over at the end.
    QWidget* lines = watchLegendGroup({yours, theirs}, 16, nullptr);

    auto* hatched =
        watchLegendGroup({new WatchHatchSwatch(nullptr),
                          watchLegendText(toQString(DetailTexts::notInTopFive()), nullptr)},
                         6, nullptr);
    std::vector<QWidget*> notes{hatched};
    // Explains the gaps in the chart, and only when this chart has such days.
    if (chart.unsearched)
        notes.push_back(watchLegendText(toQString(DetailTexts::notSearched()), nullptr));
    QWidget* noteGroup = watchLegendGroup(notes, 16, nullptr);
    return new LegendArrangement(lines, noteGroup, parent);
}

QWidget* NameWatchScreen::toldPanel(const std::string& told, QWidget* parent)
{
    auto* panel = new Panel(20, parent);
    auto* body = new QWidget;
    auto* row = BareLayout::row(body, 12);
    auto* bell = new PhIcon(Ph::bell, 16, PhWeight::regular, body);
    bell->setTone(Palette::ink);
    row->addWidget(bell, 0, Qt::AlignVCenter);
    // The text takes all the width that bell and button leave, and wraps within it.
    row->addWidget(new WrappedText(toQString(told), Typeface::system(13), Palette::ink, 0, body), 1,
                   Qt::AlignVCenter);
    auto* settings = new OutlineButton(toQString(DetailTexts::alertSettings()), true, body);
    connect(settings, &QAbstractButton::clicked, this, [this] {
        if (m_inputs.openSettings) m_inputs.openSettings();
    });
    row->addWidget(settings, 0, Qt::AlignVCenter);
    panel->setContent(body);
    return panel;
}

} // namespace tallisk
