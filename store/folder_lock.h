// The lock that copies of the game started in one folder share: a copy
// holds it while it replaces one of its files or tidies up after killed
// saves, so that no copy removes a temporary file that another is still
// writing, and no two copies read and replace the same file at once.
#pragma once

#include <string>

// The lock is advisory (flock on the folder itself, so it leaves no file
// behind) and goes with the process, so a killed copy never leaves it held.
// Returns a descriptor that holds the lock of the folder that contains
// `path`, once no other copy holds it; -1 when the folder cannot be locked
// at all (a file system without locks), and the caller goes on without it.
int lock_folder_of(const std::string& path);
// The same, but -1 at once when another copy holds the lock.
int try_lock_folder_of(const std::string& path);
// Lets the lock go; -1 is ignored.
void unlock_folder(int lock);

// The folder part of `path`: "." for a bare name, "/" for a name at the root.
std::string folder_of(const std::string& path);
