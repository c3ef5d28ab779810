#include "store/file_access.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/atomic_file.h"
#include "store/folder_lock.h"

namespace {

constexpr std::size_t TEMPORARY_SUFFIX = 6;  // what mkstemp puts in place of XXXXXX

// A name that write_file_atomically gives a temporary file of `base`: a dot,
// `base`, the marker and six letters or digits. A player's own copies
// ("Hiscore.bin.backup", "Replay.bin.240104") never look like that.
bool is_temporary_of(const char* name, const std::string& base)
{
    const std::string prefix = "." + base + TEMPORARY_MARKER;
    if (std::strlen(name) != prefix.size() + TEMPORARY_SUFFIX) return false;
    if (prefix.compare(0, prefix.size(), name, prefix.size()) != 0) return false;
    for (const char* c = name + prefix.size(); *c; ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c))) return false;
    return true;
}

}  // namespace

FileOpen open_for_reading(const char* path, std::FILE** file)
{
    *file = nullptr;
    // Non-blocking, so that a FIFO opens at once and can be turned away.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? FileOpen::Missing : FileOpen::Unreadable;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return FileOpen::Unreadable;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    *file = fdopen(fd, "rb");
    if (*file == nullptr) {
        close(fd);
        return FileOpen::Unreadable;
    }
    return FileOpen::Opened;
}

FileOpen read_whole_file(const char* path, std::size_t limit, std::vector<unsigned char>* bytes)
{
    bytes->clear();
    std::FILE* file = nullptr;
    const FileOpen opened = open_for_reading(path, &file);
    if (opened != FileOpen::Opened) return opened;
    struct stat info {};
    bool whole = fstat(fileno(file), &info) == 0 && static_cast<std::size_t>(info.st_size) <= limit;
    unsigned char buffer[64 * 1024];
    std::size_t got;
    // A file that grows while it is read is held to the limit all the same.
    while (whole && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes->insert(bytes->end(), buffer, buffer + got);
        whole = bytes->size() <= limit;
    }
    whole = whole && std::ferror(file) == 0;
    std::fclose(file);
    if (whole) return FileOpen::Opened;
    bytes->clear();
    return FileOpen::Unreadable;
}

void remove_save_leftovers(const char* path)
{
    // A copy that holds the lock may be writing its temporary file right now;
    // what it leaves if it is killed goes at a later start.
    const int lock = try_lock_folder_of(path);
    if (lock < 0) return;
    const std::string whole(path);
    const std::size_t slash = whole.rfind('/');
    const std::string base = slash == std::string::npos ? whole : whole.substr(slash + 1);
    if (DIR* folder = opendir(folder_of(whole).c_str())) {
        while (const dirent* entry = readdir(folder)) {
            if (!is_temporary_of(entry->d_name, base)) continue;
            struct stat info {};
            // Only plain files of our own: never a link, a folder or another user's file.
            if (fstatat(dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
                info.st_uid != geteuid())
                continue;
            unlinkat(dirfd(folder), entry->d_name, 0);
        }
        closedir(folder);
    }
    unlock_folder(lock);
}
