#pragma once
#include <filesystem>
#include <string>

#include "engine/store/PrefsMapStore.h"

namespace engine {

// A store kept in one file. Save replaces the file atomically (temporary file, fsync, rename,
// fsync of the folder), so after a crash or a power cut the file holds the old or the new
// values, never a mix. A file that cannot be read is moved aside to "<file>.broken-N" and the
// store starts empty; nothing here throws or crashes on a bad file.
class FileStore final : public PrefsMapStore {
public:
    explicit FileStore(std::filesystem::path path);

    bool Save() override;

    const std::filesystem::path& Path() const { return path; }
    // Where an unreadable file found at load time was moved; empty when none was.
    const std::filesystem::path& BackupPath() const { return backupPath; }

private:
    void Load();
    bool MoveAside();
    bool WriteFile(const std::string& bytes, std::string& error);

    std::filesystem::path path;
    std::filesystem::path tempPath;
    std::filesystem::path backupPath;
    // An unreadable file we failed to move aside: saving would overwrite it, so saves wait.
    bool unreadableFileInPlace = false;
    std::string unreadableReason;
};

} // namespace engine
