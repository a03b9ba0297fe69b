#pragma once

#include "LocalWords/LocalWordNote.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace tallisk {

class LocalWordsModel;
class ModelClock;
class PageContext;
struct KeywordDetailModel;

// What the local-words sheet's actions reach of the window model, which holds the open sheet.
class LocalWordsOwner {
public:
    virtual ~LocalWordsOwner() = default;
    // None while the database could not be opened.
    virtual std::shared_ptr<PageContext> context() const = 0;
    virtual std::shared_ptr<ModelClock> clock() const = 0;
    // The shown product's name and the ids of its apps; none when no product is shown.
    virtual std::optional<std::string> shownProductName() const = 0;
    virtual std::optional<std::set<std::int64_t>> shownProductApps() const = 0;
    // The open sheet (`localWords`), none while it is closed; setting it opens it.
    virtual bool sheetOpen() const = 0;
    virtual void setSheet(std::shared_ptr<LocalWordsModel> sheet) = 0;
    // Opens the sheet through the window's opener, else at once.
    virtual void open(std::optional<std::string> focus) = 0;
    // Reads the tracked apps again after a write, counted as an action's refresh.
    virtual QCoro::Task<> refreshAfterAction() = 0;
    virtual void show(std::string message) = 0;
};

// The local-words sheet's actions: opening it on a concept, what follows its closing and the
// keyword page's note that offers it. It lives on the main thread, owned by the window model.
class LocalWordsActions final : public QObject {
public:
    explicit LocalWordsActions(LocalWordsOwner& owner, QObject* parent = nullptr);

    // With a context, a sheet model over the shown product's apps (all own apps when none is
    // shown), the rows of `focus` (a concept label) first, set as the sheet and loaded at once.
    void show(std::optional<std::string> focus);
    // After the sheet went away: refreshes the window; when words were put in use, says how many
    // and takes back the past days of the new searches, unless the data folder is a copy.
    QCoro::Task<> closed(std::shared_ptr<LocalWordsModel> model);
    // The keyword page's note; none without a context or for a phrase without id. Its key changes
    // when the sheet opens or closes; its action opens the sheet on the concept.
    std::optional<LocalWordNote> note(const KeywordDetailModel& detail);

private:
    LocalWordsOwner& m_owner;
};

} // namespace tallisk
