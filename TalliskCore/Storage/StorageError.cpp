/*
 * Builds the database layer's errors and gives them readable sentences. Each factory sets case,
 * code, detail and text together through the private constructor. For SQLite errors, sentence()
 * relies on refusal(), which sorts the primary result code into a few kinds; the other cases are
 * decided by the case alone.
 */
#include "Storage/StorageError.h"

#include "Strings/Errors.h"

#include <sqlite3.h>

namespace tallisk {

namespace {

std::string refusalSentence(const StorageError& error)
{
    switch (error.refusal()) {
    case StorageError::Refusal::busy:
        return std::string(Strings::Errors::databaseBusy());
    case StorageError::Refusal::diskFull:
        return std::string(Strings::Errors::diskFull());
    case StorageError::Refusal::damaged:
        return std::string(Strings::Errors::databaseDamaged());
    case StorageError::Refusal::other:
        break;
    }
    // Only `other` gets here; its sentence carries the primary code, so an extended 2067 is shown
    // as 19.
    return Strings::Errors::databaseRefused(error.resultCode());
}

} // namespace

StorageError::StorageError(Case errorCase, int extendedCode, std::string detail, std::string text)
    : TalliskError(std::move(text)), m_case(errorCase), m_extendedCode(extendedCode),
      m_detail(std::move(detail))
{
}

StorageError StorageError::corrupt(std::string what)
{
    // Must be built before `what` is moved from in the return.
    std::string text = "corrupt(" + what + ")";
    return StorageError(Case::corrupt, 0, std::move(what), std::move(text));
}

StorageError StorageError::sqlite(int extendedCode, std::string message)
{
    std::string text = "SQLite error " + std::to_string(extendedCode) + ": " + message;
    return StorageError(Case::sqlite, extendedCode, std::move(message), std::move(text));
}

StorageError StorageError::newerSchema(std::string migration)
{
    std::string text =
        "the database was brought up to date by a newer version (migration \"" + migration + "\")";
    return StorageError(Case::newerSchema, 0, std::move(migration), std::move(text));
}

StorageError::Refusal StorageError::refusal() const noexcept
{
    if (m_case != Case::sqlite) return Refusal::other;
    // Extended codes fold into their primary one: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is
    // 5, SQLITE_BUSY, so it counts as busy.
    switch (resultCode()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Refusal::busy;
    case SQLITE_FULL:
        return Refusal::diskFull;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Refusal::damaged;
    default:
        return Refusal::other;
    }
}

std::optional<std::string> StorageError::sentence() const
{
    switch (m_case) {
    case Case::sqlite:
        return refusalSentence(*this);
    case Case::corrupt:
        return std::string(Strings::Errors::databaseDamaged());
    case Case::newerSchema:
        // A newer schema yields no sentence, so callers must handle the empty result.
        break;
    }
    return std::nullopt;
}

} // namespace tallisk
