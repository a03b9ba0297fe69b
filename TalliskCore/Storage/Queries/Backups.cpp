/*
 * Writes a copy of the live database to another file, and checks whether a given file is a sound
 * SQLite database. The check opens the file itself, read-only, and needs no open database.
 */
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk {

void TalliskDatabase::copyInto(const std::filesystem::path& file)
{
    // SQLite refuses VACUUM inside a transaction, so this can't go through write.
    writeWithoutTransaction([&](Connection& c) {
        Statement vacuum(c, "VACUUM INTO ?");
        vacuum.bind(1, file.string());
        vacuum.run();
    });
}

bool TalliskDatabase::passesIntegrityCheck(const std::filesystem::path& file, bool quick)
{
    try {
        Connection connection(file.string(), Connection::Mode::readOnly,
                              std::chrono::milliseconds{0});
        // The quick form is faster because it does not compare index contents with their tables.
        Statement check(connection, quick ? "PRAGMA quick_check" : "PRAGMA integrity_check");
        std::vector<std::string> rows;
        while (check.step())
            rows.push_back(check.text(0));
        // SQLite reports a sound file as the single row "ok", and otherwise returns a row for each
        // problem.
        return rows == std::vector<std::string>{"ok"};
    } catch (const StorageError&) {
        return false;
    }
}

} // namespace tallisk
