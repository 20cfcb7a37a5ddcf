#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Routine.h"
#include "sdk/core/PersistentSingleton.h"

namespace engine {
class Texture2D;
}

namespace Ovix {

// What a request asks of the cache.
struct DownloadOptions {
    virtual ~DownloadOptions() = default;

    bool IsCache = true;    // write what was downloaded to the cache
    bool IsRefresh = false; // do not answer from the cache
};

// An image request: larger images are shrunk to fit MaxWidth x MaxHeight
// (aspect kept, only when both are above 0); IsOptimize makes both sides
// divisible by 4 and compresses the texture.
struct DownloadImageOptions : DownloadOptions {
    DownloadImageOptions() = default;
    DownloadImageOptions(int maxWidth, int maxHeight) : MaxWidth(maxWidth), MaxHeight(maxHeight) {}

    int MaxWidth = 0;
    int MaxHeight = 0;
    bool IsOptimize = true;
};

// What a request answers with: nothing, the text (a text request) or the
// decoded texture (an image request).
using DownloadData = std::variant<std::monostate, std::string, std::shared_ptr<engine::Texture2D>>;

// Downloads texts and images by web address, one request at a time in the
// order asked, and keeps them in a file cache ("cached" in the persistent-data
// folder, files named by the MD5 of the address) so the same address is
// answered from the device next time. Each request ends in exactly one
// callback, on the main thread.
//
// Addresses are outside input: only http and https are fetched, the reply
// body is capped (DOWNLOAD_MAX_BYTES), downloaded images pass the codecs'
// size limits, and no address text ever reaches a path. The entry points are
// main-thread only; the lock guards the queue alone and is never held while a
// request runs or a callback is called.
class DownloadManager : public PersistentSingleton<DownloadManager> {
    ENGINE_OBJECT(DownloadManager, PersistentSingleton<DownloadManager>, "Ovix", 0)

public:
    enum class FileType { Text = 0, ImagePng = 1, ImageJpg = 2 };
    enum class Status { OK = 0, Error = 1, NoInternet = 2, InValidType = 3, Exception = 4 };

    using OnDownloadDone = std::function<void(Status status, const std::string& message, const DownloadData& data)>;

    struct DownloadItem {
        std::string Url;
        FileType Type = FileType::Text;
        std::shared_ptr<const DownloadOptions> Options;  // a DownloadImageOptions for the image types
        DownloadManager::OnDownloadDone OnDownloadDone;   // may be empty
    };

    DownloadManager() = default;
    DownloadManager(const DownloadManager& other) : PersistentSingleton<DownloadManager>(other) {}

    // The entry points: each queues a request with the instance. A missing
    // options value throws std::invalid_argument ("DownloaOptions is null").
    static void GetText(std::string url, std::optional<DownloadOptions> downloadOptions, OnDownloadDone onDownloadDone);
    static void GetPng(std::string url, std::optional<DownloadImageOptions> downloadOptions, OnDownloadDone onDownloadDone);
    static void GetJpg(std::string url, std::optional<DownloadImageOptions> downloadOptions, OnDownloadDone onDownloadDone);

    // Queues one request and starts the queue when it is idle.
    void DownloadResource(std::string url, FileType fileType, std::shared_ptr<const DownloadOptions> downloadOptions,
                          OnDownloadDone onDownloadDone);
    // Starts the waiting requests one after the other; returns when the queue
    // is empty or a request waits for the network.
    void DoDownloadResource();

    // The cache folder.
    static std::string PathCached();
    // Creates the cache folder when it is missing; false (with an error line)
    // when it cannot be made.
    static bool CheckCachedFolder();
    // "txt", "png", "jpg"; "" for another value.
    static std::string GetExtFileType(FileType type);
    // The cache file of an address: MD5 of the address, "_" + ext when ext is
    // not empty, "." + the type's extension.
    static std::string GetCachedFilePath(std::string_view url, FileType fileType, std::string_view ext);

    // Whether an address may be fetched: http:// or https:// with something
    // after it, no blanks or control characters.
    static bool IsWebAddress(std::string_view url);

    bool IsDownloading() const { return _isDownloading; }

protected:
    void Awake() override;

private:
    static void Enqueue(std::string url, FileType fileType, std::shared_ptr<const DownloadOptions> options,
                        OnDownloadDone onDownloadDone);
    engine::Routine DownloadRoutine(DownloadItem item);
    // Answers a request and moves the queue on.
    void Finish(const DownloadItem& item, Status status, const std::string& message, const DownloadData& data);
    std::optional<DownloadItem> TakeNext();

    bool _isDownloading = false;
    std::deque<DownloadItem> _downloadList;
    std::mutex _objLock;
    bool _isDraining = false;  // DoDownloadResource's loop is running
};

} // namespace Ovix
