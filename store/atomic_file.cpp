#include "store/atomic_file.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/folder_lock.h"

namespace {

std::size_t write_bytes(const void* bytes, std::size_t size, std::FILE* file)
{
    return std::fwrite(bytes, 1, size, file);
}

// The bytes that `compose` writes, gathered in memory; false when memory runs out.
bool compose_bytes(void (*compose)(std::FILE* out), std::string* bytes)
{
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* memory = open_memstream(&data, &size);
    if (memory == nullptr) return false;
    compose(memory);
    const bool complete = std::ferror(memory) == 0;
    // The buffer and its size are only valid once the stream is closed.
    const bool closed = std::fclose(memory) == 0;
    if (data != nullptr && complete && closed) bytes->assign(data, size);
    std::free(data);
    return complete && closed;
}

// The new file keeps the permissions of the file it replaces, or gets those a
// plain fopen would have given a new one, not the private ones of a
// temporary file.
void give_usual_permissions(int fd, const char* path)
{
    struct stat old {};
    if (stat(path, &old) == 0) {
        fchmod(fd, old.st_mode & 07777);
        return;
    }
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
}

// Writes everything to the open temporary file and makes it durable; closes it.
bool write_temporary(int fd, const void* bytes, std::size_t size)
{
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        close(fd);
        return false;
    }
    bool written = fileWriter(bytes, size, file) == size;
    written = written && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

// The rename itself is made durable by syncing the directory; a failure here
// changes nothing for the files, so it is not reported.
void sync_directory(const std::string& directory)
{
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

std::size_t (*fileWriter)(const void* bytes, std::size_t size, std::FILE* file) = write_bytes;

std::string temporary_pattern(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, base) + "." + path.substr(base) + TEMPORARY_MARKER + "XXXXXX";
}

bool write_file_atomically(const char* path, void (*compose)(std::FILE* out))
{
    if (path == nullptr) return false;
    // The bytes are composed under the lock, so that they may depend on the
    // file as it is: no other copy replaces it until this one has.
    const int lock = lock_folder_of(path);
    std::string bytes;
    const bool composed = compose_bytes(compose, &bytes);
    const bool replaced = composed && replace_file_holding_lock(path, bytes.data(), bytes.size());
    unlock_folder(lock);
    return replaced;
}

bool write_bytes_atomically(const char* path, const void* bytes, std::size_t size)
{
    if (path == nullptr) return false;
    const int lock = lock_folder_of(path);
    const bool replaced = replace_file_holding_lock(path, bytes, size);
    unlock_folder(lock);
    return replaced;
}

bool replace_file_holding_lock(const char* path, const void* bytes, std::size_t size)
{
    std::string temporary = temporary_pattern(path);
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    give_usual_permissions(fd, path);
    if (!write_temporary(fd, bytes, size) || std::rename(temporary.c_str(), path) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    sync_directory(folder_of(path));
    return true;
}
