#pragma once

#include "Agent/FailureNotice.h"
#include "Records/AlertTopic.h"
#include "SettingsScreen/AlertsOutsideSection.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

namespace tallisk {

class AlertSettingsModel;
class EmailRow;
class InkSwitch;
class InkSwitchRow;

// The alerts part of the settings: a header, where alerts go (notifications on this computer, the
// e-mail, the webhook), what to send (a switch per topic, each counting for every channel) and a
// sample mail. It owns no data: the model holds the choices and the e-mail flow, the screen gives
// the stored notification permission and the two actions that reach the desktop. The settings
// page's models read the marks as the page opens and again whenever the program becomes active.
class AlertsSection final : public QWidget {
public:
    struct Actions {
        std::function<void()> askPermission;
        std::function<void()> openNotificationSettings;
    };

    AlertsSection(AlertSettingsModel& model, std::optional<NotificationPermission> permission,
                  Actions actions, WebhookModel& webhook, bool picture, QWidget* parent = nullptr);

    InkSwitch& notificationsSwitch() const { return *m_notifications; }
    InkSwitchRow& topicRow(AlertTopic topic) const { return *m_topics.at(topic); }
    EmailRow& emailRow() const { return *m_email; }
    AlertsOutsideSection& webhookRow() const { return *m_webhook; }
    // The notifications detail: its text, the warning and the buttons the permission calls for.
    QWidget* notificationsDetail() const { return m_notificationsDetail; }

private:
    void rebuildNotificationsDetail();
    void followChoices();

    AlertSettingsModel& m_model;
    std::optional<NotificationPermission> m_permission;
    Actions m_actions;
    InkSwitch* m_notifications = nullptr;
    class ChannelRow* m_notificationsRow = nullptr;
    QWidget* m_notificationsDetail = nullptr;
    std::map<AlertTopic, InkSwitchRow*> m_topics;
    EmailRow* m_email = nullptr;
    AlertsOutsideSection* m_webhook = nullptr;
};

// Draws the alerts section alone into a PNG file at twice its size in points, for the developer
// harness: 24 points of margin, the section at the top on paper, in the dark or light appearance
// and the interface's language, in picture mode (no live field, the current code box marked).
// Throws the writing error; nothing is written when drawing fails.
void renderAlerts(AlertSettingsModel& model, std::optional<NotificationPermission> permission,
                  WebhookChannel webhook, bool dark, double width, double height,
                  const std::filesystem::path& to);

} // namespace tallisk
