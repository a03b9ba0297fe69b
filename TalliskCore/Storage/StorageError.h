#pragma once

#include "Base/TalliskError.h"

#include <string>

namespace tallisk {

// Errors of the database layer. `corrupt`: a stored value that cannot be read back into its record
// (the text names the table or field). `sqlite`: SQLite refused a call; the result codes and
// SQLite's message travel unchanged, nothing is retried. `newerSchema`: the file was brought up to
// date by a newer build, so this one leaves it alone.
class StorageError final : public TalliskError {
public:
    enum class Case { corrupt, sqlite, newerSchema };
    // What a refusal of SQLite means, by its primary result code: the file is in use by another
    // connection (SQLITE_BUSY, SQLITE_LOCKED), the disk is full (SQLITE_FULL), the file is damaged
    // or no database (SQLITE_CORRUPT, SQLITE_NOTADB), or anything else.
    enum class Refusal { busy, diskFull, damaged, other };

    static StorageError corrupt(std::string what);
    static StorageError sqlite(int extendedCode, std::string message);
    static StorageError newerSchema(std::string migration);

    Case errorCase() const noexcept { return m_case; }
    // SQLite's primary result code (SQLITE_BUSY, SQLITE_CONSTRAINT, ...), 0 for the other cases.
    int resultCode() const noexcept { return m_extendedCode & 0xff; }
    int extendedCode() const noexcept { return m_extendedCode; }
    // For `sqlite`; `other` for the other cases.
    Refusal refusal() const noexcept;
    // For `corrupt`, what could not be read; for `newerSchema`, the unknown migration's name.
    const std::string& detail() const noexcept { return m_detail; }

    // By SQLite's primary result code; a record that cannot be read back reads as a damaged
    // database.
    std::optional<std::string> sentence() const override;

private:
    StorageError(Case errorCase, int extendedCode, std::string detail, std::string text);

    Case m_case;
    int m_extendedCode;
    std::string m_detail;
};

} // namespace tallisk
