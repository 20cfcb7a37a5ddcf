#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/testing/World.h"

using engine::Files;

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
    EXPECT_EQ(Files::ListFiles(world.dataPath()), std::vector<std::string>{"save.json"});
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
    EXPECT_EQ(Files::ListFiles(world.dataPath()), std::vector<std::string>{"keep.txt"});
}

TEST_F(FilesTest, ReadsOfMissingFilesSayWhy) {
    std::string error;
    EXPECT_FALSE(Files::ReadBytes(PathOf("none"), &error).has_value());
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
    EXPECT_EQ(Files::ListFiles(folder), (std::vector<std::string>{"a.dat", "b.dat"}));
    EXPECT_TRUE(Files::ListFiles(PathOf("nothing")).empty());
    EXPECT_FALSE(Files::DeleteFolder(folder));  // not empty
    EXPECT_TRUE(Files::Delete(Files::Join(folder, "a.dat")));
    EXPECT_FALSE(Files::Delete(Files::Join(folder, "a.dat")));
    EXPECT_FALSE(Files::Delete(Files::Join(folder, "sub")));  // only files
}

TEST(FilesNamesTest, OnlyPlainNamesAreSafe) {
    for (const char* good : {"save", "save.json", "board-1.dat", "a b", "\xC3\xA9t\xC3\xA9.xml", ".hidden"})
        EXPECT_TRUE(Files::IsSafeFileName(good)) << good;
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "/etc/passwd", "x..y", "..json", "C:x", "c:\\x"})
        EXPECT_FALSE(Files::IsSafeFileName(bad)) << bad;
    EXPECT_FALSE(Files::IsSafeFileName(std::string_view("a\0b", 3)));
}

TEST(FilesNamesTest, JoinPutsOneSeparator) {
    EXPECT_EQ(Files::Join("/data", "f.json"), "/data/f.json");
    EXPECT_EQ(Files::Join("/data/", "f.json"), "/data/f.json");
    EXPECT_EQ(Files::Join("", "f.json"), "f.json");
    EXPECT_EQ(Files::Join("/data", ""), "/data");
}

} // namespace
