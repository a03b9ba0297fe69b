/*
 * Takes a non-blocking flock on a file and keeps the open descriptor as the sign of holding it:
 * m_descriptor is -1 when free. acquire() and release() change it under m_guardLock, and the
 * destructor releases. RunLockError turns a failure's error number into readable text.
 */
#include "Platform/RunLock.h"

#include "Base/AppIdentity.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tallisk {

namespace {

std::string lockFailedText(int code)
{
    std::string brand(Brand::name);
    switch (code) {
    case EPERM:
    case EACCES:
        return brand + " isn’t allowed to write in its data folder";
    case ENOENT:
        return brand + "’s data folder is missing";
    case ENOSPC:
        return "the disk is full";
    case EROFS:
        return "the disk is read-only";
    default:
        return brand + " couldn’t lock its data folder (error " + std::to_string(code) + ")";
    }
}

} // namespace

RunLock::RunLock(std::filesystem::path url) : m_url(std::move(url)) {}

RunLock::~RunLock()
{
    release();
}

RunLock::Acquisition RunLock::acquire()
{
    std::lock_guard guard(m_guardLock);
    // A second acquire on the same object answers busy without opening the file, so the held
    // descriptor isn't overwritten and leaked.
    if (m_descriptor >= 0) return Acquisition::busy();
    // Close-on-exec: a program started by this process must not keep the lock alive after us.
    int descriptor = ::open(m_url.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) return Acquisition::failed(errno);
    int result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    // A signal can interrupt the call; one retry follows, and a second EINTR is reported as
    // failed.
    if (result != 0 && errno == EINTR) result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    if (result == 0) {
        m_descriptor = descriptor;
        return Acquisition::acquired();
    }
    // Saved before close, which may change errno.
    int code = errno;
    ::close(descriptor);
    return code == EWOULDBLOCK ? Acquisition::busy() : Acquisition::failed(code);
}

bool RunLock::tryAcquire()
{
    return acquire().outcome == Acquisition::Case::acquired;
}

void RunLock::release()
{
    std::lock_guard guard(m_guardLock);
    if (m_descriptor < 0) return;
    ::flock(m_descriptor, LOCK_UN);
    ::close(m_descriptor);
    m_descriptor = -1;
}

RunLockError::RunLockError(int code) : TalliskError(lockFailedText(code)), m_code(code) {}

} // namespace tallisk
