#pragma once

#include "CatalogueSheet/CatalogueModel.h"
#include "Controls/TextLinkButton.h"

#include <QDialog>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace tallisk {

class IconSource;
class InkButton;
class OutlineButton;
class WorkLabel;

// The sheet listing the apps of the user's developer accounts to pick from, one list per source
// and store, with a filter, and ticks for a whole list. Its main button hands the ticked apps to
// `commit`: an answer stays shown in the footer, none closes the sheet. The model is the caller's
// too: it fills the lists as the read lands, then calls `refresh`.
class CatalogueSheet final : public QDialog {
public:
    using Commit =
        std::function<QCoro::Task<std::optional<ActionOutcome>>(std::vector<CatalogueApp> apps)>;

    // The apps' icons come from `icons`; none: placeholders.
    CatalogueSheet(std::shared_ptr<CatalogueModel> model, Commit commit,
                   const IconSource* icons = nullptr, QWidget* parent = nullptr);

    // Shows the model as it stands now.
    void refresh();
    void commit();

    CatalogueModel& model() const { return *m_model; }
    InkButton& mainButton() const { return *m_main; }
    QLineEdit& filterField() const { return *m_filter; }
    // The "Select All" and "Select None" buttons of each list, in list order.
    std::vector<std::pair<TextLinkButton*, TextLinkButton*>> listButtons() const { return m_ticks; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* content();
    QWidget* listView(const CatalogueList& list, QWidget* parent);
    QWidget* row(const CatalogueApp& app, QWidget* parent);
    QCoro::Task<> runCommit(std::vector<CatalogueApp> apps);
    // Keeps each list's head at the top of the view while its rows scroll under it.
    void pinHeaders();

    std::shared_ptr<CatalogueModel> m_model;
    Commit m_commit;
    const IconSource* m_icons = nullptr;
    QLineEdit* m_filter = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_contentColumn = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_outcome = nullptr;
    QVBoxLayout* m_footerOutcome = nullptr;
    InkButton* m_main = nullptr;
    WorkLabel* m_mainLabel = nullptr;
    std::vector<std::pair<TextLinkButton*, TextLinkButton*>> m_ticks;
};

} // namespace tallisk
