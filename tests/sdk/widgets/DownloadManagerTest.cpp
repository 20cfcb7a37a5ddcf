/*
 * Drives the downloader through real HTTP exchanges with a server on this machine and through a
 * cache folder on disk. Requests run one at a time in the order asked; each looks in the cache
 * first unless it asks for a refresh, and answers a callback with a status, a message and data
 * that holds text, a texture or nothing. The helpers turn that callback into a return value: they
 * queue a request, step the world until the answer is recorded, and hand it back. Tests compare
 * the answer with the files in the cache and the requests the server saw.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/render/Texture2D.h"
#include "sdk/core/EncryptionUtils.h"
#include "sdk/widgets/DownloadManager.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PngHeader.h"

namespace sdktest {
namespace {

using Ovix::DownloadData;
using Ovix::DownloadImageOptions;
using Ovix::DownloadManager;
using Ovix::DownloadOptions;
using Status = DownloadManager::Status;
using FileType = DownloadManager::FileType;
using Bytes = std::vector<std::uint8_t>;

// What one request answered.
struct Answer {
    // The starting status is a failure, so an answer that was never filled in cannot pass for OK.
    Status status = Status::Exception;
    std::string message;
    DownloadData data;

    // Gives null both when the data is of another kind and when it holds a null texture.
    std::shared_ptr<engine::Texture2D> texture() const {
        const auto* held = std::get_if<std::shared_ptr<engine::Texture2D>>(&data);
        return held ? *held : nullptr;
    }
    // An empty string can also mean that there was no text, so tests for missing data look for
    // std::monostate instead.
    std::string text() const {
        const auto* held = std::get_if<std::string>(&data);
        return held ? *held : std::string();
    }
};

// Red rises along x and green along y, fully opaque. Dividing by the full width keeps each value
// within a byte: at width 1000 the last column gives 999 * 255 / 1000 = 254.
engine::PixelImage Gradient(int width, int height) {
    engine::PixelImage image{width, height, {}};
    // Four bytes for each pixel, multiplied as size_t so the product is not limited to the range
    // of int.
    image.rgba.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.rgba.push_back(static_cast<std::uint8_t>(x * 255 / width));
            image.rgba.push_back(static_cast<std::uint8_t>(y * 255 / height));
            image.rgba.push_back(128);
            image.rgba.push_back(255);
        }
    }
    return image;
}

// Image bytes can contain zeros. Building the string from a range keeps them, where a C string
// would end at the first.
std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A small real PNG whose header claims another size.
Bytes PngClaiming(std::uint32_t width, std::uint32_t height) {
    return testsupport::WithClaimedSize(engine::ImageCodec::EncodePng(Gradient(4, 4)), width, height);
}

class DownloadManagerTest : public ::testing::Test {
protected:
    explicit DownloadManagerTest(const std::string& settings = R"({"SDK_AUTO_INIT": false})") : sdk(settings) {
        SetOnline(true);
        sdk.Build();
        Serve("/text", "hello cache");
        Serve("/png", AsText(engine::ImageCodec::EncodePng(Gradient(1000, 500))));
        Serve("/square.png", AsText(engine::ImageCodec::EncodePng(Gradient(256, 256))));
        Serve("/notimage", "this is not an image");
        // Decoded at the claimed size this would need 100000 * 100000 * 4 bytes, about 40 GB,
        // while the file itself holds a 4 by 4 image.
        Serve("/huge", AsText(PngClaiming(100000, 100000)));
        server.server().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
        });
    }
    // The source is static and would outlive this fixture, so it is cleared for the tests that
    // follow.
    ~DownloadManagerTest() override { engine::Application::SetReachabilitySource(nullptr); }

    void Serve(const std::string& path, std::string body) {
        // The body is copied into the handler, which runs long after Serve has returned. The
        // neutral content type gives no hint of an image, so a wrong type has to show in the
        // bytes.
        server.server().Get(path, [body](const httplib::Request&, httplib::Response& response) {
            response.set_content(body, "application/octet-stream");
        });
    }
    void SetOnline(bool online) {
        const auto reach = online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                  : engine::NetworkReachability::NotReachable;
        engine::Application::SetReachabilitySource([reach] { return reach; });
    }
    // Matches the exact path. Comparing counts before and after a request tells a cached answer
    // from a fetched one.
    int Hits(const std::string& path) {
        int hits = 0;
        for (const auto& seen : server.seen()) hits += seen.path == path ? 1 : 0;
        return hits;
    }

    // A callback that records its answer into `slot`.
    static DownloadManager::OnDownloadDone Into(std::optional<Answer>& slot) {
        // The slot is held by reference and must stay alive until the callback has run. A second
        // answer would overwrite the first.
        return [&slot](Status status, const std::string& message, const DownloadData& data) {
            slot = Answer{status, message, data};
        };
    }
    // The slot may be full already, since cached and refused requests can answer inside the call.
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. If the wait
    // runs out, the caller gets the default answer with its failing status.
    Answer Wait(std::optional<Answer>& slot) {
        EXPECT_GE(testsupport::StepUntil(sdk.world, [&] { return slot.has_value(); }), 0);
        return slot.value_or(Answer{});
    }
    Answer Text(const std::string& url, DownloadOptions options = {}) {
        std::optional<Answer> slot;
        DownloadManager::GetText(url, options, Into(slot));
        return Wait(slot);
    }
    // The default of 128 by 128 gives the "128_128" part of the cache names used in the tests.
    Answer Jpg(const std::string& url, DownloadImageOptions options = DownloadImageOptions(128, 128)) {
        std::optional<Answer> slot;
        DownloadManager::GetJpg(url, options, Into(slot));
        return Wait(slot);
    }

    SdkWorld sdk;
    testsupport::LoopbackServer server;
};

TEST_F(DownloadManagerTest, CacheFilesAreNamedByTheDigestTheSizeAndTheType) {
    // The address carries path steps on purpose. Only its digest enters the file name, so
    // "../../x" cannot lead out of the cache folder.
    const std::string url = "https://example.com/icon?id=../../x";
    const std::string md5 = Ovix::EncryptionUtils::GenerateMD5(url);
    const std::string folder = engine::Application::persistentDataPath() + "/cached";
    EXPECT_EQ(DownloadManager::PathCached(), folder);
    EXPECT_TRUE(engine::Files::FolderExists(folder));  // made when the downloader woke
    EXPECT_EQ(DownloadManager::GetCachedFilePath(url, FileType::ImageJpg, "128_128"), folder + "/" + md5 + "_128_128.jpg");
    EXPECT_EQ(DownloadManager::GetCachedFilePath(url, FileType::ImagePng, ""), folder + "/" + md5 + ".png");
    EXPECT_EQ(DownloadManager::GetCachedFilePath(url, FileType::Text, ""), folder + "/" + md5 + ".txt");
    // A value without an extension of its own gives an empty text instead of a failure.
    EXPECT_EQ(DownloadManager::GetExtFileType(static_cast<FileType>(7)), "");

    // The size part appears only when both sides are fixed.
    EXPECT_EQ(Jpg(server.url("/png"), DownloadImageOptions(128, 0)).status, Status::OK);
    // One side is 0 here and therefore open, so the name is the digest and the extension alone.
    EXPECT_TRUE(engine::Files::Exists(DownloadManager::GetCachedFilePath(server.url("/png"), FileType::ImageJpg, "")));
    // The same address with both sides fixed leads to another name, so the two results lie side by
    // side in the cache.
    EXPECT_EQ(Jpg(server.url("/png")).status, Status::OK);
    EXPECT_TRUE(
        engine::Files::Exists(DownloadManager::GetCachedFilePath(server.url("/png"), FileType::ImageJpg, "128_128")));
}

// The order of the steps matters: the first one fills the cache for "/text", and the later ones
// rely on that file, up to the offline part.
TEST_F(DownloadManagerTest, EachSituationAnswersItsStatusMessageAndData) {
    const Answer downloaded = Text(server.url("/text"));
    EXPECT_EQ(downloaded.status, Status::OK);
    EXPECT_EQ(downloaded.message, "download");
    EXPECT_EQ(downloaded.text(), "hello cache");
    EXPECT_EQ(engine::Files::ReadText(DownloadManager::GetCachedFilePath(server.url("/text"), FileType::Text, "")),
              "hello cache");

    const Answer cached = Text(server.url("/text"));
    EXPECT_EQ(cached.status, Status::OK);
    EXPECT_EQ(cached.message, "cached");
    EXPECT_EQ(cached.text(), "hello cache");
    // Still one request after two answers, so the second came from the disk.
    EXPECT_EQ(Hits("/text"), 1);

    DownloadOptions refresh;
    refresh.IsRefresh = true;
    // A refresh passes over the valid cache file and asks the server again.
    EXPECT_EQ(Text(server.url("/text"), refresh).message, "download");
    EXPECT_EQ(Hits("/text"), 2);

    const Answer missing = Text(server.url("/missing"));
    EXPECT_EQ(missing.status, Status::Error);
    // For a failed request the message is the status line of the reply.
    EXPECT_EQ(missing.message, "HTTP/1.1 404 Not Found");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(missing.data));

    const Answer notImage = Jpg(server.url("/notimage"));
    EXPECT_EQ(notImage.status, Status::InValidType);
    EXPECT_EQ(notImage.message, "");
    // The download itself succeeded here; the bytes are refused as an image, and no texture is
    // handed out.
    EXPECT_FALSE(notImage.texture());

    // The header is refused before any pixel memory exists.
    EXPECT_EQ(Jpg(server.url("/huge")).status, Status::InValidType);

    SetOnline(false);
    // The cache is asked before the network is, so a stored text is still available offline.
    const Answer offlineCached = Text(server.url("/text"));
    EXPECT_EQ(offlineCached.status, Status::OK);
    EXPECT_EQ(offlineCached.message, "cached");
    // With no file to fall back on, the lack of a network becomes the answer.
    const Answer offline = Text(server.url("/text-never-fetched"));
    EXPECT_EQ(offline.status, Status::NoInternet);
    EXPECT_EQ(offline.message, "");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(offline.data));
}

// Missing options are a mistake of the caller and come back as an exception from the call itself,
// not as a status through the callback.
TEST_F(DownloadManagerTest, ARequestWithoutOptionsThrowsAndQueuesNothing) {
    bool called = false;
    auto callback = [&](Status, const std::string&, const DownloadData&) { called = true; };
    try {
        DownloadManager::GetJpg(server.url("/png"), std::nullopt, callback);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "DownloaOptions is null");
    }
    // The common entry point behind the typed calls takes the options as a pointer and refuses
    // null in the same way.
    EXPECT_THROW(sdk.sdk.downloadManager->DownloadResource(server.url("/text"), FileType::Text, nullptr, callback),
                 std::invalid_argument);
    // A few frames give a wrongly queued request time to show itself through the callback, the
    // busy flag or the server.
    sdk.world.Step(3);
    EXPECT_FALSE(called);
    EXPECT_FALSE(sdk.sdk.downloadManager->IsDownloading());
    EXPECT_TRUE(server.seen().empty());
}

TEST_F(DownloadManagerTest, OnlyWebAddressesAreRead) {
    // The file really exists and can be read, so an empty text in the answer shows that it was
    // refused and not merely absent.
    const std::string secret = sdk.world.dataPath() + "/secret.txt";
    ASSERT_TRUE(engine::Files::WriteText(secret, "private"));
    // Covers other schemes, an empty address, a web address without a host and one with a space in
    // the host.
    const std::vector<std::string> refused{"file://" + secret, "ftp://127.0.0.1/x", "javascript:alert(1)", "",
                                           "http://", "http://a b"};
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        std::optional<Answer> slot;
        DownloadManager::GetText(url, DownloadOptions{}, Into(slot));
        ASSERT_TRUE(slot);  // answered inside the call: nothing was read or sent
        EXPECT_EQ(slot->status, Status::Error);
        EXPECT_EQ(slot->text(), "");
        EXPECT_FALSE(slot->message.empty());
    }
    // The scheme is compared without regard to case.
    EXPECT_TRUE(DownloadManager::IsWebAddress("HTTPS://example.com/a.png"));
    EXPECT_TRUE(server.seen().empty());
}

// Several faults are set up one after the other in the same world. After each of them a request
// must still be answered, which shows that the queue is free again.
TEST_F(DownloadManagerTest, AFaultyCacheNeverStallsTheQueue) {
    // A cached image that no longer decodes is a miss: fetched and written again.
    const std::string jpgPath = DownloadManager::GetCachedFilePath(server.url("/png"), FileType::ImageJpg, "128_128");
    ASSERT_TRUE(engine::Files::WriteText(jpgPath, "torn file"));
    const Answer redownloaded = Jpg(server.url("/png"));
    EXPECT_EQ(redownloaded.status, Status::OK);
    // The word "download" proves that the broken file was not used.
    EXPECT_EQ(redownloaded.message, "download");
    // The server sends a PNG, so finding a JPEG shows that the file was encoded anew for the type
    // of the request.
    EXPECT_EQ(engine::ImageCodec::DetectFormat(*engine::Files::ReadBytes(jpgPath)), engine::ImageFileFormat::Jpeg);

    // A cache file that cannot be written (a folder holds its name): the
    // answer still arrives and the next request runs.
    std::filesystem::create_directories(DownloadManager::GetCachedFilePath(server.url("/text"), FileType::Text, ""));
    // The folder in the way stops the file from being written but does not turn a good download
    // into an error.
    EXPECT_EQ(Text(server.url("/text")).status, Status::OK);

    // A callback that throws is logged; the queue goes on.
    std::optional<Answer> second;
    // The second request is queued behind the one whose callback throws, so it runs only if the
    // exception does not leave the queue stuck.
    DownloadManager::GetText(server.url("/text"), DownloadOptions{},
                             [](Status, const std::string&, const DownloadData&) { throw std::runtime_error("boom"); });
    DownloadManager::GetText(server.url("/text"), DownloadOptions{}, Into(second));
    EXPECT_EQ(Wait(second).status, Status::OK);
    EXPECT_TRUE(sdk.world.logs().Contains("boom"));

    // No cache folder can be made: one error line per request, no cache read
    // or written, the download still answers.
    std::filesystem::remove_all(DownloadManager::PathCached());
    ASSERT_TRUE(engine::Files::WriteText(DownloadManager::PathCached(), "a file where the folder should be"));
    // Clears the lines of the earlier faults, so the count below covers this one request.
    sdk.world.logs().Clear();
    const Answer uncached = Text(server.url("/text"));
    EXPECT_EQ(uncached.status, Status::OK);
    EXPECT_EQ(uncached.message, "download");
    EXPECT_EQ(sdk.world.logs().CountContaining("DownloadManager:"), 1);
}

// Checks the exact moment of the handover: nothing is in flight inside the first callback, and the
// second request is sent later in that same frame.
TEST_F(DownloadManagerTest, RequestsRunOneAfterTheOtherInTheOrderAsked) {
    std::vector<std::string> order;
    int firstFrame = -1;
    // The starting value is far from the expected 0, so a callback that never ran cannot satisfy
    // the check.
    std::size_t inFlightAtFirstCallback = 99;
    DownloadManager::GetText(server.url("/text"), DownloadOptions{}, [&](Status, const std::string&, const DownloadData&) {
        order.push_back("first");
        firstFrame = engine::Time::frameCount();
        inFlightAtFirstCallback = engine::HttpClient::inFlightCount();
    });
    DownloadManager::GetJpg(server.url("/png"), DownloadImageOptions(128, 128),
                            [&](Status, const std::string&, const DownloadData&) { order.push_back("second"); });
    // Two requests are queued, but one is on its way.
    EXPECT_EQ(engine::HttpClient::inFlightCount(), 1u);
    ASSERT_GE(testsupport::StepUntil(sdk.world, [&] { return firstFrame >= 0; }), 0);
    // The second was sent only after the first answered, within that frame.
    EXPECT_EQ(inFlightAtFirstCallback, 0u);
    EXPECT_EQ(engine::HttpClient::inFlightCount(), 1u);
    // The frame has not moved on since the first callback, so the second request did not wait for
    // another step.
    EXPECT_EQ(engine::Time::frameCount(), firstFrame);
    ASSERT_GE(testsupport::StepUntil(sdk.world, [&] { return order.size() == 2; }), 0);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(DownloadManagerTest, CachedAnswersComeInsideTheCallAndALongQueueDrainsFlat) {
    // Fills the cache, so that the later requests for this image can be answered from the disk.
    ASSERT_EQ(Jpg(server.url("/png")).status, Status::OK);
    std::optional<Answer> idle;
    DownloadManager::GetJpg(server.url("/png"), DownloadImageOptions(128, 128), Into(idle));
    // With an idle queue, a cached answer needs no step at all.
    ASSERT_TRUE(idle);  // before the entry point returned
    EXPECT_EQ(idle->message, "cached");

    // A thousand cached requests queued behind a download answer in order once
    // it ends, each at the same stack depth.
    std::optional<Answer> blocker;
    // This text is not cached yet, so the queue is busy until the server replies and the requests
    // below have to wait.
    DownloadManager::GetText(server.url("/text"), DownloadOptions{}, Into(blocker));
    std::vector<int> answered;
    std::vector<std::uintptr_t> depths;
    for (int i = 0; i < 1000; ++i) {
        DownloadManager::GetJpg(server.url("/png"), DownloadImageOptions(128, 128),
                                [&answered, &depths, i](Status status, const std::string&, const DownloadData&) {
                                    // The address of a local variable stands for the stack depth.
                                    // If each answer started the next from inside itself, the
                                    // addresses would drift apart over a thousand requests.
                                    const int marker = 0;
                                    depths.push_back(reinterpret_cast<std::uintptr_t>(&marker));
                                    if (status == Status::OK) answered.push_back(i);
                                });
    }
    // Even cached requests do not overtake the download in front of them.
    EXPECT_TRUE(answered.empty());
    // Waiting for the blocker is enough: the thousand cached answers follow within the same step.
    Wait(blocker);
    ASSERT_EQ(answered.size(), 1000u);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(answered[static_cast<size_t>(i)], i);
    // Equal addresses at both ends mean that the queue was worked off in a loop and not by
    // recursion.
    EXPECT_EQ(depths.front(), depths.back());
    EXPECT_FALSE(sdk.sdk.downloadManager->IsDownloading());
}

TEST_F(DownloadManagerTest, ImagesAreShrunkCachedInTheRequestsFormatAndCompressedWhenTheyFit) {
    // A PNG asked for as a JPEG is decoded and cached as a JPEG file.
    const Answer shrunk = Jpg(server.url("/png"));
    ASSERT_EQ(shrunk.status, Status::OK);
    ASSERT_TRUE(shrunk.texture());
    // The source is 1000 by 500. Fitting it into 128 by 128 scales by 0.128 and keeps the shape,
    // which gives 128 by 64. Both sides divide by 4, so it can be compressed.
    EXPECT_EQ(shrunk.texture()->width(), 128);
    EXPECT_EQ(shrunk.texture()->height(), 64);
    EXPECT_TRUE(shrunk.texture()->isCompressed());
    const auto file = engine::Files::ReadBytes(DownloadManager::GetCachedFilePath(server.url("/png"), FileType::ImageJpg, "128_128"));
    ASSERT_TRUE(file);
    const engine::ImageHeader header = engine::ImageCodec::ReadHeader(*file);
    EXPECT_EQ(header.format, engine::ImageFileFormat::Jpeg);
    // The cache stores the shrunk picture, not the original download.
    EXPECT_EQ(header.width, 128);
    EXPECT_EQ(header.height, 64);

    std::optional<Answer> png;
    DownloadManager::GetPng(server.url("/square.png"), DownloadImageOptions(100, 100), Into(png));
    ASSERT_EQ(Wait(png).status, Status::OK);
    const auto pngFile = engine::Files::ReadBytes(DownloadManager::GetCachedFilePath(server.url("/square.png"), FileType::ImagePng, "100_100"));
    ASSERT_TRUE(pngFile);
    // A PNG request keeps its own format in the cache, even after shrinking from 256 to 100.
    EXPECT_EQ(engine::ImageCodec::DetectFormat(*pngFile), engine::ImageFileFormat::Png);

    // Read back from the cache, only a size divisible by 4 is compressed.
    struct Case {
        int side;
        bool optimize;
        bool compressed;
    };
    // 130 leaves a remainder of 2 when divided by 4, so it stays uncompressed although optimizing
    // is on. 128 fits, and its result then depends on the option alone.
    for (const Case c : {Case{130, true, false}, Case{128, true, true}, Case{128, false, false}}) {
        SCOPED_TRACE(c.side);
        // Names under .invalid never resolve, so the answer has to come from the planted file. The
        // last letter gives the two cases of side 128 separate cache names.
        const std::string url = "https://cdn.invalid/" + std::to_string(c.side) + (c.optimize ? "a" : "b");
        // The file is stored without a size part, which is the name the default options look for.
        ASSERT_TRUE(engine::Files::WriteBytes(DownloadManager::GetCachedFilePath(url, FileType::ImagePng, ""),
                                              engine::ImageCodec::EncodePng(Gradient(c.side, c.side))));
        DownloadImageOptions options;
        options.IsOptimize = c.optimize;
        std::optional<Answer> read;
        DownloadManager::GetPng(url, options, Into(read));
        // Checked without a step, because a cached answer arrives inside the call.
        ASSERT_TRUE(read);
        EXPECT_EQ(read->message, "cached");
        ASSERT_TRUE(read->texture());
        EXPECT_EQ(read->texture()->width(), c.side);  // cached images are not shrunk again
        EXPECT_EQ(read->texture()->isCompressed(), c.compressed);
    }
}

class DownloadManagerCapTest : public DownloadManagerTest {
protected:
    // Limits a reply body to 4096 bytes; the bodies of 5000 and 4000 in the test lie on either
    // side of it.
    DownloadManagerCapTest() : DownloadManagerTest(R"({"SDK_AUTO_INIT": false, "DOWNLOAD_MAX_BYTES": 4096})") {}
};

TEST_F(DownloadManagerCapTest, AReplyOverTheCapIsAnErrorAndNothingIsCached) {
    Serve("/big", std::string(5000, 'x'));
    Serve("/small", std::string(4000, 'y'));
    const Answer big = Text(server.url("/big"));
    EXPECT_EQ(big.status, Status::Error);
    EXPECT_EQ(big.message, "Reply body exceeds the size limit");
    // No part of the refused body may stay behind under the cache name, or a later request would
    // take it for a complete answer.
    EXPECT_FALSE(engine::Files::Exists(DownloadManager::GetCachedFilePath(server.url("/big"), FileType::Text, "")));
    // A reply below the limit still comes through, so the refused one neither blocked the queue
    // nor changed the limit.
    EXPECT_EQ(Text(server.url("/small")).status, Status::OK);
}

} // namespace
} // namespace sdktest
