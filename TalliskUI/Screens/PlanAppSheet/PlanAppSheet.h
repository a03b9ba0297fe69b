#pragma once

#include "AppModel/AppModelState.h"

#include <QDialog>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tallisk {

class ChoiceChip;
class FlowLayout;
class InkButton;
class OutlineButton;
class PlanAppForm;
class SheetPlacement;
class ToneLabel;

// The sheet in which an app not out yet is planned: name, what it does, store, countries and
// keywords, all kept in the form. Create hands the form to `create`; the model closes the sheet
// on success, and a failure stays shown in the footer. Cancel closes it at once.
class PlanAppSheet final : public QDialog {
public:
    using Create = std::function<QCoro::Task<ActionOutcome>()>;
    static constexpr int kWidth = 560;
    static constexpr int kBriefHeight = 96;
    // The keywords input grows up to this many lines, then scrolls.
    static constexpr int kKeywordLines = 3;

    PlanAppSheet(std::shared_ptr<PlanAppForm> form, Create create, std::function<void()> cancel,
                 QWidget* parent = nullptr);

    // Starts a create unless the form is refused or one already runs.
    void run();

    PlanAppForm& form() const { return *m_form; }
    QLineEdit& nameField() const { return *m_name; }
    QPlainTextEdit& briefField() const { return *m_brief; }
    QPlainTextEdit& keywordsField() const { return *m_keywords; }
    ToneLabel& counter() const { return *m_counter; }
    QWidget& briefBox() const { return *m_briefBox; }
    const std::vector<ChoiceChip*>& storeChips() const { return m_storeChips; }
    const std::vector<ChoiceChip*>& countryChips() const { return m_countryChips; }
    QToolButton& addCountry() const { return *m_add; }
    InkButton& createButton() const { return *m_create; }
    OutlineButton& cancelButton() const { return *m_cancel; }
    QWidget* outcomeLine() const { return m_outcome; }
    // The placeholder under the brief's editor while the brief is empty.
    QWidget& briefPlaceholder() const { return *m_placeholder; }
    // The form, which scrolls inside the sheet in a short window.
    QScrollArea& scroll() const { return *m_scroll; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    QWidget* field(const QString& title, const std::optional<QString>& note, QWidget* trailing,
                   QWidget* content, QWidget* parent);
    void refresh();
    void refreshCountries();
    QCoro::Task<> awaitCreate();

    std::shared_ptr<PlanAppForm> m_form;
    Create m_createAction;
    std::function<void()> m_cancelAction;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_footer = nullptr;
    SheetPlacement* m_placement = nullptr;
    QLineEdit* m_name = nullptr;
    QPlainTextEdit* m_brief = nullptr;
    QWidget* m_briefBox = nullptr;
    QWidget* m_placeholder = nullptr;
    ToneLabel* m_counter = nullptr;
    std::vector<ChoiceChip*> m_storeChips;
    QWidget* m_countries = nullptr;
    FlowLayout* m_countryFlow = nullptr;
    std::vector<ChoiceChip*> m_countryChips;
    QToolButton* m_add = nullptr;
    QPlainTextEdit* m_keywords = nullptr;
    QVBoxLayout* m_footerOutcome = nullptr;
    QWidget* m_outcome = nullptr;
    OutlineButton* m_cancel = nullptr;
    InkButton* m_create = nullptr;
};

} // namespace tallisk
