#pragma once

#include "Pages/Apps/AstroPreview.h"
#include "Work/ActionOutcome.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>

namespace tallisk {

class PageContext;

// What the apps page's import of another keyword tool's export reaches of the window model, which
// holds the preview and the outcome (`astroPreview`, `astroOutcome`).
class KeywordImportOwner {
public:
    virtual ~KeywordImportOwner() = default;
    // None while the database could not be opened.
    virtual std::shared_ptr<PageContext> context() const = 0;
    // Asks the user for the export's file: none when the window gave no way to choose one, else
    // the path, itself none when the choice is cancelled.
    virtual std::optional<std::optional<std::string>> chooseFile() = 0;
    virtual const std::optional<AstroPreview>& preview() const = 0;
    virtual void setPreview(std::optional<AstroPreview> preview) = 0;
    virtual void setOutcome(std::optional<ActionOutcome> outcome) = 0;
    virtual QCoro::Task<> refresh() = 0;
};

// The import of another keyword tool's export: choosing the file fills the preview (or a failed
// outcome), importing writes the previewed plan, cancelling clears both. The answers are the ones
// stored as the outcome; none when nothing was chosen. The file and the database are read on a
// worker; it lives on the main thread, owned by the window model.
class KeywordImport final : public QObject {
public:
    explicit KeywordImport(KeywordImportOwner& owner, QObject* parent = nullptr);

    QCoro::Task<std::optional<ActionOutcome>> choose();
    // Reads and surveys the file at `path` (capped in size before parsing); none on success.
    QCoro::Task<std::optional<ActionOutcome>> read(std::string path);
    QCoro::Task<ActionOutcome> import();
    void cancel();

private:
    KeywordImportOwner& m_owner;
};

} // namespace tallisk
