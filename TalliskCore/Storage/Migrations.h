#pragma once

#include "Storage/Connection.h"

#include <filesystem>
#include <span>
#include <string_view>

namespace tallisk {

// One named step of the schema. Once shipped, a step is never edited or renamed: the name is its
// key in the file's ledger. New steps go last.
struct Migration {
    std::string_view name;
    std::string_view script;
    // Work that needs code, run in the same transaction after the script.
    void (*backfill)(Connection&) = nullptr;
};

// Every step, in the order it runs.
std::span<const Migration> migrations();

// Throws newerSchema when the file's ledger records a step not among `steps`: a newer build wrote
// it. Only reads, so a refused file is left byte for byte as it was found; a file without a ledger
// passes.
void refuseNewerFile(Connection& c, std::span<const Migration> steps = migrations());

// Applies each step the file has not recorded, in order, each in its own transaction with foreign
// keys off and a full foreign-key check before its commit. A failed step leaves the file as it was
// before it and stops. A file recording a step this build does not know is refused untouched.
void migrate(Connection& writer, std::span<const Migration> steps = migrations());

// Whether the file opens read-only and its ledger records at least one step: an empty or foreign
// file may pass SQLite's checks, yet holds no database of ours.
bool holdsLedger(const std::filesystem::path& file);

} // namespace tallisk
