/*
 * Creates folders and files that only their owner can access, or tightens existing ones. Both
 * public functions try to create first and take EEXIST as the sign to inspect what is there.
 * NarrowMode does that inspection and changes the mode only after the type and owner checks pass.
 */
#include "engine/prefs/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace baize::engine {
namespace {

std::string Describe(const std::filesystem::path& path, const char* what) {
    return path.string() + ": " + what + " (" + std::strerror(errno) + ")";
}

bool NarrowMode(const std::filesystem::path& path, mode_t wanted, bool directory,
                std::string& error) {
    struct stat info {};
    // lstat examines the entry itself; stat would follow a link, and the symbolic link test below
    // could never match.
    if (lstat(path.c_str(), &info) != 0) {
        error = Describe(path, "cannot inspect");
        return false;
    }
    if (S_ISLNK(info.st_mode)) {
        error = path.string() + ": is a symbolic link";
        return false;
    }
    if (directory ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode)) {
        error = path.string() + (directory ? ": is not a folder" : ": is not a regular file");
        return false;
    }
    if (info.st_uid != geteuid()) {
        error = path.string() + ": belongs to another user";
        return false;
    }
    // The mask includes the set-id and sticky bits, so a folder with mode 01700 is also reset to
    // 0700.
    if ((info.st_mode & 07777) != wanted && chmod(path.c_str(), wanted) != 0) {
        error = Describe(path, "cannot change permissions");
        return false;
    }
    return true;
}

}  // namespace

bool EnsurePrivateFolder(const std::filesystem::path& folder, std::string& error) {
    if (folder.empty()) {
        error = "no folder given";
        return false;
    }
    const std::filesystem::path parent = folder.parent_path();
    // Missing ancestors are created from the top down, each with 0700, while existing ones keep
    // their mode. With only /home/u present, /home/u/.local/share/baize creates .local, then
    // share, then baize. The comparison with `folder` ends the recursion at the root.
    if (!parent.empty() && parent != folder) {
        struct stat info {};
        if (stat(parent.c_str(), &info) != 0 && !EnsurePrivateFolder(parent, error)) {
            return false;
        }
    }
    if (mkdir(folder.c_str(), 0700) == 0) {
        // mkdir's mode passes through the umask, which could only narrow it, but a 0700 that an
        // odd umask turned into 0500 would lock us out.
        return NarrowMode(folder, 0700, true, error);
    }
    if (errno != EEXIST) {
        error = Describe(folder, "cannot create folder");
        return false;
    }
    return NarrowMode(folder, 0700, true, error);
}

bool EnsurePrivateFile(const std::filesystem::path& file, std::string& error) {
    // O_EXCL makes the call fail with EEXIST for an existing entry, so a descriptor here means the
    // file is new.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        // The umask may have removed owner bits from the requested 0600, so the exact mode is set
        // on the open descriptor.
        const bool narrowed = fchmod(fd, 0600) == 0;
        close(fd);
        if (!narrowed) {
            error = Describe(file, "cannot change permissions");
            return false;
        }
        return true;
    }
    if (errno != EEXIST) {
        error = Describe(file, "cannot create file");
        return false;
    }
    if (!NarrowMode(file, 0600, false, error)) {
        return false;
    }
    // SQLite gives new journal files the database's mode, but ones left from before keep theirs.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path companion = file;
        // Appends to the file name without a separator: "protected.db" becomes "protected.db-wal".
        // Companions that do not exist are skipped.
        companion += suffix;
        struct stat info {};
        if (lstat(companion.c_str(), &info) == 0 && !NarrowMode(companion, 0600, false, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace baize::engine
