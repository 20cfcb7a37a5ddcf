/*
 * Runs the Files functions against real folders and checks what they return and what is left on
 * disk. The program defines its own fsync and rename, which the dynamic linker picks before those
 * of the C library; each notes the call in a journal while recording is on, then passes it on. One
 * test records a single write to check its order of calls, while the others look only at the
 * outcome. Tests that compare a whole folder listing rely on the data folder of World starting
 * empty.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <limits.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/Files.h"
#include "engine/testing/World.h"

using engine::Files;

// Every rename and fsync of this test program passes through these two on its
// way to the C library, so a test can see in which order a write made them.
namespace calls {

// Guards both variables below, since the two hooks run on whichever thread makes the call.
std::mutex guard;
bool recording = false;
std::vector<std::string> journal;

// Asks Linux which path an open descriptor stands for, as fsync is given no name. readlink adds no
// terminator, so the string is built from the returned length.
std::string PathOf(int fd) {
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    return n < 0 ? "?" : std::string(target, static_cast<size_t>(n));
}

void Note(const std::string& line) {
    const std::lock_guard lock(guard);
    if (recording) journal.push_back(line);
}

} // namespace calls

extern "C" int fsync(int fd) {
    // RTLD_NEXT finds the definition after this one, the C library's. Calling fsync by name here
    // would call this function again without end.
    static const auto next = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    // Noted before the call is made, so a call that fails is in the journal too.
    calls::Note("fsync " + calls::PathOf(fd));
    return next(fd);
}

extern "C" int rename(const char* from, const char* to) {
    static const auto next = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
    calls::Note(std::string("rename ") + to);
    return next(from, to);
}

namespace {

class FilesTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) { return Files::Join(world.dataPath(), name); }
    engine::testing::World world;
};

TEST_F(FilesTest, WritesAndReadsTextAndBytes) {
    const std::string path = PathOf("a.txt");
    ASSERT_TRUE(Files::WriteText(path, "hello\nworld"));
    EXPECT_TRUE(Files::Exists(path));
    EXPECT_EQ(Files::ReadText(path), "hello\nworld");

    // Zero bytes at both ends would show a reader or writer that stops at a terminator.
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255, 0};
    ASSERT_TRUE(Files::WriteBytes(PathOf("b.bin"), bytes));
    EXPECT_EQ(Files::ReadBytes(PathOf("b.bin")), bytes);

    // A leading byte-order mark is not part of the text.
    ASSERT_TRUE(Files::WriteText(path, "\xEF\xBB\xBFtext"));
    EXPECT_EQ(Files::ReadText(path), "text");
}

TEST_F(FilesTest, ReplacingAFileLeavesNoTemporaryBehind) {
    const std::string path = PathOf("save.json");
    ASSERT_TRUE(Files::WriteText(path, "old"));
    ASSERT_TRUE(Files::WriteText(path, "new and longer"));
    EXPECT_EQ(Files::ReadText(path), "new and longer");
    // The whole listing is compared, so a leftover fails the test whatever its name.
    EXPECT_EQ(Files::ListFiles(world.dataPath()), std::vector<std::string>{"save.json"});
}

TEST_F(FilesTest, AReplacedFileIsSyncedThenRenamedThenItsFolderSynced) {
    // The links under /proc/self/fd give resolved paths, so a symbolic link in the data path would
    // make the comparisons below fail.
    const std::string folder = std::filesystem::canonical(world.dataPath()).string();
    const std::string path = folder + "/save.json";
    {
        // The lock must end with this block: the write below reaches Note, which takes the same
        // non-recursive mutex and would deadlock.
        const std::lock_guard lock(calls::guard);
        calls::journal.clear();
        calls::recording = true;
    }
    // The result is asserted only after recording is off again, because a failed ASSERT returns at
    // once and would leave it on for later tests.
    const bool written = static_cast<bool>(Files::WriteText(path, "data"));
    std::vector<std::string> journal;
    {
        const std::lock_guard lock(calls::guard);
        calls::recording = false;
        journal.swap(calls::journal);
    }
    ASSERT_TRUE(written);
    ASSERT_EQ(journal.size(), 3u);
    // rfind with position 0 matches only at the start. The temporary file has to be in the
    // target's own folder, under a name that begins with a dot.
    EXPECT_EQ(journal[0].rfind("fsync " + folder + "/.", 0), 0u) << journal[0] << ": the temporary file first";
    EXPECT_EQ(journal[1], "rename " + path);
    EXPECT_EQ(journal[2], "fsync " + folder) << "then the folder, so the rename survives a power cut";
}

TEST_F(FilesTest, ASaveKilledBeforeItsRenameLeavesAtMostOneTemporaryWhichTheNextSaveReplaces) {
    const std::string path = PathOf("save.json");
    // One mebibyte makes each write long enough for kills to land in the middle of it.
    const std::string payload(1 << 20, 'x');
    ASSERT_TRUE(Files::WriteText(path, "first"));
    for (int kill = 0; kill < 40; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves its loop, so it cannot return into the test runner and only the
        // signal ends it.
        if (child == 0) {
            while (true) Files::WriteText(path, payload);
        }
        // Eight delays from 500 to 2250 microseconds, each used five times over the 40 rounds,
        // spread the kills over different moments of a write.
        std::this_thread::sleep_for(std::chrono::microseconds(500 + 250 * (kill % 8)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // Leftovers are not cleared between rounds, so a temporary name that differed from process
        // to process would soon push the count past two.
        EXPECT_LE(Files::ListFiles(world.dataPath()).size(), 2u) << "the target and at most one temporary file";
    }
    ASSERT_TRUE(Files::WriteText(path, "last"));
    EXPECT_EQ(Files::ReadText(path), "last");
    EXPECT_EQ(Files::ListFiles(world.dataPath()), std::vector<std::string>{"save.json"});
}

TEST_F(FilesTest, ANameAtTheLengthLimitCanBeWritten) {
    // Common Linux file systems allow 255 bytes in a name, so a temporary name made by adding more
    // than five characters to this one would be refused.
    const std::string name(250, 'n');
    ASSERT_TRUE(Files::WriteText(PathOf(name), "long"));
    EXPECT_EQ(Files::ReadText(PathOf(name)), "long");
    EXPECT_EQ(Files::ListFiles(world.dataPath()), std::vector<std::string>{name});
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldFileWhole) {
    const std::string path = PathOf("keep.txt");
    ASSERT_TRUE(Files::WriteText(path, "precious"));
    // A folder standing where the file should go makes the rename fail.
    const std::string blocked = PathOf("blocked");
    std::filesystem::create_directories(blocked + "/inside");
    const engine::FileStatus status = Files::WriteText(blocked, "x");
    EXPECT_FALSE(status);
    EXPECT_FALSE(status.error.empty());
    EXPECT_EQ(Files::ReadText(path), "precious");
    EXPECT_FALSE(Files::WriteText(PathOf("missing/folder/f.txt"), "x"));
    // The blocked folder is not listed because only files are, and the failed rename must have
    // removed its temporary file.
    EXPECT_EQ(Files::ListFiles(world.dataPath()), std::vector<std::string>{"keep.txt"});
}

TEST_F(FilesTest, ReadsOfMissingFilesSayWhy) {
    std::string error;
    EXPECT_FALSE(Files::ReadBytes(PathOf("none"), &error).has_value());
    // The message has to name the file that was missing. The error argument may also be left out,
    // as in the next call.
    EXPECT_NE(error.find("none"), std::string::npos);
    EXPECT_FALSE(Files::ReadText(PathOf("none")).has_value());
}

TEST_F(FilesTest, FoldersAndDeletes) {
    const std::string folder = PathOf("saves");
    EXPECT_TRUE(Files::CreateFolder(folder));
    EXPECT_FALSE(Files::CreateFolder(folder));  // already there
    EXPECT_TRUE(Files::FolderExists(folder));
    EXPECT_FALSE(Files::Exists(folder));        // a folder is not a file
    ASSERT_TRUE(Files::WriteText(Files::Join(folder, "b.dat"), "1"));
    ASSERT_TRUE(Files::WriteText(Files::Join(folder, "a.dat"), "2"));
    std::filesystem::create_directory(Files::Join(folder, "sub"));
    // Written as b, then a, so the expected order shows that the listing is sorted; the subfolder
    // is left out.
    EXPECT_EQ(Files::ListFiles(folder), (std::vector<std::string>{"a.dat", "b.dat"}));
    EXPECT_TRUE(Files::ListFiles(PathOf("nothing")).empty());
    EXPECT_FALSE(Files::DeleteFolder(folder));  // not empty
    // Succeeds only if the refused DeleteFolder above left the contents alone.
    EXPECT_TRUE(Files::Delete(Files::Join(folder, "a.dat")));
    EXPECT_FALSE(Files::Delete(Files::Join(folder, "a.dat")));
    EXPECT_FALSE(Files::Delete(Files::Join(folder, "sub")));  // only files
}

TEST(FilesNamesTest, OnlyPlainNamesAreSafe) {
    for (const char* good : {"save", "save.json", "board-1.dat", "a b", "\xC3\xA9t\xC3\xA9.xml", ".hidden"})
        EXPECT_TRUE(Files::IsSafeFileName(good)) << good;
    // Two dots in a row are refused anywhere in a name, even in x..y, while a single leading dot
    // is accepted above.
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "/etc/passwd", "x..y", "..json", "C:x", "c:\\x"})
        EXPECT_FALSE(Files::IsSafeFileName(bad)) << bad;
    // The explicit length keeps the zero byte in the view; as a plain C string this would end
    // after the a and pass.
    EXPECT_FALSE(Files::IsSafeFileName(std::string_view("a\0b", 3)));
}

TEST(FilesNamesTest, JoinPutsOneSeparator) {
    EXPECT_EQ(Files::Join("/data", "f.json"), "/data/f.json");
    EXPECT_EQ(Files::Join("/data/", "f.json"), "/data/f.json");
    EXPECT_EQ(Files::Join("", "f.json"), "f.json");
    EXPECT_EQ(Files::Join("/data", ""), "/data");
}

} // namespace
