#include "SettingsScreen/SettingsScreen.h"

#include "AppModel/AppModel.h"
#include "Consoles/AppleAdsCredentials.h"
#include "Controls/CharterField.h"
#include "Controls/ChoiceChip.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Controls/TextLinkButton.h"
#include "Instruments/Eyebrow.h"
#include "MCP/MCPSetup.h"
#include "Pages/Onboarding/OnboardingModel.h"
#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Pages/Settings/AlertSettingsModel.h"
#include "Pages/Settings/WebhookModel.h"
#include "SettingsScreen/AlertControls.h"
#include "SettingsScreen/AlertsSection.h"
#include "ConnectionsGuide/ConnectionsGuideView.h"
#include "SettingsScreen/IntroductionSection.h"
#include "SettingsScreen/MCPSetupView.h"
#include "SettingsScreen/SettingsText.h"
#include "SettingsScreen/StoreConnectionsSection.h"
#include "SettingsScreen/WakeToggle.h"
#include "Strings/Guide.h"
#include "Strings/Health.h"
#include "Strings/Language.h"
#include "Strings/Onboarding.h"
#include "Strings/Settings.h"
#include "Strings/TextHelpers.h"
#include "Strings/Toolbar.h"
#include "Theme/Discard.h"
#include "Theme/FieldFrame.h"
#include "Theme/PageTitle.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/RuleLine.h"
#include "Theme/SelectableText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Working/OutcomeLine.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <QClipboard>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdio>

namespace tallisk {

namespace {

constexpr int kPanelPadding = 20;

WrappedText* sectionNote(std::string_view text, double size, QWidget* parent)
{
    return new WrappedText(toQString(text), Typeface::system(size), Palette::graphite, 0, parent);
}

// A titled section on a panel: the eyebrow, then the content, 12 points apart.
std::pair<Panel*, QVBoxLayout*> titledSection(std::string_view title, QWidget* parent)
{
    auto* panel = new tallisk::Panel(kPanelPadding, parent);
    auto* content = new QWidget(panel);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(makeEyebrow(title, content));
    panel->setContent(content);
    return {panel, column};
}

// A stepper labelled with its value in two digits and a unit, drawn as the application's framed
// field: the value in the system face on paper inside the field's rounded rule, the arrows at its
// end.
QSpinBox* stepper(int maximum, const QString& unit, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(0, maximum);
    box->setWrapping(false);
    box->setSuffix(unit);
    box->setFont(Typeface::system(12.5));
    box->setFrame(false);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The frame behind paints the paper: the box itself stays clear.
    QPalette clear = box->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    box->setPalette(clear);
    box->setAutoFillBackground(false);
    return box;
}

// `box` inside the framed field's box, padded as the framed text field is.
QWidget* framedStepper(QSpinBox* box, QWidget* parent)
{
    auto* frame = new FieldFrame(Palette::paper, CharterField::kCornerRadius, parent);
    auto* inside = new QHBoxLayout(frame);
    inside->setContentsMargins(CharterField::kHorizontalPadding - 4,
                               CharterField::kVerticalPadding - 3, 4,
                               CharterField::kVerticalPadding - 3);
    box->setParent(frame);
    inside->addWidget(box);
    return frame;
}

// The generated public key, selectable, on paper inside a rounded 1-point rule border.
QWidget* publicKeyBlock(const QString& text, QWidget* parent)
{
    auto* block = new FieldFrame(Palette::paper, 7.5, parent);
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(new SelectableText(text, settingsMonospaced(11), Palette::ink, {}, block));
    return block;
}

} // namespace

SettingsScreen::SettingsScreen(AppModel& model, std::shared_ptr<SettingsPage> pageModels,
                               QWidget* parent)
    : QScrollArea(parent), m_model(model), m_page(std::move(pageModels)),
      m_services(m_page->services()), m_keys(&m_page->keys())
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);

    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(24, 24, 24, 24);
    auto* body = new QWidget(page);
    body->setMaximumWidth(kMaxWidth);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    row->addWidget(body, 1);
    row->addStretch(0);

    auto* title = new ToneLabel(toQString(Strings::Settings::title()), Palette::ink, body);
    title->setFont(pageTitleFont(26));
    column->addWidget(title);
    column->addWidget(languageSection());
    column->addWidget(introductionSection());
    column->addWidget(dailySection());
    column->addWidget(backupSection());
    column->addWidget(alertsHolder());
    column->addWidget(adsSection());
    auto* connectionsPanel = new tallisk::Panel(kPanelPadding, body);
    m_connections = new StoreConnectionsSection(
        *m_keys, [this](ConnectionGuide::Service service) { showGuide(service); },
        connectionsPanel);
    connectionsPanel->setContent(m_connections);
    column->addWidget(connectionsPanel);
    column->addWidget(assistantSection());
    column->addWidget(dataSection());
    column->addStretch(1);
    setWidget(page);

    connect(m_keys, &SettingsModel::changed, this, [this] {
        rebuildAds();
        rebuildServices();
    });
}

SettingsScreen::~SettingsScreen()
{
    delete m_guide;
}

QLineEdit* SettingsScreen::adsField(int index) const
{
    return index >= 0 && index < 4 ? m_adsFields[index] : nullptr;
}

void SettingsScreen::showGuide(ConnectionGuide::Service service)
{
    discard(m_guide);
    m_guide = ConnectionsGuideView::openSheet(service, *this);
}

QWidget* SettingsScreen::languageSection()
{
    auto [panel, column] = titledSection(Strings::Settings::language(), this);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    std::vector<std::pair<LanguageChoice, ChoiceChip*>> made;
    for (const auto choice : kLanguageChoices) {
        ChoiceChip::Values values;
        values.title = toQString(
            choice == LanguageChoice::system ? Strings::Settings::languageSystem() : label(choice));
        auto* chip = new ChoiceChip(values, panel);
        chip->setObjectName(QString("language-") + toQString(rawValue(choice)));
        chips->addWidget(chip);
        made.emplace_back(choice, chip);
    }
    chips->addStretch();
    column->addLayout(chips);
    column->addWidget(sectionNote(Strings::Settings::languageNote(), 12, panel));

    const auto show = [made](LanguageChoice chosen) {
        for (const auto& [choice, chip] : made) {
            auto values = chip->values();
            values.chosen = choice == chosen;
            chip->setValues(values);
        }
    };
    const auto shown = [show, page = m_page.get()] {
        show(page->language().value_or(LanguageChoice::system));
    };
    shown();
    if (!m_services.preferences) return panel;
    for (const auto& [choice, chip] : made)
        connect(chip, &QAbstractButton::clicked, this,
                [this, choice] { m_page->chooseLanguage(choice); });
    connect(m_page.get(), &SettingsPage::changed, panel, [shown](SettingsPage::Field field) {
        if (field == SettingsPage::Field::language) shown();
    });
    return panel;
}

QWidget* SettingsScreen::introductionSection()
{
    return new IntroductionSection([this] { m_model.onboarding().showAgain(); }, this);
}

QWidget* SettingsScreen::dailySection()
{
    auto [panel, column] = titledSection(Strings::Settings::dailyMeasurement(), this);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    m_hour = stepper(23, " h", panel);
    m_minute = stepper(59, " min", panel);
    m_hour->setValue(LaunchAgent::standard.hour);
    m_minute->setValue(LaunchAgent::standard.minute);
    for (auto* box : {m_hour, m_minute}) {
        // Two digits, as "%02d h".
        box->setPrefix({});
        connect(box, &QSpinBox::valueChanged, box,
                [box](int value) { box->setPrefix(value < 10 ? "0" : ""); });
        box->setPrefix(box->value() < 10 ? "0" : "");
    }
    row->addWidget(framedStepper(m_hour, panel));
    row->addWidget(framedStepper(m_minute, panel));
    m_apply = new InkButton({}, true, panel);
    m_applyLabel = new WorkLabel(toQString(Strings::Settings::apply()), std::nullopt, false,
                                 toQString(Strings::Settings::applying()), m_apply);
    m_apply->setLabel(m_applyLabel);
    connect(m_apply, &QAbstractButton::clicked, this, [this] { apply(); });
    row->addWidget(m_apply);
    row->addStretch();
    column->addLayout(row);
    column->addWidget(sectionNote(Strings::Settings::scheduleNote(), 12, panel));
    m_scheduleOutcome = new QWidget(panel);
    new QVBoxLayout(m_scheduleOutcome);
    m_scheduleOutcome->layout()->setContentsMargins(0, 0, 0, 0);
    // Takes no room, nor the column's spacing, until an Apply has something to say.
    m_scheduleOutcome->hide();
    column->addWidget(m_scheduleOutcome);

    // The installed unit's time replaces the standard one once read.
    const auto showTime = [this] {
        if (const auto& time = m_page->dailyTime()) {
            m_hour->setValue(time->hour);
            m_minute->setValue(time->minute);
        }
    };
    showTime();
    connect(m_page.get(), &SettingsPage::changed, panel, [showTime](SettingsPage::Field field) {
        if (field == SettingsPage::Field::dailyTime) showTime();
    });
    return panel;
}

void SettingsScreen::apply()
{
    if (m_applying) return;
    m_applying = true;
    m_applyLabel->setBusy(true);
    setWorking(*m_apply, true);
    m_apply->setEnabled(false);
    QPointer<SettingsScreen> guard(this);
    std::function<void(AppModel::Outcome)> landed = [guard](AppModel::Outcome outcome) {
        if (!guard) return;
        auto* self = guard.data();
        auto* layout = self->m_scheduleOutcome->layout();
        discardAll(*layout);
        layout->addWidget(new OutcomeLine(toQString(outcome.message), outcome.succeeded,
                                          self->m_scheduleOutcome));
        self->m_scheduleOutcome->show();
        self->m_applying = false;
        self->m_applyLabel->setBusy(false);
        setWorking(*self->m_apply, false);
        self->m_apply->setEnabled(true);
        if (outcome.succeeded) {
            ++self->m_wakeFollow;
            self->m_wake->follow();
        }
    };
    m_model.applySchedule(m_hour->value(), m_minute->value()).then(std::move(landed));
}

QWidget* SettingsScreen::backupSection()
{
    auto [panel, column] = titledSection(Strings::Settings::backup(), this);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* backup = new InkSwitch(toQString(Strings::Settings::backupToggle()), true, panel);
    backup->setObjectName("backupSwitch");
    row->addWidget(backup);
    auto* label = new ToneLabel(toQString(Strings::Settings::backupToggle()), Palette::ink, panel);
    label->setFont(Typeface::system(13, QFont::Medium));
    label->setWordWrap(true);
    row->addWidget(label, 1);
    column->addLayout(row);
    column->addWidget(sectionNote(Strings::Settings::backupNote(), 12, panel));
    if (m_keys->offersServices()) {
        m_servicesBody = new QWidget(panel);
        new QVBoxLayout(m_servicesBody);
        m_servicesBody->layout()->setContentsMargins(0, 0, 0, 0);
        column->addWidget(m_servicesBody);
        rebuildServices();
    }
    column->addSpacing(4);
    column->addWidget(new RuleLine(panel));
    column->addSpacing(4);
    m_wake = new WakeToggle(m_page->wake(), panel);
    column->addWidget(m_wake);

    backup->setEnabled(m_services.preferences != nullptr);
    if (!m_services.preferences) return panel;
    connect(backup, &QAbstractButton::clicked, this, [this](bool on) { m_page->setBackup(on); });
    const auto showBackup = [backup, page = m_page.get()] {
        if (const auto& on = page->backupOn()) backup->showOn(*on);
    };
    showBackup();
    connect(m_page.get(), &SettingsPage::changed, backup, [showBackup](SettingsPage::Field field) {
        if (field == SettingsPage::Field::backup) showBackup();
    });
    return panel;
}

// Whether this computer is connected to the maker's services, and the token field while it is not.
void SettingsScreen::rebuildServices()
{
    if (!m_servicesBody) return;
    auto* layout = m_servicesBody->layout();
    discardAll(*layout);
    auto* body = new QWidget(m_servicesBody);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const bool connected = m_keys->servicesConnected();
    column->addWidget(sectionNote(connected ? Strings::Settings::servicesConnectedNote()
                                            : Strings::Settings::servicesNotConnected(),
                                  12, body));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    if (connected) {
        auto* disconnect =
            new OutlineButton(toQString(Strings::Settings::disconnectServices()), true, body);
        disconnect->setObjectName("disconnectServices");
        disconnect->setEnabled(!m_keys->servicesBusy());
        connect(disconnect, &QAbstractButton::clicked, this,
                [this] { m_keys->disconnectServices(); });
        row->addWidget(disconnect);
    } else {
        auto* field = new CharterField(body);
        field->setObjectName("serviceToken");
        // The token is a secret: never shown in clear.
        field->setEchoMode(QLineEdit::Password);
        field->setPlaceholderText(toQString(Strings::Settings::serviceTokenPlaceholder()));
        field->setText(m_serviceTyped);
        connect(field, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_serviceTyped = text; });
        row->addWidget(field, 1);
        auto* connectButton =
            new InkButton(toQString(Strings::Settings::connectServices()), true, body);
        connectButton->setObjectName("connectServices");
        connectButton->setEnabled(!m_keys->servicesBusy());
        connect(connectButton, &QAbstractButton::clicked, this, [this] {
            m_keys->connectServices(m_serviceTyped.toStdString());
            m_serviceTyped.clear();
        });
        row->addWidget(connectButton);
    }
    row->addStretch();
    column->addLayout(row);
    if (const auto& outcome = m_keys->servicesOutcome())
        column->addWidget(new OutcomeLine(toQString(outcome->message), outcome->succeeded, body));
    layout->addWidget(body);
}

QWidget* SettingsScreen::alertsHolder()
{
    auto* holder = new QWidget(this);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!m_page->hasAlerts()) {
        holder->hide();
        return holder;
    }
    // The section shows once the page has read its alert settings with the webhook's and the
    // notifications' marks.
    QPointer<QWidget> guard(holder);
    const auto show = [guard, page = m_page.get()] {
        AlertSettingsModel* alerts = page->alerts();
        WebhookModel* webhook = page->webhook();
        if (!guard || alerts == nullptr || webhook == nullptr) return;
        guard->layout()->addWidget(
            new AlertsSection(*alerts, page->permission(), {}, *webhook, false, guard));
    };
    if (m_page->alerts() != nullptr)
        show();
    else
        connect(m_page.get(), &SettingsPage::alertsRead, holder, show);
    return holder;
}

QWidget* SettingsScreen::adsSection()
{
    auto [panel, column] = titledSection(Strings::Settings::appleAds(), this);
    column->addWidget(sectionNote(Strings::Guide::adsUnlocks(), 12, panel));
    auto* link = new TextLinkButton(toQString(Strings::Guide::howToConnect()), panel);
    connect(link, &QAbstractButton::clicked, this,
            [this] { showGuide(ConnectionGuide::Service::appleAds); });
    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(link);
    linkRow->addStretch();
    column->addLayout(linkRow);
    m_adsBody = new QWidget(panel);
    new QVBoxLayout(m_adsBody);
    m_adsBody->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_adsBody);
    rebuildAds();
    return panel;
}

void SettingsScreen::rebuildAds()
{
    auto* layout = m_adsBody->layout();
    discardAll(*layout);
    for (auto*& field : m_adsFields)
        field = nullptr;
    auto* body = new QWidget(m_adsBody);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (m_keys->adsSaved()) {
        addSavedKeys(*column, body);
    } else {
        addKeyFields(*column, body);
        addKeyButtons(*column, body);
    }
    column->addWidget(sectionNote(Strings::Settings::keysStay(), 11.5, body));
    if (const auto& outcome = m_keys->keysOutcome())
        column->addWidget(new OutcomeLine(toQString(outcome->message), outcome->succeeded, body));
    layout->addWidget(body);
}

// The saved keys, their removal and, when Apple Ads refused them, since when.
void SettingsScreen::addSavedKeys(QVBoxLayout& column, QWidget* body)
{
    auto* row = new QHBoxLayout;
    auto* saved = new ToneLabel(toQString(Strings::Settings::keysSaved()), Palette::ink, body);
    saved->setFont(Typeface::system(12.5));
    row->addWidget(saved);
    auto* remove = new OutlineButton(toQString(Strings::Settings::deleteKey()), true, body);
    remove->setObjectName("deleteAppleAds");
    remove->setEnabled(!m_keys->adsBusy());
    connect(remove, &QAbstractButton::clicked, this, [this] { m_keys->deleteAppleAds(); });
    row->addWidget(remove);
    row->addStretch();
    column.addLayout(row);
    if (const auto& refused = m_keys->adsRefusedAt()) {
        const auto day = Strings::shortDay(Day::of(*refused, Calendar::current()));
        column.addWidget(
            new OutcomeLine(toQString(Strings::Settings::adsRefused(day)), false, body));
    }
}

// The four fields of the keys and, for a generated pair, its public key to paste in Apple Ads.
void SettingsScreen::addKeyFields(QVBoxLayout& column, QWidget* body)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    const QString labels[4] = {"Client ID", "Team ID", "Key ID",
                               toQString(Strings::Settings::privateKey())};
    const QString placeholders[4] = {
        "SEARCHADS.…", "SEARCHADS.…", {}, "-----BEGIN EC PRIVATE KEY-----"};
    for (int index = 0; index < 4; ++index) {
        auto* label = new ToneLabel(labels[index], Palette::ink, body);
        label->setFont(Typeface::system(12.5));
        auto* field = new CharterField(body);
        field->setPlaceholderText(placeholders[index]);
        if (index == 3) {
            // The private key is never shown in clear, nor kept by the field's undo.
            field->setEchoMode(QLineEdit::Password);
            if (m_keys->keyPair() && m_adsTyped[3].isEmpty())
                m_adsTyped[3] = toQString(m_keys->keyPair()->privatePEM);
        }
        field->setText(m_adsTyped[index]);
        m_adsFields[index] = field;
        grid->addWidget(label, index, 0);
        grid->addWidget(field, index, 1);
    }
    column.addLayout(grid);
    if (const auto& pair = m_keys->keyPair()) {
        auto* key = publicKeyBlock(toQString(pair->publicPEM), body);
        key->setObjectName("publicKey");
        column.addWidget(key);
        column.addWidget(sectionNote(Strings::Guide::keyPairNote(), 11.5, body));
    }
}

// Copy or discard the generated pair (or create one), then save the four fields in the keyring.
void SettingsScreen::addKeyButtons(QVBoxLayout& column, QWidget* body)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    if (m_keys->keyPair()) {
        auto* copy = new OutlineButton(toQString(Strings::Guide::copyPublicKey()), true, body);
        copy->setObjectName("copyPublicKey");
        connect(copy, &QAbstractButton::clicked, this, [this] {
            if (!m_keys->keyPair()) return;
            QApplication::clipboard()->setText(toQString(m_keys->keyPair()->publicPEM));
            m_keys->setKeysOutcome(
                ActionOutcome{std::string(Strings::Guide::publicKeyCopied()), true});
        });
        row->addWidget(copy);
        auto* discard =
            new OutlineButton(toQString(Strings::Settings::discardKeyPair()), true, body);
        discard->setObjectName("discardKeyPair");
        connect(discard, &QAbstractButton::clicked, this, [this] {
            // The private key field goes with the pair it was filled from; a key typed or
            // pasted over it stays.
            if (m_keys->keyPair() && m_adsTyped[3] == toQString(m_keys->keyPair()->privatePEM))
                m_adsTyped[3].clear();
            m_keys->discardKeyPair();
        });
        row->addWidget(discard);
    } else {
        auto* create = new OutlineButton(toQString(Strings::Guide::createKeyPair()), true, body);
        create->setObjectName("createKeyPair");
        connect(create, &QAbstractButton::clicked, this, [this] {
            m_adsTyped[3].clear();
            m_keys->createKeyPair();
        });
        row->addWidget(create);
    }
    auto* save = new InkButton(toQString(Strings::Settings::saveInKeychain()), true, body);
    save->setObjectName("saveAppleAds");
    const auto refresh = [this, save] {
        bool filled = !m_keys->adsBusy();
        for (const auto& typed : m_adsTyped)
            filled = filled && !typed.isEmpty();
        save->setEnabled(filled);
    };
    for (int index = 0; index < 4; ++index)
        connect(m_adsFields[index], &QLineEdit::textChanged, this,
                [this, index, refresh](const QString& text) {
                    m_adsTyped[index] = text;
                    refresh();
                });
    refresh();
    connect(save, &QAbstractButton::clicked, this, [this] {
        m_keys->saveAppleAds(m_adsTyped[0].toStdString(), m_adsTyped[1].toStdString(),
                             m_adsTyped[2].toStdString(), m_adsTyped[3].toStdString(),
                             [self = QPointer(this)](bool kept) {
                                 if (self && kept) self->m_adsTyped[3].clear();
                             });
    });
    row->addWidget(save);
    row->addStretch();
    column.addLayout(row);
}

QWidget* SettingsScreen::assistantSection()
{
    auto [panel, column] = titledSection(Strings::Settings::aiAssistant(), this);
    m_assistant = new MCPSetupView(toQString(MCPSetup::config(m_services.programFolder)), panel);
    column->addWidget(m_assistant);
    return panel;
}

QWidget* SettingsScreen::dataSection()
{
    auto [panel, column] = titledSection(Strings::Settings::data(), this);
    const auto folder = m_services.dataFolder;
    if (folder)
        column->addWidget(new SelectableText(toQString(folder->string()), settingsMonospaced(12),
                                             Palette::graphite, {}, panel));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* show = new OutlineButton(toQString(Strings::Settings::showInFinder()), true, panel);
    connect(show, &QAbstractButton::clicked, this, [folder] {
        if (folder) QDesktopServices::openUrl(QUrl::fromLocalFile(toQString(folder->string())));
    });
    row->addWidget(show);
    auto* backups = new OutlineButton(toQString(Strings::Settings::backups()), true, panel);
    connect(backups, &QAbstractButton::clicked, this, [folder] {
        if (folder)
            QDesktopServices::openUrl(
                QUrl::fromLocalFile(toQString(DataPaths{*folder, {}}.backups().string())));
    });
    row->addWidget(backups);
    m_exportHistory = new OutlineButton(toQString(Strings::Toolbar::exportHistory()), true, panel);
    m_exportHistory->setObjectName(QStringLiteral("exportHistory"));
    m_exportHistory->setToolTip(plainToolTip(toQString(Strings::Settings::exportHistoryHelp())));
    connect(m_exportHistory, &QAbstractButton::clicked, this,
            [this] { static_cast<void>(m_model.exportHistory()); });
    row->addWidget(m_exportHistory);
    row->addStretch();
    column->addLayout(row);
    column->addWidget(sectionNote(Strings::Settings::dataNote(), 11.5, panel));
    // What the folder keeps of backups and raw answers, once the page has read it from the disk.
    if (m_services.keptPaths) {
        auto* holder = new QWidget(panel);
        auto* holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        column->addWidget(holder);
        const auto show = [this, holder] {
            const auto& kept = m_page->keeping();
            if (!kept || m_storageLine) return;
            m_storageLine =
                new GlyphText(toQString(Strings::Health::keeping(*kept)), Ph::archive, 15,
                              PhWeight::regular, Typeface::system(12), Palette::ink, holder);
            holder->layout()->addWidget(m_storageLine);
        };
        show();
        connect(m_page.get(), &SettingsPage::changed, holder, [show](SettingsPage::Field field) {
            if (field == SettingsPage::Field::keeping) show();
        });
    }
    // The history export's outcome shows here while the page is open.
    auto* notice = new ToneLabel(QString(), Palette::ink, panel);
    notice->setTextFormat(Qt::PlainText);
    notice->setWordWrap(true);
    notice->setFont(Typeface::system(12));
    const auto showNotice = [this, notice] {
        const auto& text = m_model.notice();
        notice->setText(text ? toQString(*text) : QString());
        notice->setVisible(text.has_value());
    };
    showNotice();
    connect(&m_model, &AppModel::changed, notice, [showNotice](AppModel::Prop prop) {
        if (prop == AppModel::Prop::notice) showNotice();
    });
    column->addWidget(notice);
    return panel;
}

} // namespace tallisk
