#pragma once

#include "ReadModels/StoreHistory.h"
#include "Records/HistoryStatus.h"
#include "Theme/Palette.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QVBoxLayout;

namespace tallisk {

// The archive reading as the traffic page shows it: the reading under way for the page's app and
// the report of the last one, with the actions that start and stop it. Each action is optional:
// without it, its button does not show.
struct ArchiveControls {
    struct Reading {
        std::int64_t done = 0;  // pages read so far
        std::int64_t total = 0; // pages known, 0 when unknown
    };
    struct Outcome {
        std::string message;
        bool succeeded = false;
    };

    std::optional<Reading> reading; // none: no reading of this app runs
    std::optional<Outcome> outcome; // none: nothing to report for this app
    std::function<void()> read;
    std::function<void()> stop;
};

// The traffic page of one app, a view over its store history: for the user's own App Store app
// its search traffic, for the user's own Google Play app its listing traffic and search terms, and
// for every app the listing changes that the web archive kept. Each source carries a line that
// says how far its import came, with a link to the connection guide where a connection, role or
// permission is missing. It holds nothing but what it is given and the guide it opened, and is
// rebuilt for a new read model.
class StoreHistoryScreen final : public QWidget {
public:
    // `scrolls`: the page sits in a vertical scroll view; otherwise it takes its natural height
    // from the top (pictures). Without `archive`, no button, spinner or outcome of the archive
    // reading shows.
    StoreHistoryScreen(StoreHistoryModel model, bool scrolls = true,
                       std::optional<ArchiveControls> archive = std::nullopt,
                       QWidget* parent = nullptr);
    ~StoreHistoryScreen() override;

    const StoreHistoryModel& model() const { return m_model; }
    // The connection guide sheet the page opened, while it is open.
    QWidget* guide() const { return m_guide; }

    // The colour of a source's state dot.
    static Tone stateTone(const std::optional<HistoryStatus>& status);
    // The archive panel's title detail: the pages known while pages are left, else how many
    // pages were kept since the first; none without either.
    static std::optional<std::string> archiveDetail(const ArchiveSummary& archive);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* page();
    QWidget* header(QWidget* parent);
    QWidget* appStorePanel(const AppStoreTraffic& traffic, QWidget* parent);
    QWidget* playPanel(const GooglePlayTraffic& traffic, QWidget* parent);
    QWidget* archivePanel(QWidget* parent);
    QWidget* stateLine(const std::optional<HistoryStatus>& status, HistorySource source,
                       QWidget* parent);
    void addArchiveProgress(QVBoxLayout* column, QWidget* parent);

    StoreHistoryModel m_model;
    std::optional<ArchiveControls> m_archive;
    QPointer<QWidget> m_guide;
};

} // namespace tallisk
