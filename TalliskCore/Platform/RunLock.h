#pragma once

#include "Base/TalliskError.h"

#include <filesystem>
#include <mutex>

namespace tallisk {

// Lets one measurement run at a time work on the data folder, across the window's process and the
// background agent: an exclusive, non-blocking advisory lock (flock) on one file. The system drops
// the lock with the process, even after a crash; the file itself stays and is never written.
class RunLock {
public:
    struct Acquisition {
        enum class Case { acquired, busy, failed };
        Case outcome = Case::busy;
        int code = 0; // the system error number of `failed`

        static Acquisition acquired() { return {Case::acquired, 0}; }
        static Acquisition busy() { return {Case::busy, 0}; }
        static Acquisition failed(int code) { return {Case::failed, code}; }
        bool operator==(const Acquisition&) const = default;
    };

    // Touches no file.
    explicit RunLock(std::filesystem::path url);
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;
    ~RunLock();

    // Tries once, without waiting. `busy` when someone else holds the lock (another process,
    // another RunLock on the same file) or this object already does; creates the file when missing.
    Acquisition acquire();
    // acquire() reduced to true for `acquired`.
    bool tryAcquire();
    // Gives the lock up if this object holds it; otherwise does nothing.
    void release();

    const std::filesystem::path& url() const { return m_url; }

private:
    std::filesystem::path m_url;
    std::mutex m_guardLock;
    int m_descriptor = -1;
};

// A run that could not take the lock for a reason other than another run holding it.
class RunLockError final : public TalliskError {
public:
    explicit RunLockError(int code);
    // The system error number (EACCES, ENOENT, ENOSPC, EROFS, ...).
    int code() const noexcept { return m_code; }

private:
    int m_code;
};

} // namespace tallisk
