#pragma once

#include "Consoles/ConnectionGuide.h"
#include "Pages/Settings/SettingsModel.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class QVBoxLayout;

namespace tallisk {

class OutlineButton;

// The panel in which the user connects the store consoles: App Store Connect keys (one per team),
// each with a test and a removal that asks first; the Google Play service account, whose deletion
// asks first too; and the Play
// Console reports bucket. It shows the model and forwards intent to it; the key file chosen and
// the IDs typed stay here until they are saved.
class StoreConnectionsSection final : public QWidget {
public:
    using ShowGuide = std::function<void(ConnectionGuide::Service)>;
    // Picks one file and gives its path; none when cancelled. Replaced in tests.
    using ChooseFile = std::function<std::optional<QString>(const QString& filter)>;

    StoreConnectionsSection(SettingsModel& model, ShowGuide showGuide, QWidget* parent = nullptr);

    void setChooseFile(ChooseFile choose) { m_choose = std::move(choose); }
    void chooseKeyFile();
    void choosePlayFile();
    // Asks before removing the key, or the Play service account; `confirm` answers for the dialog
    // in tests.
    using Confirm =
        std::function<bool(const QString& question, const QString& message, const QString& action)>;
    void askRemove(const SettingsModel::Entry& entry);
    void askDeletePlay();
    void setConfirm(Confirm confirm) { m_confirm = std::move(confirm); }
    QLineEdit* bucketField() const { return m_bucketField; }

private:
    void rebuild();
    // The key form emptied and closed once its key is kept.
    void clearKeyForm();
    void addKeyRows(QVBoxLayout& column);
    void addKeyForm(QVBoxLayout& column);
    void addPlayRows(QVBoxLayout& column);
    void addBucketRow(QVBoxLayout& column);
    // Asks for a file and has the model read it; `use` gets its path and bytes on this thread.
    void readFile(const QString& filter, std::function<void(const QString&, std::string)> use);

    SettingsModel& m_model;
    ShowGuide m_showGuide;
    ChooseFile m_choose;
    Confirm m_confirm;
    bool m_addingKey = false;
    QString m_issuerID;
    QString m_keyID;
    std::string m_keyFile;
    QString m_keyFileName;
    QWidget* m_body = nullptr;
    QLineEdit* m_bucketField = nullptr;
};

} // namespace tallisk
