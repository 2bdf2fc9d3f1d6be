/*
 * Loads a preferences map from one file and writes it back whole. The constructor derives the
 * temporary path and loads at once: a missing file means an empty store, while one that cannot be
 * read or decoded is renamed out of the way first. Save encodes the map, writes and syncs the
 * temporary file, renames it over the real one and then syncs the folder. If the bad file could
 * not be moved, a flag holds back later saves, and each of them tries the move again.
 */
#include "engine/store/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/PrefsCodec.h"

namespace engine {
namespace {

// Missing is kept apart from Failed because a first run has no file, which must not count as a
// damaged store.
enum class ReadResult { Ok, Missing, Failed };

std::string ErrnoText() { return std::strerror(errno); }

ReadResult ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        error = "cannot open: " + ErrnoText();
        return ReadResult::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return ReadResult::Failed;
    }
    bytes.clear();
    // The size is only a hint for the allocation. The loop below reads until end of file, so the
    // result does not depend on it.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[16384];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            // A signal interrupted the read before any data arrived, so the same read is tried
            // again.
            if (errno == EINTR) continue;
            error = "read failed: " + ErrnoText();
            ::close(fd);
            return ReadResult::Failed;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    // A file of zero bytes also ends here as Ok; Decode then rejects it as empty, and Load moves
    // it aside.
    return ReadResult::Ok;
}

// One write may take fewer bytes than asked. If 4096 of 10000 are accepted, the next call starts
// at byte 4096 with 5904 left. On failure errno still holds the cause for the caller.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// Without this the rename itself may not survive a power cut.
bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "opening folder " + folder.string() + " to sync it: " + ErrnoText();
        return false;
    }
    // Some file systems cannot sync a folder (EINVAL); the rename is then as durable as it gets.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    if (!ok) error = "syncing folder " + folder.string() + ": " + ErrnoText();
    ::close(fd);
    return ok;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    // A bare file name has an empty parent path, which cannot be opened as a folder, so the
    // current folder stands for it.
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

} // namespace

FileStore::FileStore(std::filesystem::path filePath) : path(std::move(filePath)) {
    // The temporary file sits beside the real one, because rename cannot cross file systems.
    tempPath = path;
    tempPath += ".tmp";
    Load();
}

void FileStore::Load() {
    std::error_code ec;
    std::filesystem::create_directories(FolderOf(path), ec);
    if (ec) Log::Error("Prefs store " + path.string() + ": cannot create its folder: " + ec.message());

    // A temporary file is only ever left by a save that died before its rename.
    if (std::filesystem::remove(tempPath, ec)) {
        Log::Info("Prefs store: removed " + tempPath.string() + " left by an interrupted save");
    }

    std::string bytes;
    std::string error;
    const ReadResult read = ReadWholeFile(path, bytes, error);
    if (read == ReadResult::Missing) {
        Log::Info("Prefs store " + path.string() + " does not exist yet; starting empty");
        return;
    }
    PrefsMap loaded;
    // On success ReplaceValues also clears the unsaved mark, so a freshly loaded store has nothing
    // to write.
    if (read == ReadResult::Ok && PrefsCodec::Decode(bytes, loaded, error)) {
        ReplaceValues(std::move(loaded));
        return;
    }
    // Set before the attempt, so that it stays set if the move fails. Reading and decoding errors
    // both arrive here, with their text in error.
    unreadableFileInPlace = true;
    unreadableReason = error;
    MoveAside();
}

bool FileStore::MoveAside() {
    // One game instance owns the folder, so checking for a free name before renaming is enough.
    std::filesystem::path candidate;
    std::error_code ec;
    for (int n = 1;; ++n) {
        candidate = path;
        candidate += ".broken-" + std::to_string(n);
        // Looks at the link itself, so a dangling symbolic link counts as a taken name.
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) break;
    }
    if (std::rename(path.c_str(), candidate.c_str()) != 0) {
        // Taken before the message is built, since the calls that build it may change errno.
        const std::string why = ErrnoText();
        Log::Error("Prefs store " + path.string() + " cannot be read (" + unreadableReason +
                   ") and moving it to " + candidate.string() + " failed: " + why +
                   "; starting empty, saves wait until it can be moved");
        return false;
    }
    unreadableFileInPlace = false;
    backupPath = candidate;
    Log::Warning("Prefs store " + path.string() + " cannot be read (" + unreadableReason + "); moved it to " +
                 candidate.string() + " and starting empty");
    return true;
}

bool FileStore::Save() {
    // Checked before the unsaved-changes test, so even a Save with nothing to write retries the
    // move and reports failure while the bad file is in place.
    if (unreadableFileInPlace && !MoveAside()) {
        Log::Error("Prefs store " + path.string() + ": not saved, the unreadable file is still in the way");
        return false;
    }
    if (!HasUnsavedChanges()) return true;
    std::string error;
    if (!WriteFile(PrefsCodec::Encode(Values()), error)) {
        Log::Error("Prefs store " + path.string() + ": save failed " + error + "; values kept in memory");
        return false;
    }
    // Reached only after the whole write succeeded. After a failure the values stay marked unsaved
    // and the next Save tries again.
    MarkSaved();
    return true;
}

bool FileStore::WriteFile(const std::string& bytes, std::string& error) {
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "creating " + tempPath.string() + ": " + ErrnoText();
        return false;
    }
    const char* step = nullptr;
    int failure = 0;
    // Keeps the errno of the failing step, because the close and unlink that follow may overwrite
    // it. A non-null step also stops the later steps, so the rename happens only after the data
    // was written, synced and closed.
    auto fail = [&](const char* what) {
        step = what;
        failure = errno;
    };
    if (!WriteAll(fd, bytes)) {
        fail("writing ");
    } else if (::fsync(fd) != 0) {
        fail("syncing ");
    }
    // close() can report a deferred write error, so it counts as a step too.
    if (::close(fd) != 0 && step == nullptr) fail("closing ");
    if (step == nullptr && std::rename(tempPath.c_str(), path.c_str()) != 0) fail("renaming ");
    if (step != nullptr) {
        error = step + tempPath.string() + ": " + std::strerror(failure);
        ::unlink(tempPath.c_str());
        return false;
    }
    // The new file is already in place here. If the folder sync fails, Save still returns false
    // and the values stay unsaved, so the next Save writes them again.
    return SyncFolder(FolderOf(path), error);
}

} // namespace engine
