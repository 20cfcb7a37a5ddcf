/*
 * Checks the comparison of two folders of PNG screenshots, which pairs files by name and reports
 * the result per shot. Each test writes tiny images into two fresh folders under the world's
 * temporary path, compares them with a tolerance of 1, and looks at the overall verdict, the
 * per-shot numbers and the problem texts.
 */
#include "tools/shot_compare/ShotCompare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/ImageCodec.h"
#include "engine/testing/World.h"

namespace shotcomparetest {

namespace fs = std::filesystem;
using shotcompare::CompareShotFolders;
using shotcompare::ShotResult;

class ShotCompareTest : public ::testing::Test {
protected:
    void SetUp() override {
        expected = world.tempPath() + "/headless";
        actual = world.tempPath() + "/windowed";
        fs::create_directories(expected);
        fs::create_directories(actual);
    }

    // A 4 x 2 grey shot, one channel of one pixel moved by `change`.
    static engine::PixelImage Shot(int change = 0, int width = 4) {
        engine::PixelImage image;
        image.width = width;
        image.height = 2;
        image.rgba.assign(size_t(width) * 2 * 4, 128);
        // Four bytes per pixel, so this is byte 21, the green of pixel 5: second row, second
        // column when the width is 4. `change` must stay within -128 to 127, or the cast wraps
        // round.
        image.rgba[4 * 5 + 1] = static_cast<uint8_t>(128 + change);
        return image;
    }
    static void Write(const std::string& folder, const std::string& name, const engine::PixelImage& image) {
        const std::vector<uint8_t> png = engine::ImageCodec::EncodePng(image);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything compares it. A file of the same name is replaced.
        std::ofstream(fs::path(folder) / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    // The reference points into `comparison`, so the caller must keep that object alive for as
    // long as it uses the shot.
    const ShotResult& Only(const shotcompare::FolderComparison& comparison) {
        EXPECT_EQ(comparison.shots.size(), 1u);
        return comparison.shots.front();
    }

    engine::testing::World world;
    std::string expected;
    std::string actual;
};

TEST_F(ShotCompareTest, EachChannelMayDifferByTheToleranceAndNoMore) {
    struct Case {
        int change;
        bool same;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{-1, true}, Case{2, false}, Case{-40, false}}) {
        SCOPED_TRACE(c.change);
        Write(expected, "home.png", Shot());
        Write(actual, "home.png", Shot(c.change));
        const shotcompare::FolderComparison comparison = CompareShotFolders(expected, actual, 1);
        const ShotResult& shot = Only(comparison);
        EXPECT_EQ(comparison.ok(), c.same);
        EXPECT_EQ(shot.same, c.same);
        EXPECT_EQ(shot.largestDifference, std::abs(c.change));
        // Shot moves a single pixel, so the count can only be 0 or 1.
        EXPECT_EQ(shot.pixelsOver, c.same ? 0 : 1);
    }
    // The files still on disk are those of the last case, -40, hence the difference of 40. The
    // temporary comparison lives to the end of the full expression, long enough for Describe.
    EXPECT_EQ(shotcompare::Describe(Only(CompareShotFolders(expected, actual, 1)), 1),
              "home.png: largest channel difference 40, 1 pixels beyond 1");
}

TEST_F(ShotCompareTest, AShotMissingOnEitherSideOrOfAnotherSizeDiffers) {
    Write(expected, "home.png", Shot());
    Write(actual, "home.png", Shot(0, 5));
    Write(expected, "mid.png", Shot());
    Write(actual, "win.png", Shot());
    std::ofstream(fs::path(actual) / "notes.txt") << "not a shot";

    const shotcompare::FolderComparison comparison = CompareShotFolders(expected, actual, 1);
    EXPECT_FALSE(comparison.ok());
    ASSERT_EQ(comparison.shots.size(), 3u) << "only .png files are shots";
    // The indices rely on the results being in name order: home, mid, win, although win.png exists
    // only in the second folder.
    EXPECT_EQ(comparison.shots[0].problem, "the sizes differ: 4 x 2 and 5 x 2");
    EXPECT_EQ(comparison.shots[1].problem, "missing from '" + actual + "'");
    EXPECT_EQ(comparison.shots[2].problem, "missing from '" + expected + "'");
    for (const ShotResult& shot : comparison.shots) EXPECT_FALSE(shot.same) << shot.name;
}

TEST_F(ShotCompareTest, NothingToCompareIsAFailure) {
    // Without this rule a run that produced no shots at all would look like full agreement.
    EXPECT_FALSE(CompareShotFolders(expected, actual, 1).ok()) << "two empty folders";
    Write(expected, "home.png", Shot());
    std::ofstream(fs::path(actual) / "home.png") << "not a png";
    const shotcompare::FolderComparison unreadable = CompareShotFolders(expected, actual, 1);
    const ShotResult& shot = Only(unreadable);
    EXPECT_FALSE(shot.same);
    // A file that can't be decoded is the problem of its shot, whereas an unreadable folder,
    // below, is the problem of the whole comparison.
    EXPECT_NE(shot.problem.find("can't decode"), std::string::npos) << shot.problem;
    const shotcompare::FolderComparison gone = CompareShotFolders(expected, actual + "/none", 1);
    EXPECT_FALSE(gone.ok());
    EXPECT_NE(gone.problem.find("can't read the folder"), std::string::npos) << gone.problem;
}

} // namespace shotcomparetest
