#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace tallisk {

// Turns SIGTERM (the session ending, a `kill`) into the application's own quit, so that the
// program ends as it does from the menu: its jobs stop, its database closes. The handler only
// writes a byte into a socket pair; the main thread reads it through a socket notifier and quits
// there, since nothing else may be done inside a signal handler. One per process, made after the
// QApplication.
class QuitOnSignal final : public QObject {
public:
    QuitOnSignal();
    ~QuitOnSignal() override;

    QuitOnSignal(const QuitOnSignal&) = delete;
    QuitOnSignal& operator=(const QuitOnSignal&) = delete;

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace tallisk
