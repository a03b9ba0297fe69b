/*
 * Builds the alerts part of the settings as three panels: the channels, a switch for each topic,
 * and a sample mail. A press on the notifications switch or a topic row goes to the model as a new
 * choice. When the model reports that its choices changed, the section reads them back and shows
 * them, so the model stays the one source of what is on. The text under the notifications row is
 * built anew each time, from the current choice and the stored permission. The same section can
 * also be drawn off screen into a PNG file.
 */
#include "SettingsScreen/AlertsSection.h"

#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Glyphs/PhIcon.h"
#include "Instruments/Eyebrow.h"
#include "Platform/AtomicWrite.h"
#include "Pages/Settings/AlertSettingsModel.h"
#include "SettingsScreen/AlertChannelRows.h"
#include "SettingsScreen/AlertControls.h"
#include "Snapshot/Snapshot.h"
#include "Strings/AlertEmail.h"
#include "Strings/Health.h"
#include "Strings/Language.h"
#include "Strings/Settings.h"
#include "Theme/PageTitle.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/RuleLine.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tallisk {

namespace {

// A panel holding a column, stretched to the section's width.
std::pair<Panel*, QVBoxLayout*> alertPanel(QWidget* parent, int spacing)
{
    // The column's own margins are zero because the panel already sets the content in by its
    // padding. Callers get both pointers: the panel as parent for what they add, the column to add
    // it to.
    auto* panel = new Panel(20, parent);
    auto* body = new QWidget(panel);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    panel->setContent(body);
    return {panel, column};
}

// A `below` of zero or less adds no spacing item, leaving only the column's own spacing under the
// heading.
void addHeading(QVBoxLayout* column, std::string_view text, QWidget* parent, int below)
{
    column->addWidget(makeEyebrow(text, parent));
    if (below > 0) column->addSpacing(below);
}

// The tag beside the preview's heading: a thin outline, no fill.
class ExampleTag final : public QWidget {
public:
    explicit ExampleTag(QWidget* parent) : QWidget(parent)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(7, 2, 7, 2);
        auto* label =
            new ToneLabel(toQString(Strings::AlertEmail::example()), Palette::graphite, this);
        label->setFont(Typeface::system(11, QFont::Medium));
        row->addWidget(label);
        // Fixed both ways keeps the tag at the size its label asks for, so spare width in the
        // heading's row goes to the stretch instead of widening the outline.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(resolve(Palette::rule, *this), 1));
        // A pen one unit wide is centred on its path, so the outline is set in by half a unit. For
        // a tag 60 by 18 it runs from 0.5 to 59.5 across and from 0.5 to 17.5 down. Drawn on the
        // bare rectangle, the outer half of the line would fall outside the widget and be cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    }
};

// The paper the picture is drawn on.
class PaperPage final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
    }
};

} // namespace

// Both models are held by reference, here and in the rows built from them, so they must outlive
// the section. The children are made top to bottom, and the model is connected last, when the
// switch, the row and the topic map that followChoices() reads are all filled in.
AlertsSection::AlertsSection(AlertSettingsModel& model,
                             std::optional<NotificationPermission> permission, Actions actions,
                             WebhookModel& webhook, bool picture, QWidget* parent)
    : QWidget(parent), m_model(model), m_permission(permission), m_actions(std::move(actions))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* header = new QVBoxLayout;
    header->setSpacing(6);
    auto* title = new ToneLabel(toQString(Strings::AlertEmail::title()), Palette::ink, this);
    title->setFont(pageTitleFont(20));
    header->addWidget(title);
    header->addWidget(new WrappedText(toQString(Strings::AlertEmail::lead(model.appCount())),
                                      Typeface::system(13), Palette::graphite, 0, this));
    column->addLayout(header);

    // Where alerts go.
    auto [where, whereColumn] = alertPanel(this, 0);
    addHeading(whereColumn, Strings::AlertEmail::whereTitle(), where, 4);
    m_notificationsRow =
        new ChannelRow(Ph::bell, toQString(Strings::AlertEmail::notificationsTitle()), where);
    m_notifications = new InkSwitch(toQString(Strings::AlertEmail::notificationsTitle()),
                                    model.choices().notifications);
    // QAbstractButton emits clicked for a press but not for setChecked, so a state set from code
    // does not come back to the model as a new choice.
    connect(m_notifications, &QAbstractButton::clicked, this,
            [this](bool on) { m_model.setNotifications(on); });
    m_notificationsRow->setTrailing(m_notifications);
    // Needs m_notificationsRow, which receives the detail, so it can only run once the row has
    // been made.
    rebuildNotificationsDetail();
    whereColumn->addWidget(m_notificationsRow);
    whereColumn->addWidget(new RuleLine(where));
    m_email = new EmailRow(model, picture, where);
    whereColumn->addWidget(m_email);
    whereColumn->addWidget(new RuleLine(where));
    m_webhook = new AlertsOutsideSection(webhook, where, model.clock());
    whereColumn->addWidget(m_webhook);
    column->addWidget(where);

    // What to send: the rows' hover wash reaches into the panel's padding.
    auto [what, whatColumn] = alertPanel(this, 0);
    // The bleed widens the rows, so the heading, the rules between topics and the closing note
    // each take kBleed back as side margins. Without that their text and lines would start further
    // out than in the other panels.
    what->setBleed(InkSwitchRow::kBleed);
    auto* heading = new QWidget(what);
    auto* headingLayout = new QVBoxLayout(heading);
    headingLayout->setContentsMargins(InkSwitchRow::kBleed, 0, InkSwitchRow::kBleed, 4);
    headingLayout->addWidget(makeEyebrow(Strings::AlertEmail::whatTitle(), heading));
    whatColumn->addWidget(heading);
    // A rule goes in front of each topic but the first, so three topics would get two rules and
    // none would sit at the top or bottom edge.
    bool first = true;
    for (const auto topic : kAllAlertTopics) {
        if (!first) {
            auto* rule = new QWidget(what);
            auto* ruleLayout = new QHBoxLayout(rule);
            ruleLayout->setContentsMargins(InkSwitchRow::kBleed, 0, InkSwitchRow::kBleed, 0);
            ruleLayout->addWidget(new RuleLine(rule));
            whatColumn->addWidget(rule);
        }
        first = false;
        auto* label = new QWidget;
        auto* labelRow = new QHBoxLayout(label);
        labelRow->setContentsMargins(0, 0, 0, 0);
        labelRow->setSpacing(12);
        // The stretch of 1 gives the topic's text all the spare width, where it can wrap, and
        // leaves the cadence at the right end at its own width.
        labelRow->addWidget(new WrappedText(toQString(Strings::AlertEmail::topic(topic)),
                                            Typeface::system(13), Palette::ink, 0, label),
                            1);
        auto* cadence =
            new ToneLabel(toQString(Strings::AlertEmail::cadence(topic)), Palette::graphite, label);
        cadence->setFont(Typeface::system(12));
        labelRow->addWidget(cadence);
        auto* row = new InkSwitchRow(label, toQString(Strings::AlertEmail::topic(topic)),
                                     model.choices().sends(topic), what);
        // The topic is captured by value because the loop variable is gone by the time the row is
        // pressed.
        connect(row, &QAbstractButton::clicked, this,
                [this, topic](bool on) { m_model.set(topic, on); });
        // Kept for followChoices() and topicRow(). The latter looks up with at(), which throws for
        // a topic that is not in kAllAlertTopics.
        m_topics[topic] = row;
        whatColumn->addWidget(row);
    }
    auto* note = new QWidget(what);
    auto* noteLayout = new QVBoxLayout(note);
    noteLayout->setContentsMargins(InkSwitchRow::kBleed, 8, InkSwitchRow::kBleed, 0);
    noteLayout->addWidget(new WrappedText(toQString(Strings::AlertEmail::whatNote()),
                                          Typeface::system(11.5), Palette::graphite, 0, note));
    whatColumn->addWidget(note);
    column->addWidget(what);

    // What an e-mail looks like.
    auto [preview, previewColumn] = alertPanel(this, 12);
    auto* previewHeader = new QHBoxLayout;
    previewHeader->addWidget(makeEyebrow(Strings::AlertEmail::previewTitle(), preview));
    previewHeader->addStretch();
    previewHeader->addSpacing(12);
    previewHeader->addWidget(new ExampleTag(preview));
    previewColumn->addLayout(previewHeader);
    previewColumn->addWidget(new MailPreview(model.preview(), preview));
    if (Strings::language() != UILanguage::en)
        previewColumn->addWidget(new GlyphText(toQString(Strings::AlertEmail::inEnglish()),
                                               Ph::info, 13, PhWeight::regular,
                                               Typeface::system(11.5), Palette::graphite, preview));
    column->addWidget(preview);

    // Changes to other fields are passed over here. With `this` as the context, Qt drops the
    // connection when the section is destroyed, so a model that lives longer cannot call into it.
    connect(&m_model, &AlertSettingsModel::changed, this, [this](AlertSettingsModel::Field field) {
        if (field == AlertSettingsModel::Field::choices) followChoices();
    });
}

// Brings the controls in line with the model, whoever made the change. The notifications switch is
// only told when it differs, which after a press on it is normally not the case, but its detail is
// rebuilt regardless, since the text and the warning depend on the choice.
void AlertsSection::followChoices()
{
    const auto& choices = m_model.choices();
    if (m_notifications->isChecked() != choices.notifications) {
        m_notifications->showOn(choices.notifications);
    }
    rebuildNotificationsDetail();
    for (const auto& [topic, row] : m_topics)
        row->showOn(choices.sends(topic));
}

// Builds a whole new detail instead of editing the old one, because the number of widgets changes
// with the state. The permission is set once, in the constructor, so between calls on one section
// only the choice can differ.
void AlertsSection::rebuildNotificationsDetail()
{
    const bool on = m_model.choices().notifications;
    auto* detail = new QWidget;
    auto* column = new QVBoxLayout(detail);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new WrappedText(toQString(on ? Strings::AlertEmail::notificationsDetail()
                                                   : Strings::AlertEmail::notificationsOff()),
                                      Typeface::system(12.5), Palette::graphite, 0, detail));
    // An empty permission equals neither value, so when it is not known no warning is shown, even
    // with notifications on.
    const bool denied = m_permission == NotificationPermission::denied;
    const bool notAsked = m_permission == NotificationPermission::notAsked;
    if (on && (denied || notAsked)) {
        column->addSpacing(4);
        auto* warning =
            new GlyphText(toQString(denied ? Strings::Health::notificationsOff()
                                           : Strings::Health::notificationsNotAsked()),
                          Ph::bellSlash, 15, PhWeight::regular, Typeface::system(12, QFont::Medium),
                          Palette::amberInk, detail);
        warning->setObjectName("notificationsWarning");
        column->addWidget(warning);
        column->addSpacing(4);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        // A permission not yet asked for gets two buttons, allow and open settings. A denied one
        // gets only the second, so the way on from there is the desktop's own settings.
        if (notAsked) {
            auto* allow =
                new InkButton(toQString(Strings::Health::allowNotifications()), true, detail);
            allow->setObjectName("allowNotifications");
            connect(allow, &QAbstractButton::clicked, this, [this] {
                // Either action may be left empty, as renderAlerts() does, and calling an empty
                // std::function would throw std::bad_function_call.
                if (m_actions.askPermission) m_actions.askPermission();
            });
            buttons->addWidget(allow);
        }
        auto* open = new OutlineButton(toQString(Strings::Settings::openNotificationSettings()),
                                       true, detail);
        open->setObjectName("openNotificationSettings");
        connect(open, &QAbstractButton::clicked, this, [this] {
            if (m_actions.openNotificationSettings) m_actions.openNotificationSettings();
        });
        buttons->addWidget(open);
        buttons->addStretch();
        column->addLayout(buttons);
    }
    // Replaced together with the row's detail, so notificationsDetail() gives the widget built
    // last.
    m_notificationsDetail = detail;
    m_notificationsRow->setDetail(detail);
}

void renderAlerts(AlertSettingsModel& model, std::optional<NotificationPermission> permission,
                  WebhookChannel webhook, bool dark, double width, double height,
                  const std::filesystem::path& to)
{
    Typeface::registerBundledFonts();
    // Declared before the page on purpose: locals are destroyed in reverse order, so the section,
    // a child of the page, goes before the webhook model it refers to.
    WebhookModel shown(std::move(webhook), std::nullopt);
    PaperPage page;
    page.setPalette(qtPalette(dark ? Appearance::dark : Appearance::light));
    // Lets show() polish and lay out the widgets as for a real window without one appearing on the
    // desktop. It has to be set before show().
    page.setAttribute(Qt::WA_DontShowOnScreen);
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(new AlertsSection(model, permission, {}, shown, true, &page));
    column->addStretch();
    // The casts drop any fraction, so a width of 640.9 gives a page 640 wide.
    page.setFixedSize(static_cast<int>(width), static_cast<int>(height));
    page.show();
    const QImage image = Snapshot::layers(page, 2.0);
    // The PNG is encoded in memory first, so a null image or a failed encoding throws before the
    // target path is touched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        throw Snapshot::Failure::capture("the alerts section");
    // The length is passed explicitly because PNG data contains zero bytes, at which a view made
    // from the pointer alone would end. The view borrows from `bytes`, which lives until the call
    // returns.
    writeAtomically(to,
                    std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace tallisk
