/*
 * Finds the folder of a path, opens it and takes an exclusive flock on it; the open descriptor is
 * the lock.
 */
#include "store/folder_lock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

int lock_folder(const std::string& path, int how)
{
    const int fd = open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    int locked;
    // A signal can interrupt the wait; other failures, such as a lock held under LOCK_NB, end the
    // loop.
    do {
        locked = flock(fd, how);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

int lock_folder_of(const std::string& path)
{
    return lock_folder(path, LOCK_EX);
}

int try_lock_folder_of(const std::string& path)
{
    return lock_folder(path, LOCK_EX | LOCK_NB);
}

void unlock_folder(int lock)
{
    // Closing the only descriptor of the open folder lets the lock go.
    if (lock >= 0) close(lock);
}

std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // For "/a.bin" the slash is at 0, and substr would give an empty path, which open rejects.
    return slash == 0 ? "/" : path.substr(0, slash);
}
