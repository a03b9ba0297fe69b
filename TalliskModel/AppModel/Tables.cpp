/*
 * Turns the current page or the measured history into a table and hands it out, as tab-separated
 * text to the clipboard or as CSV to a file. The page's descriptor supplies the table, while
 * exportHistory() reads its own on a worker. Both exports end in save(), which asks for a path
 * first and then writes on a worker, so slow disks do not hold up the window.
 */
#include "AppModel/AppModel.h"

#include "Agent/Runtime.h"
#include "Work/PageContext.h"
#include "AppModel/PageModels.h"
#include "AppModel/PageTable.h"
#include "ReadModels/PageTables.h"
#include "Storage/DataPaths.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Work/ModelClock.h"
#include "Work/Worker.h"

#include <QByteArray>
#include <QLocale>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <system_error>

namespace tallisk {

namespace {

// The first day the history export covers: before any day the program could have measured.
const Day kHistoryStart{2000, 1, 1};

// Writes the whole file aside and moves it into place, so a failure leaves any earlier file whole.
// Throws the system's error.
void writeWhole(const std::string& path, const std::string& bytes)
{
    QSaveFile file(QString::fromStdString(path));
    const auto failed = [] {
        // Qt leaves the system's error number of the failing call in place.
        const int code = errno != 0 ? errno : EIO;
        throw std::system_error(code, std::generic_category());
    };
    // Successful calls do not reset errno, so a stale number from earlier work could otherwise be
    // reported as the cause.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) failed();
    // A short write counts as a failure too.
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size()))
        failed();
    // Only commit() puts the new file in place; when an earlier step throws, QSaveFile discards
    // what it wrote aside.
    if (!file.commit()) failed();
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
std::string replacedAll(std::string text, std::string_view from, std::string_view to)
{
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

// Makes a table name usable as a file name: "Today · A/B: C" becomes "Today - A-B C.csv".
std::string AppModel::proposedFileName(std::string_view tableName)
{
    std::string name = replacedAll(std::string(tableName), " · ", " - ");
    name = replacedAll(std::move(name), "/", "-");
    std::string kept;
    kept.reserve(name.size());
    for (const char c : name) {
        // Where char is signed, the bytes of non-ASCII UTF-8 letters are negative and would pass
        // for control characters, so "é" would be lost.
        const auto byte = static_cast<unsigned char>(c);
        // ":" and the ASCII control characters; a name may still hold any other character.
        if (c == ':' || byte < 0x20 || byte == 0x7F) continue;
        kept += c;
    }
    // Leading dots would make the file hidden. They are cut after the filter, so ":.x" also ends
    // up as "x".
    const auto visible = kept.find_first_not_of('.');
    kept.erase(0, visible == std::string::npos ? kept.size() : visible);
    return kept + ".csv";
}

bool AppModel::hasTable() const
{
    if (!m_page) return false;
    const auto& row = pageDescriptor(*m_page);
    // A descriptor with its own test answers without building the table.
    if (row.hasTable) return row.hasTable(*this);
    // The others build their tables from state their own models hold.
    return currentTable().has_value();
}

std::optional<DataTable> AppModel::currentTable() const
{
    if (!m_page) return std::nullopt;
    const auto& row = pageDescriptor(*m_page);
    return row.table ? row.table(*this) : std::nullopt;
}

void AppModel::copyTable()
{
    const auto table = currentTable();
    if (!table || !m_clipboard) return;
    m_clipboard(table->tsv());
    show(Strings::Notice::copied(static_cast<std::int64_t>(table->rows.size())));
}

void AppModel::exportTable()
{
    // The task is dropped on purpose: save() owns the table through its parameter and reports its
    // own result.
    if (auto table = currentTable()) static_cast<void>(save(std::move(*table)));
}

QCoro::Task<> AppModel::save(DataTable table)
{
    if (!m_savePanel) co_return;
    const auto path = m_savePanel(proposedFileName(table.name));
    // No path means the user chose none, so nothing is written or shown.
    if (!path || path->empty()) co_return;
    QString decimal = QLocale().decimalPoint();
    if (decimal.isEmpty()) decimal = QStringLiteral(".");
    // The CSV is built here and captured by value, so the worker touches no state of the model.
    auto write = [path = *path, bytes = table.csv(decimal.toStdString())] {
        writeWhole(path, bytes);
    };
    try {
        const auto written = co_await onWorker(this, std::move(write));
        // Empty when the model went away during the write, so no member may be used from here on.
        if (!written) co_return;
    } catch (...) {
        fail(Strings::Notice::saveFailed(Strings::Errors::plain(std::current_exception())));
        co_return;
    }
    show(Strings::Notice::saved(std::filesystem::path(*path).filename().string()));
}

QCoro::Task<> AppModel::exportHistory()
{
    if (!m_runtime) {
        show(std::string(Strings::Notice::noDatabase()));
        co_return;
    }
    const Day today = Day::of(m_clock->now(), m_runtime->calendar());
    // The captured runtime keeps the database alive for as long as the worker reads.
    auto read = [runtime = m_runtime, today] {
        return DataTables::history(runtime->core().db(), kHistoryStart, today);
    };
    std::optional<DataTable> table;
    // Covers the read alone; save() reports a failed write with its own notice.
    try {
        table = co_await onWorker(this, std::move(read));
        if (!table) co_return;
    } catch (...) {
        fail(Strings::Notice::exportFailed(Strings::Errors::plain(std::current_exception())));
        co_return;
    }
    co_await save(std::move(*table));
}

std::filesystem::path AppModel::dataFolder() const
{
    // Without an opened database the live location is the answer, so callers get a folder even
    // after a failed start.
    return m_runtime ? m_runtime->core().paths().root : DataPaths::live().root;
}

std::filesystem::path AppModel::backupsFolder() const
{
    return dataFolder() / "backups";
}

} // namespace tallisk
