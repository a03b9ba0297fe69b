#pragma once

#include <QDialog>

#include <qcoro/qcorotask.h>

class QLabel;

namespace tallisk {

class AppModel;
class InkButton;
class OutlineButton;
class ToneLabel;
class WorkLabel;

// The offer to install a copy of Ranquill that runs from elsewhere (a download, a build folder),
// made once: where it runs and why installing matters, the last attempt's refusal or failure
// under it, and two buttons. "Not Now" (Escape) closes it; "Install Ranquill" (Return) installs
// this copy through the model, which reopens the installed copy or tells what went wrong, the
// sheet staying open with the message. The window opens it while `AppModel::offersMove()` holds;
// closing it by any means clears that, and clearing it closes the sheet. The model must outlive
// the sheet.
class MoveSheet final : public QDialog {
public:
    static constexpr int kWidth = 460;

    MoveSheet(AppModel& model, QWidget* parent = nullptr);
    ~MoveSheet() override;

    const QLabel& title() const;
    const ToneLabel& detail() const { return *m_detail; }
    // Shown only while the model holds a message.
    const ToneLabel& message() const { return *m_message; }
    OutlineButton& notNowButton() const { return *m_notNow; }
    InkButton& installButton() const { return *m_install; }
    // Whether an installation started here is still running.
    bool installing() const { return m_installing; }
    const WorkLabel& installLabel() const { return *m_installLabel; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showMessage();
    void fit();
    QCoro::Task<> install();

    AppModel& m_model;
    ToneLabel* m_title;
    ToneLabel* m_detail;
    ToneLabel* m_message;
    OutlineButton* m_notNow;
    InkButton* m_install;
    WorkLabel* m_installLabel;
    bool m_installing = false;
};

} // namespace tallisk
