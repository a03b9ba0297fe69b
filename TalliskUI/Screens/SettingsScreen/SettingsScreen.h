#pragma once

#include "AppModel/AppModelState.h"
#include "Consoles/ConnectionGuide.h"
#include "Storage/DataPaths.h"
#include "Platform/WakeSchedule.h"
#include "Pages/Settings/SettingsModel.h"
#include "Pages/Settings/SettingsPage.h"
#include "Pages/Settings/SettingsServices.h"

#include <QPointer>
#include <QScrollArea>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QSpinBox;
class QVBoxLayout;

namespace tallisk {

class AppModel;
class InkButton;
class MCPSetupView;
class OutlineButton;
class StoreConnectionsSection;
class WakeToggle;
class WorkLabel;

// The settings page: language, the introduction, the daily measuring time, the network backup and
// the daily wake, the alerts, the Apple Ads keys, the store connections, the AI assistant's
// configuration and the data folder, over the page's models that the window model made and reads
// afresh each time the page opens; it shows the connection guide for whichever section asks.
class SettingsScreen final : public QScrollArea {
public:
    static constexpr int kMaxWidth = 820;

    SettingsScreen(AppModel& model, std::shared_ptr<SettingsPage> pageModels,
                   QWidget* parent = nullptr);
    ~SettingsScreen() override;

    SettingsModel& keys() const { return *m_keys; }
    StoreConnectionsSection& connections() const { return *m_connections; }
    MCPSetupView& assistant() const { return *m_assistant; }
    WakeToggle& wakeToggle() const { return *m_wake; }
    QSpinBox& hourStepper() const { return *m_hour; }
    QSpinBox& minuteStepper() const { return *m_minute; }
    InkButton& applyButton() const { return *m_apply; }
    OutlineButton& exportHistoryButton() const { return *m_exportHistory; }
    int wakeFollow() const { return m_wakeFollow; }
    // The Apple Ads form's fields; null while the saved row shows.
    QLineEdit* adsField(int index) const;
    // The storage line of the data section; null until read, and without a runtime.
    QWidget* storageLine() const { return m_storageLine; }
    // The open guide; null when none.
    QWidget* guide() const { return m_guide; }
    void showGuide(ConnectionGuide::Service service);

private:
    QWidget* languageSection();
    QWidget* introductionSection();
    QWidget* dailySection();
    QWidget* backupSection();
    QWidget* alertsHolder();
    QWidget* adsSection();
    QWidget* assistantSection();
    QWidget* dataSection();
    void rebuildAds();
    void addSavedKeys(QVBoxLayout& column, QWidget* body);
    void addKeyFields(QVBoxLayout& column, QWidget* body);
    void addKeyButtons(QVBoxLayout& column, QWidget* body);
    void rebuildServices();
    void apply();

    AppModel& m_model;
    std::shared_ptr<SettingsPage> m_page;
    const SettingsServices& m_services;
    SettingsModel* m_keys;
    StoreConnectionsSection* m_connections = nullptr;
    MCPSetupView* m_assistant = nullptr;
    WakeToggle* m_wake = nullptr;
    QSpinBox* m_hour = nullptr;
    QSpinBox* m_minute = nullptr;
    InkButton* m_apply = nullptr;
    OutlineButton* m_exportHistory = nullptr;
    WorkLabel* m_applyLabel = nullptr;
    QWidget* m_scheduleOutcome = nullptr;
    bool m_applying = false;
    int m_wakeFollow = 0;
    QWidget* m_adsBody = nullptr;
    QWidget* m_servicesBody = nullptr; // the service token row, when the build names services
    QString m_serviceTyped;
    QLineEdit* m_adsFields[4] = {nullptr, nullptr, nullptr, nullptr};
    // The typed identifiers outlive a rebuild of the form, as the page keeps them.
    QString m_adsTyped[4];
    QPointer<QWidget> m_guide;
    QWidget* m_storageLine = nullptr;
};

} // namespace tallisk
