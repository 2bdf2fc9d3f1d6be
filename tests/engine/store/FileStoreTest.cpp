/*
 * Runs FileStore against real files, with a fresh folder for each test. The usual path is to set
 * values, call Save and construct a second FileStore on the same path, because the constructor
 * does the loading. Raw bytes written and read beside the store create damaged files and show
 * which files a load or save touched. Where log lines matter, a LogCapture is created before the
 * load or save that writes them.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/store/FileStore.h"
#include "engine/store/PrefsCodec.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

using namespace std::string_literals;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// The key holds a newline and quotes, the value a NUL byte and UTF-8. The s suffix keeps the full
// length: without it the value would end after the P.
void FillSample(PrefsStore& store) {
    store.SetInt("coins", 1234);
    store.SetFloat("volume", 0.7f);
    store.SetString("name\n\"x\"", "P\0ip \xc3\xa9"s);
}

// All fragments must occur in the same Warning line, in any order; matches spread over two lines
// do not count.
bool HasWarning(const LogCapture& log, const std::vector<std::string>& fragments) {
    for (const LogCapture::Line& line : log.Lines()) {
        if (line.level != LogLevel::Warning) continue;
        bool all = true;
        for (const std::string& f : fragments) all = all && line.text.find(f) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// A file renamed into place brings its own inode, so a new number shows a replacement. 0 stands
// for a failed stat.
ino_t Inode(const std::filesystem::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(FileStore, SavedValuesComeBackFromTheFile) {
    TempFolder dir;
    const auto file = dir / "prefs.dat";
    {
        FileStore store(file);
        FillSample(store);
        ASSERT_TRUE(store.Save());
    }
    // The first store is already destroyed, so these values can only come from the file.
    FileStore reloaded(file);
    EXPECT_EQ(reloaded.GetInt("coins"), 1234);
    EXPECT_EQ(reloaded.GetFloat("volume"), 0.7f);
    EXPECT_EQ(reloaded.GetString("name\n\"x\""), "P\0ip \xc3\xa9"s);
    EXPECT_FALSE(reloaded.HasUnsavedChanges());
    EXPECT_EQ(ReadBytes(file), PrefsCodec::Encode(reloaded.Values()));
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.dat.tmp"));
    EXPECT_TRUE(reloaded.BackupPath().empty());
}

TEST(FileStore, DeletionsAreSavedToo) {
    TempFolder dir;
    const auto file = dir / "prefs.dat";
    FileStore store(file);
    FillSample(store);
    ASSERT_TRUE(store.Save());
    store.DeleteKey("coins");
    ASSERT_TRUE(store.Save());
    // A temporary FileStore loads the file afresh, while store keeps its own values in memory.
    EXPECT_FALSE(FileStore(file).HasKey("coins"));
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(FileStore(file).Values().empty());
}

// Neither a nor b exists yet, so both levels must be made by the time Save writes the file.
TEST(FileStore, CreatesMissingFolders) {
    TempFolder dir;
    const auto file = dir.Path() / "a" / "b" / "prefs.dat";
    FileStore store(file);
    store.SetInt("level", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(FileStore(file).GetInt("level"), 3);
}

TEST(FileStore, UnchangedValuesAreNotRewritten) {
    TempFolder dir;
    const auto file = dir / "prefs.dat";
    FileStore store(file);
    FillSample(store);
    ASSERT_TRUE(store.Save());
    // The old file still holds its inode while its replacement is written, so a single real save
    // must show a different number. After two saves the number could be reused.
    const ino_t first = Inode(file);
    FillSample(store); // same values again
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(Inode(file), first); // every real save renames a new file into place
    store.SetInt("coins", 1235);
    ASSERT_TRUE(store.Save());
    EXPECT_NE(Inode(file), first);
}

// Each unreadable file is moved aside untouched, logged with both names and the reason,
// and the store starts empty and usable.
TEST(FileStore, UnreadableFilesAreKeptAsBackupAndTheStoreStartsEmpty) {
    PrefsMap sample;
    sample.emplace("coins", PrefsValue(int32_t(9)));
    sample.emplace("name", PrefsValue("Pip"s));
    const std::string good = PrefsCodec::Encode(sample);
    std::string newer = good;
    // Byte 8 is the low byte of the version, right after the 8-byte magic. The checksum no longer
    // fits either, yet the expected reason is the version, so that check has to come first.
    newer[8] = 2;
    struct Case {
        std::string name;
        std::string bytes;
        std::string reason;
    };
    std::vector<Case> cases = {
        {"empty", "", "empty"},
        {"text", "coins=9\n", "too short"},
        {"junk after", good + "\n", "trailing junk"},
        {"newer version", newer, "unsupported format version 2"},
        {"not ours", std::string(64, '\xff'), "bad magic"},
    };
    // A file without entries takes 24 bytes: 20 of header and 4 of checksum. Cuts at 1, 12 and 23
    // are therefore too short for any file, while 24, 27 and 53 cut into a 54-byte one.
    for (std::size_t cut : {1ul, 12ul, 23ul, 24ul, good.size() / 2, good.size() - 1}) {
        cases.push_back({"cut at " + std::to_string(cut), good.substr(0, cut), ""});
    }
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::string flipped = good;
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
        cases.push_back({"byte " + std::to_string(i) + " flipped", flipped, ""});
    }

    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / "prefs.dat";
        const auto backup = dir / "prefs.dat.broken-1";
        // The cases share one folder. Without this removal the second case would find broken-1
        // taken and get another backup name.
        std::filesystem::remove(backup);
        WriteBytes(file, c.bytes);
        LogCapture log;
        FileStore store(file);
        EXPECT_TRUE(store.Values().empty());
        EXPECT_EQ(store.BackupPath(), backup);
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(ReadBytes(backup), c.bytes);
        // The space after the file name matters: the backup path begins with the same text and
        // would otherwise satisfy the first fragment by itself.
        EXPECT_TRUE(HasWarning(log, {file.string() + " ", backup.string(), c.reason}))
            << (log.Lines().empty() ? "no log line" : log.Lines().back().text);

        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(FileStore(file).GetInt("fresh"), 1);
    }
}

// Each temporary store moves the file aside as it loads, under a number not yet taken. With 1 in
// use from the start, "second" goes to 2 and "third" to 3.
TEST(FileStore, BackupsNeverReplaceEarlierOnes) {
    TempFolder dir;
    const auto file = dir / "prefs.dat";
    WriteBytes(dir / "prefs.dat.broken-1", "first");
    WriteBytes(file, "second");
    EXPECT_EQ(FileStore(file).BackupPath(), dir / "prefs.dat.broken-2");
    WriteBytes(file, "third");
    EXPECT_EQ(FileStore(file).BackupPath(), dir / "prefs.dat.broken-3");
    EXPECT_EQ(ReadBytes(dir / "prefs.dat.broken-1"), "first");
    EXPECT_EQ(ReadBytes(dir / "prefs.dat.broken-2"), "second");
    EXPECT_EQ(ReadBytes(dir / "prefs.dat.broken-3"), "third");
}

TEST(FileStore, LeftoverTemporaryFileIsIgnoredAndRemoved) {
    TempFolder dir;
    const auto file = dir / "prefs.dat";
    {
        FileStore store(file);
        FillSample(store);
        ASSERT_TRUE(store.Save());
    }
    // Ten of the 24 bytes of an empty encoding act as a save cut off while writing.
    WriteBytes(dir / "prefs.dat.tmp", PrefsCodec::Encode({}).substr(0, 10));
    LogCapture log;
    FileStore store(file);
    EXPECT_EQ(store.GetInt("coins"), 1234);
    EXPECT_TRUE(store.BackupPath().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.dat.tmp"));
    EXPECT_TRUE(log.Contains("interrupted save"));
}

// The blocker keeps the folder from being empty, so a plain remove cannot clear it before the
// write.
TEST(FileStore, FailedSaveKeepsTheOldFileAndTheNewValues) {
    TempFolder dir;
    const auto file = dir / "prefs.dat";
    FileStore store(file);
    FillSample(store);
    ASSERT_TRUE(store.Save());
    const std::string before = ReadBytes(file);

    // A folder where the temporary file goes makes every write attempt fail.
    std::filesystem::create_directories(dir / "prefs.dat.tmp" / "blocker");
    store.SetInt("coins", 5000);
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains("Prefs store " + file.string() + ": save failed creating"));
    EXPECT_EQ(store.GetInt("coins"), 5000);
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(ReadBytes(file), before);

    // With the way free, the same store saves the pending value without it being set again.
    std::filesystem::remove_all(dir / "prefs.dat.tmp");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(FileStore(file).GetInt("coins"), 5000);
}

// A file size limit fails write() like a full disk does.
TEST(FileStore, FullDiskKeepsTheOldFile) {
    TempFolder dir;
    const auto file = dir / "prefs.dat";
    FileStore store(file);
    FillSample(store);
    ASSERT_TRUE(store.Save());
    const std::string before = ReadBytes(file);

    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit is lowered, because an unprivileged process could not raise a lowered
    // hard limit again.
    rlimit small = old;
    small.rlim_cur = 4096;
    // Crossing the limit raises SIGXFSZ, which ends the process by default. Ignoring it makes
    // write fail with EFBIG instead, so this must precede the lower limit.
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    store.SetString("big", std::string(100000, 'b'));
    LogCapture log;
    // The 100000-byte value cannot fit in 4096 bytes. Limit and handler are put back before the
    // result is checked, since both apply to the whole process.
    const bool saved = store.Save();
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(log.Contains("save failed writing"));
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.dat.tmp"));
    EXPECT_EQ(store.GetString("big").size(), 100000u);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(FileStore(file).GetString("big").size(), 100000u);
}

} // namespace
} // namespace engine
