#pragma once

#include "Records/ListingChange.h"

#include <QDialog>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;

namespace tallisk {

// The sheet that shows what preparing a proposal would write into a store console, field by
// field, the console's text beside the proposed one, before anything is written. Prepare (Return)
// runs `confirm`; Cancel, Escape or any other dismissal runs `cancel`.
class PrepareSheet final : public QDialog {
public:
    static constexpr int kWidth = 640;
    static constexpr int kTextWidth = 228;

    struct Content {
        std::string question;
        std::string detail; // app, version state and language, those that are not empty
        std::string nowColumn;
        std::vector<ListingChange> changes;
        std::string note;

        // The parts of a console's plan the sheet shows, so that the sheet knows nothing of the
        // console's client. `versionState` is App Store Connect's code, empty when it gives none;
        // `app`: the app's display name, empty when there is none.
        static Content appStore(std::string_view version, std::string_view versionState,
                                std::string_view locale, std::vector<ListingChange> changes,
                                const std::string& app);
        static Content googlePlay(std::string_view language, std::vector<ListingChange> changes,
                                  const std::string& app);
        bool operator==(const Content&) const = default;
    };

    PrepareSheet(Content content, std::function<void()> confirm, std::function<void()> cancel,
                 QWidget* parent = nullptr);

    // A keywords text wraps after its commas; any other text as it is.
    static std::string shown(ListingSlot slot, const std::string& text);

    const Content& content() const { return m_content; }
    QAbstractButton& prepareButton() const { return *m_prepare; }
    QAbstractButton& cancelButton() const { return *m_cancelButton; }
    // The before and after cells, one pair per change.
    const std::vector<std::pair<QWidget*, QWidget*>>& cells() const { return m_cells; }

    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Content m_content;
    std::function<void()> m_confirm;
    std::function<void()> m_cancel;
    QAbstractButton* m_prepare = nullptr;
    QAbstractButton* m_cancelButton = nullptr;
    std::vector<std::pair<QWidget*, QWidget*>> m_cells;
};

} // namespace tallisk
