#include "SettingsScreen/StoreConnectionsSection.h"

#include "SettingsScreen/SettingsText.h"
#include "Controls/CharterField.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Controls/TextLinkButton.h"
#include "Glyphs/PhIcon.h"
#include "Instruments/Eyebrow.h"
#include "Strings/Connections.h"
#include "Strings/Guide.h"
#include "Strings/Settings.h"
#include "Strings/StoreHistory.h"
#include "Theme/Discard.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/RuleLine.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Working/OutcomeLine.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <QFileDialog>
#include <QPushButton>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>

namespace tallisk {

namespace {

WrappedText* connectionNote(std::string_view text, QWidget* parent)
{
    return new WrappedText(toQString(text), Typeface::system(11.5), Palette::graphite, 0, parent);
}

QWidget* connectionHeading(std::string_view text, const std::function<void()>& guide,
                           QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* title = new ToneLabel(toQString(text), Palette::ink, row);
    title->setFont(Typeface::system(13, QFont::DemiBold));
    layout->addWidget(title);
    auto* link = new TextLinkButton(toQString(Strings::Guide::howToConnect()), row);
    QObject::connect(link, &QAbstractButton::clicked, row, guide);
    layout->addWidget(link);
    layout->addStretch();
    return row;
}

ToneLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* made = new ToneLabel(text, Palette::ink, parent);
    made->setFont(Typeface::system(12.5));
    return made;
}

} // namespace

StoreConnectionsSection::StoreConnectionsSection(SettingsModel& model, ShowGuide showGuide,
                                                 QWidget* parent)
    : QWidget(parent), m_model(model), m_showGuide(std::move(showGuide))
{
    m_choose = [this](const QString& filter) -> std::optional<QString> {
        const auto path = QFileDialog::getOpenFileName(this, {}, {}, filter);
        if (path.isEmpty()) return std::nullopt;
        return path;
    };
    m_confirm = [this](const QString& question, const QString& message, const QString& action) {
        QMessageBox box(QMessageBox::Warning, question, message, QMessageBox::NoButton, this);
        box.setText(question);
        box.setInformativeText(message);
        auto* remove = box.addButton(action, QMessageBox::DestructiveRole);
        box.addButton(QMessageBox::Cancel);
        box.exec();
        return box.clickedButton() == remove;
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_model, &SettingsModel::changed, this, [this] { rebuild(); });
    rebuild();
}

void StoreConnectionsSection::readFile(const QString& filter,
                                       std::function<void(const QString&, std::string)> use)
{
    const auto path = m_choose(filter);
    if (!path) return;
    // The model outlives the section: what it read lands only while the section stands.
    const QPointer<StoreConnectionsSection> self(this);
    m_model.readKeyFile(*path, [self, path = *path, use = std::move(use)](std::string bytes) {
        if (self) use(path, std::move(bytes));
    });
}

void StoreConnectionsSection::chooseKeyFile()
{
    readFile("*.p8", [this](const QString& path, std::string bytes) {
        // Invalid UTF-8 is replaced, so a wrong file fails as an unreadable key when saved.
        m_keyFile = QString::fromStdString(bytes).toStdString();
        m_keyFileName = QFileInfo(path).fileName();
        m_model.setOutcome(std::nullopt);
    });
}

void StoreConnectionsSection::choosePlayFile()
{
    readFile("*.json", [this](const QString&, std::string bytes) { m_model.savePlay(bytes); });
}

void StoreConnectionsSection::askRemove(const SettingsModel::Entry& entry)
{
    const auto question =
        toQString(Strings::Connections::removeQuestion(entry.keyID.value_or(std::string())));
    if (m_confirm(question, toQString(Strings::Connections::removeMessage()),
                  toQString(Strings::Connections::remove())))
        m_model.remove(entry);
}

void StoreConnectionsSection::askDeletePlay()
{
    // The JSON key file may be long gone: the account is not deleted on a single click.
    if (m_confirm(toQString(Strings::Connections::removePlayQuestion()),
                  toQString(Strings::Connections::removePlayMessage()),
                  toQString(Strings::Settings::deleteKey())))
        m_model.deletePlay();
}

void StoreConnectionsSection::clearKeyForm()
{
    m_addingKey = false;
    m_issuerID.clear();
    m_keyID.clear();
    m_keyFile.clear();
    m_keyFileName.clear();
    rebuild();
}

void StoreConnectionsSection::rebuild()
{
    discard(m_body);
    m_body = new QWidget(this);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(makeEyebrow(Strings::Connections::title(), m_body));

    const auto& keys = m_model.keys();
    addKeyRows(*column);
    if (!keys.empty() && !m_addingKey) {
        auto* add =
            new OutlineButton(toQString(Strings::Connections::addAnotherKey()), true, m_body);
        add->setToolTip(toQString(Strings::Connections::addAnotherHelp()));
        connect(add, &QAbstractButton::clicked, this, [this] {
            m_addingKey = true;
            rebuild();
        });
        auto* row = new QHBoxLayout;
        row->addWidget(add);
        row->addStretch();
        column->addLayout(row);
    } else {
        addKeyForm(*column);
    }
    column->addWidget(connectionNote(Strings::Connections::appStoreConnectNote(), m_body));
    column->addSpacing(4);
    column->addWidget(new RuleLine(m_body));
    column->addSpacing(4);

    addPlayRows(*column);
    addBucketRow(*column);
    if (const auto& outcome = m_model.outcome())
        column->addWidget(new OutcomeLine(toQString(outcome->message), outcome->succeeded, m_body));
    layout()->addWidget(m_body);
}

// The heading of the App Store Connect keys, then one row per key with its test and removal.
void StoreConnectionsSection::addKeyRows(QVBoxLayout& column)
{
    const auto& keys = m_model.keys();
    column.addWidget(connectionHeading(
        keys.size() < 2 ? Strings::Connections::appStoreConnectKey()
                        : Strings::Connections::appStoreConnectKeys(),
        [this] { m_showGuide(ConnectionGuide::Service::appStoreConnect); }, m_body));
    for (const auto& entry : keys) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        auto* icon = new PhIcon(Ph::key, 15, PhWeight::regular, m_body);
        icon->setTone(Palette::graphite);
        row->addWidget(icon);
        auto* name = fieldLabel(entry.keyID ? toQString(Strings::Connections::keyRow(*entry.keyID))
                                            : toQString(Strings::Connections::keptKey()),
                                m_body);
        if (entry.keyID) name->setFont(settingsMonospaced(12.5));
        row->addWidget(name);
        row->addStretch();
        row->addSpacing(12);
        const bool busy = m_model.testing() == entry.name;
        auto* test = new OutlineButton({}, true, m_body);
        test->setLabel(new WorkLabel(toQString(Strings::Connections::test()), std::nullopt, busy,
                                     toQString(Strings::Connections::testing()), test));
        test->setToolTip(toQString(Strings::Connections::testHelp()));
        setWorking(*test, busy);
        connect(test, &QAbstractButton::clicked, this, [this, entry] { m_model.test(entry); });
        row->addWidget(test);
        auto* remove = new OutlineButton(toQString(Strings::Connections::remove()), true, m_body);
        connect(remove, &QAbstractButton::clicked, this, [this, entry] { askRemove(entry); });
        row->addWidget(remove);
        column.addLayout(row);
        const auto seen = m_model.seen().find(entry.name);
        if (seen != m_model.seen().end()) column.addWidget(connectionNote(seen->second, m_body));
    }
}

// The form of a new key: its two IDs, its file, save and, beside other keys, cancel.
void StoreConnectionsSection::addKeyForm(QVBoxLayout& column)
{
    const bool others = !m_model.keys().empty();
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    auto* issuer = new CharterField(m_body);
    issuer->setObjectName("issuerID");
    issuer->setText(m_issuerID);
    auto* keyID = new CharterField(m_body);
    keyID->setObjectName("keyID");
    keyID->setText(m_keyID);
    grid->addWidget(fieldLabel("Issuer ID", m_body), 0, 0);
    grid->addWidget(issuer, 0, 1);
    grid->addWidget(fieldLabel("Key ID", m_body), 1, 0);
    grid->addWidget(keyID, 1, 1);
    grid->addWidget(fieldLabel(toQString(Strings::Settings::privateKey()), m_body), 2, 0);
    auto* fileRow = new QHBoxLayout;
    auto* choose =
        new OutlineButton(toQString(Strings::Connections::chooseKeyFile()), true, m_body);
    connect(choose, &QAbstractButton::clicked, this, [this] {
        chooseKeyFile();
        rebuild();
    });
    fileRow->addWidget(choose);
    auto* fileName = new ToneLabel(m_keyFileName, Palette::graphite, m_body);
    fileName->setTextFormat(Qt::PlainText);
    fileRow->addWidget(fileName, 1);
    grid->addLayout(fileRow, 2, 1);
    column.addLayout(grid);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    auto* save = new InkButton(toQString(Strings::Settings::saveInKeychain()), true, m_body);
    const auto refresh = [this, save] {
        save->setEnabled(!m_model.busy() && !m_issuerID.isEmpty() && !m_keyID.isEmpty() &&
                         !m_keyFile.empty());
    };
    refresh();
    connect(issuer, &QLineEdit::textEdited, this, [this, refresh](const QString& text) {
        m_issuerID = text;
        refresh();
    });
    connect(keyID, &QLineEdit::textEdited, this, [this, refresh](const QString& text) {
        m_keyID = text;
        refresh();
    });
    connect(save, &QAbstractButton::clicked, this, [this] {
        m_model.saveAppStoreConnect(m_issuerID.toStdString(), m_keyID.toStdString(), m_keyFile,
                                    [self = QPointer(this)](bool kept) {
                                        // The page's model outlives this section (a
                                        // rebuilt page, a closed one): a late answer
                                        // finds nothing to clear.
                                        if (!self || !kept) return;
                                        self->clearKeyForm();
                                    });
    });
    actions->addWidget(save);
    if (others) {
        auto* cancel = new OutlineButton(toQString(Strings::Connections::cancel()), true, m_body);
        connect(cancel, &QAbstractButton::clicked, this, [this] {
            m_addingKey = false;
            rebuild();
        });
        actions->addWidget(cancel);
    }
    actions->addStretch();
    column.addLayout(actions);
}

// The Google Play service account: connected with its removal, or the file to choose.
void StoreConnectionsSection::addPlayRows(QVBoxLayout& column)
{
    column.addWidget(connectionHeading(
        Strings::Connections::playServiceAccount(),
        [this] { m_showGuide(ConnectionGuide::Service::googlePlay); }, m_body));
    auto* playRow = new QHBoxLayout;
    if (m_model.playSaved()) {
        playRow->addWidget(fieldLabel(toQString(Strings::Connections::connected()), m_body));
        auto* remove = new OutlineButton(toQString(Strings::Settings::deleteKey()), true, m_body);
        remove->setObjectName("deletePlay");
        connect(remove, &QAbstractButton::clicked, this, [this] { askDeletePlay(); });
        playRow->addWidget(remove);
    } else {
        auto* choose =
            new OutlineButton(toQString(Strings::Connections::chooseJSONFile()), true, m_body);
        connect(choose, &QAbstractButton::clicked, this, [this] { choosePlayFile(); });
        playRow->addWidget(choose);
    }
    playRow->addStretch();
    column.addLayout(playRow);
    column.addWidget(connectionNote(Strings::Connections::playNote(), m_body));
}

// The Play Console reports bucket, typed and saved.
void StoreConnectionsSection::addBucketRow(QVBoxLayout& column)
{
    column.addSpacing(8);
    auto* bucketTitle = fieldLabel(toQString(Strings::StoreHistory::bucketTitle()), m_body);
    bucketTitle->setFont(Typeface::system(13, QFont::DemiBold));
    column.addWidget(bucketTitle);
    auto* bucketRow = new QHBoxLayout;
    bucketRow->setSpacing(8);
    m_bucketField = new CharterField(m_body);
    m_bucketField->setFont(settingsMonospaced(12.5));
    m_bucketField->setPlaceholderText(toQString(Strings::StoreHistory::bucketExample()));
    m_bucketField->setText(toQString(m_model.bucket()));
    bucketRow->addWidget(m_bucketField, 1);
    auto* saveBucket = new OutlineButton(toQString(Strings::StoreHistory::save()), true, m_body);
    saveBucket->setEnabled(!m_model.bucket().empty() && !m_model.busy());
    connect(m_bucketField, &QLineEdit::textEdited, this, [this, saveBucket](const QString& text) {
        m_model.setBucket(text.toStdString());
        saveBucket->setEnabled(!text.isEmpty() && !m_model.busy());
    });
    connect(saveBucket, &QAbstractButton::clicked, this, [this] { m_model.saveBucket(); });
    bucketRow->addWidget(saveBucket);
    column.addLayout(bucketRow);
    column.addWidget(connectionNote(Strings::StoreHistory::bucketHelp(), m_body));
}

} // namespace tallisk
