#pragma once

#include "Glyphs/Ph.h"
#include "Pages/Settings/AlertSettingsModel.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLineEdit;

class QVBoxLayout;
class QHBoxLayout;

namespace tallisk {

class CodeBoxes;
class InkSwitch;

// The layout of a row of the where-alerts-go panel: the channel's glyph, its bold title with a
// detail block under it, and a control at the trailing edge. The detail and the control may be
// replaced as the channel's state changes.
class ChannelRow final : public QWidget {
public:
    ChannelRow(Ph icon, const QString& title, QWidget* parent = nullptr);

    // Takes ownership; the earlier one is discarded (hidden at once, deleted after the events under
    // way). None leaves the place empty.
    void setDetail(QWidget* detail);
    void setTrailing(QWidget* trailing);
    QWidget* detail() const { return m_detail; }
    QWidget* trailing() const { return m_trailing; }

private:
    QVBoxLayout* m_text;
    QHBoxLayout* m_row;
    QWidget* m_detail = nullptr;
    QWidget* m_trailing = nullptr;
};

// The e-mail channel: walks the user through the address and its confirmation code as the alert
// settings move through their steps, with the pause switch, the removal behind a question and one
// problem or success line. It shows the model and calls its operations, nothing more. In picture
// mode the address field is drawn, not live.
class EmailRow final : public QWidget {
public:
    EmailRow(AlertSettingsModel& model, bool picture, QWidget* parent = nullptr);

    ChannelRow& row() const { return *m_row; }
    // The parts of the step shown, for the ones that look at them; none outside their step.
    QLineEdit* addressField() const { return m_address; }
    CodeBoxes* codeBoxes() const { return m_boxes; }
    InkSwitch* pauseSwitch() const { return m_switch; }
    QMessageBox* removal() const { return m_removal; }
    // How many times the code boxes were asked to shake.
    int shakes() const { return m_shakes; }

private:
    void rebuild();
    void rebuildNote();
    QWidget* stepContent();
    QWidget* addressStep();
    QWidget* codeStep(const std::string& address, const QString& waiting, bool spent);
    QWidget* confirmedStep(const EmailStep::Verified& verified);
    void askRemoval();

    AlertSettingsModel& m_model;
    bool m_picture;
    ChannelRow* m_row;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_note = nullptr;
    QLineEdit* m_address = nullptr;
    CodeBoxes* m_boxes = nullptr;
    InkSwitch* m_switch = nullptr;
    QPointer<QMessageBox> m_removal;
    int m_shakes = 0;
};

} // namespace tallisk
