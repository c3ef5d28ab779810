// Opening the game's files for reading without ever hanging on them or losing
// them, and tidying what an interrupted save left behind.
#pragma once

#include <cstddef>
#include <cstdio>
#include <vector>

enum class FileOpen {
    Missing,     // no file of that name: the caller uses its defaults and may create one
    Opened,      // a regular file, open for binary reading
    Unreadable,  // something of that name that cannot be read: keep it as it is
};

// Opens `path` for binary reading when it is a regular file this user may read;
// `*file` is then the open stream. A FIFO, a device or a folder of that name
// counts as unreadable, and opening never blocks on one.
FileOpen open_for_reading(const char* path, std::FILE** file);
// Reads all of `path` into `*bytes` when open_for_reading opens it and it
// holds at most `limit` bytes. A larger file is nothing the game wrote, and
// one that fails to read to its end is as good as unreadable: both count as
// unreadable, and of a larger one nothing is read.
FileOpen read_whole_file(const char* path, std::size_t limit, std::vector<unsigned char>* bytes);

// Removes the temporary files that saves of `path` were killed in the middle
// of: regular files of this user named as write_file_atomically names its
// temporary files. Nothing is removed while another copy holds the folder's
// lock, since that copy may be writing one of them.
void remove_save_leftovers(const char* path);
