#pragma once

#include "Pages/Settings/WebhookModel.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace tallisk {

class ChannelRow;
class OutcomeLine;

// The webhook row of the alerts: paste one incoming-webhook address, keep it in the keyring, send
// a test, see the last delivery or failure, remove it after a question. It shows the page's webhook
// model and forwards intent to it; the address pasted stays here until it is kept.
class AlertsOutsideSection final : public QWidget {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // `now`: the clock the last delivery's or failure's time is told from; the system's when
    // empty.
    explicit AlertsOutsideSection(WebhookModel& model, QWidget* parent = nullptr, Clock now = {});

    void save();
    void test();
    void remove();
    // Opens the address field, as the add button does.
    void add();
    void cancel();

    const std::optional<ActionOutcome>& outcome() const { return m_model.outcome(); }
    const std::optional<WebhookShown>& shown() const { return m_model.shown(); }
    bool saving() const { return m_model.saving(); }
    bool testing() const { return m_model.testing(); }
    QLineEdit* field() const { return m_field; }
    QMessageBox* removal() const { return m_removal; }
    ChannelRow& row() const { return *m_row; }
    void setPasted(const QString& text);

private:
    void rebuild();
    void addShown(QVBoxLayout& column, QWidget* detail);
    void addAddressField(QVBoxLayout& column, QWidget* detail);
    QWidget* trailingButtons();
    void askRemoval();

    WebhookModel& m_model;
    Clock m_now;
    QString m_pasted;
    bool m_adding = false;
    ChannelRow* m_row;
    QLineEdit* m_field = nullptr;
    QPointer<QMessageBox> m_removal;
};

} // namespace tallisk
