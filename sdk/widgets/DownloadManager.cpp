#include "sdk/widgets/DownloadManager.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Format.h"
#include "sdk/core/DataSdkManager.h"
#include "sdk/core/EncryptionUtils.h"
#include "sdk/core/ImageUtils.h"
#include "sdk/core/OvixLogger.h"

// Index: --- request steps --- / --- entry points and queue --- / --- cache --- / --- one request ---

namespace Ovix {

namespace {

// --- request steps ---

constexpr std::string_view kNoOptions = "DownloaOptions is null";
constexpr std::string_view kLogPrefix = "DownloadManager:";
constexpr std::string_view kCached = "cached";
constexpr std::string_view kDownload = "download";
constexpr std::string_view kCacheFolder = "cached";
constexpr std::string_view kSizePart = "{0}_{1}";
constexpr std::string_view kNotWebAddress = "Only http and https addresses are downloaded";
constexpr std::string_view kNoInstance = "DownloadManager: no downloader in the scene";
constexpr int kJpegQuality = 75;

using Status = DownloadManager::Status;
using FileType = DownloadManager::FileType;

// How a request ended: its status, message and data.
struct Outcome {
    Status status = Status::Error;
    std::string message;
    DownloadData data;
};

Outcome Answer(Status status, std::string_view message = {}, DownloadData data = {}) {
    return Outcome{status, std::string(message), std::move(data)};
}

bool IsImage(FileType type) { return type == FileType::ImagePng || type == FileType::ImageJpg; }

// The image options of a request; an image request queued with plain options
// gets the image defaults.
DownloadImageOptions ImageOptionsOf(const DownloadOptions& options) {
    if (const auto* image = dynamic_cast<const DownloadImageOptions*>(&options)) return *image;
    DownloadImageOptions defaults;
    defaults.IsCache = options.IsCache;
    defaults.IsRefresh = options.IsRefresh;
    return defaults;
}

// The size part of an image's cache name, or "" when the request does not
// fix both sides.
std::string SizePartOf(const DownloadManager::DownloadItem& item) {
    if (!IsImage(item.Type)) return {};
    const DownloadImageOptions options = ImageOptionsOf(*item.Options);
    if (options.MaxWidth <= 0 || options.MaxHeight <= 0) return {};
    return engine::Format(kSizePart, options.MaxWidth, options.MaxHeight);
}

// PNG or JPEG bytes (told by their signature) into a new texture without mip
// levels; none when they do not decode. The codecs refuse an oversized header
// before allocating its pixels.
std::shared_ptr<engine::Texture2D> Decode(std::span<const std::uint8_t> bytes) {
    auto texture = std::make_shared<engine::Texture2D>(2, 2, engine::TextureFormat::RGBA32, false);
    if (!engine::ImageConversion::LoadImage(*texture, bytes)) return nullptr;
    return texture;
}

// Step 2: the answer from the cache file, or none for a miss. A file that
// cannot be read or decoded counts as a miss, so the address is fetched again.
std::optional<Outcome> ReadCache(const DownloadManager::DownloadItem& item, const std::string& path) {
    try {
        if (!engine::Files::Exists(path)) return std::nullopt;
        if (!IsImage(item.Type)) {
            std::optional<std::string> text = engine::Files::ReadText(path);
            if (!text) return std::nullopt;
            return Answer(Status::OK, kCached, std::move(*text));
        }
        const std::optional<std::vector<std::uint8_t>> bytes = engine::Files::ReadBytes(path);
        if (!bytes) return std::nullopt;
        std::shared_ptr<engine::Texture2D> texture = Decode(*bytes);
        if (!texture) return std::nullopt;
        // Cached images were shrunk before they were written: only the
        // compression is left to do, and only where the block size fits.
        if (texture->width() % 4 == 0 && texture->height() % 4 == 0 && ImageOptionsOf(*item.Options).IsOptimize)
            texture->Compress(true);
        return Answer(Status::OK, kCached, std::move(texture));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Step 4 for a text: the reply, kept in the cache when asked.
Outcome StoreText(const DownloadManager::DownloadItem& item, const std::string& path, bool cacheOk,
                  const engine::WebRequest& request) {
    if (item.Options->IsCache && cacheOk) engine::Files::WriteText(path, request.text());  // a failed write is no failure
    return Answer(Status::OK, kDownload, request.text());
}

// Step 4 for an image: decoded, shrunk, cached in the request's format and
// compressed when asked.
Outcome StoreImage(const DownloadManager::DownloadItem& item, const std::string& path, bool cacheOk,
                   const engine::WebRequest& request) {
    std::shared_ptr<engine::Texture2D> decoded = Decode(request.data());
    if (!decoded) return Answer(Status::InValidType);
    const DownloadImageOptions options = ImageOptionsOf(*item.Options);
    std::shared_ptr<engine::Texture2D> texture =
        ImageUtils::ResizeTextureMaxSize(decoded, options.MaxWidth, options.MaxHeight, options.IsOptimize);
    decoded.reset();
    if (options.IsCache && cacheOk) {
        const std::vector<std::uint8_t> encoded = item.Type == FileType::ImagePng
                                                      ? engine::ImageConversion::EncodeToPNG(*texture)
                                                      : engine::ImageConversion::EncodeToJPG(*texture, kJpegQuality);
        if (!encoded.empty()) engine::Files::WriteBytes(path, encoded);  // a failed write is no failure
    }
    if (options.IsOptimize) texture->Compress(true);
    return Answer(Status::OK, kDownload, std::move(texture));
}

// Steps 4 and 5: what a finished request answers.
Outcome ReadReply(const DownloadManager::DownloadItem& item, const std::string& path, bool cacheOk,
                  const engine::WebRequest& request) {
    if (request.result() != engine::WebRequestResult::Success) return Answer(Status::Error, request.error());
    try {
        return IsImage(item.Type) ? StoreImage(item, path, cacheOk, request) : StoreText(item, path, cacheOk, request);
    } catch (const std::exception& error) {
        return Answer(Status::Exception, error.what());
    }
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) return false;
    }
    return true;
}

} // namespace

// --- entry points and queue ---

namespace {

// The options a request keeps: a copy of the caller's, or none.
template <class Options>
std::shared_ptr<const DownloadOptions> Kept(const std::optional<Options>& options) {
    if (!options) return nullptr;
    return std::make_shared<Options>(*options);
}

} // namespace

void DownloadManager::GetText(std::string url, std::optional<DownloadOptions> downloadOptions,
                              OnDownloadDone onDownloadDone) {
    Enqueue(std::move(url), FileType::Text, Kept(downloadOptions), std::move(onDownloadDone));
}

void DownloadManager::GetPng(std::string url, std::optional<DownloadImageOptions> downloadOptions,
                             OnDownloadDone onDownloadDone) {
    Enqueue(std::move(url), FileType::ImagePng, Kept(downloadOptions), std::move(onDownloadDone));
}

void DownloadManager::GetJpg(std::string url, std::optional<DownloadImageOptions> downloadOptions,
                             OnDownloadDone onDownloadDone) {
    Enqueue(std::move(url), FileType::ImageJpg, Kept(downloadOptions), std::move(onDownloadDone));
}

void DownloadManager::Enqueue(std::string url, FileType fileType, std::shared_ptr<const DownloadOptions> options,
                              OnDownloadDone onDownloadDone) {
    if (!options) throw std::invalid_argument(std::string(kNoOptions));
    DownloadManager* instance = Instance();
    if (!instance) {
        // Without the component no request can run; the caller still hears once.
        OvixLogger::LogError(kNoInstance);
        if (onDownloadDone) onDownloadDone(Status::Error, std::string(kNoInstance), DownloadData{});
        return;
    }
    instance->DownloadResource(std::move(url), fileType, std::move(options), std::move(onDownloadDone));
}

void DownloadManager::DownloadResource(std::string url, FileType fileType,
                                       std::shared_ptr<const DownloadOptions> downloadOptions,
                                       OnDownloadDone onDownloadDone) {
    if (!downloadOptions) throw std::invalid_argument(std::string(kNoOptions));
    {
        std::lock_guard lock(_objLock);
        _downloadList.push_back(DownloadItem{std::move(url), fileType, std::move(downloadOptions), std::move(onDownloadDone)});
    }
    if (!_isDownloading) DoDownloadResource();
}

void DownloadManager::DoDownloadResource() {
    // A request that ends inside the loop below asks for the next one; the
    // loop itself takes it, so answers from the cache never nest and the
    // stack stays flat however long the queue is.
    if (_isDraining) return;
    _isDraining = true;
    while (!_isDownloading) {
        std::optional<DownloadItem> item = TakeNext();
        if (!item) break;
        _isDownloading = true;
        StartCoroutine(DownloadRoutine(std::move(*item)));
    }
    _isDraining = false;
}

std::optional<DownloadManager::DownloadItem> DownloadManager::TakeNext() {
    std::lock_guard lock(_objLock);
    if (_downloadList.empty()) return std::nullopt;
    DownloadItem item = std::move(_downloadList.front());
    _downloadList.pop_front();
    return item;
}

void DownloadManager::Awake() {
    if (!ClaimInstance()) return;
    _isDownloading = false;
    {
        std::lock_guard lock(_objLock);
        _downloadList.clear();
    }
    CheckCachedFolder();
}

// --- cache ---

std::string DownloadManager::PathCached() {
    return engine::Files::Join(engine::Application::persistentDataPath(), kCacheFolder);
}

bool DownloadManager::CheckCachedFolder() {
    const std::string path = PathCached();
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return true;
    std::filesystem::create_directories(path, error);
    if (error || !std::filesystem::is_directory(path)) {
        const std::string reason = error ? error.message() : std::string("not a folder: ") + path;
        OvixLogger::LogError(std::string(kLogPrefix) + reason);
        return false;
    }
    return true;
}

std::string DownloadManager::GetExtFileType(FileType type) {
    switch (type) {
    case FileType::Text: return "txt";
    case FileType::ImagePng: return "png";
    case FileType::ImageJpg: return "jpg";
    }
    return {};
}

std::string DownloadManager::GetCachedFilePath(std::string_view url, FileType fileType, std::string_view ext) {
    // The digest alone names the file, so no address can steer the path.
    std::string name = EncryptionUtils::GenerateMD5(url);
    if (!ext.empty()) name += "_" + std::string(ext);
    name += "." + GetExtFileType(fileType);
    return engine::Files::Join(PathCached(), name);
}

bool DownloadManager::IsWebAddress(std::string_view url) {
    for (const unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (StartsWithIgnoreCase(url, scheme)) return url.size() > scheme.size();
    }
    return false;
}

// --- one request ---

namespace {

// Steps 1 to 3: a request answered without the network, or the GET to send.
struct Preparation {
    std::optional<Outcome> answer;
    std::shared_ptr<engine::WebRequest> request;
    std::string path;
    bool cacheOk = false;
};

Preparation Prepare(const DownloadManager::DownloadItem& item) {
    Preparation preparation;
    try {
        if (!DownloadManager::IsWebAddress(item.Url)) {
            // Addresses are outside input: nothing but the web is read.
            preparation.answer = Answer(Status::Error, kNotWebAddress);
            return preparation;
        }
        preparation.path = DownloadManager::GetCachedFilePath(item.Url, item.Type, SizePartOf(item));
        preparation.cacheOk = DownloadManager::CheckCachedFolder();
        if (preparation.cacheOk && !item.Options->IsRefresh) preparation.answer = ReadCache(item, preparation.path);
        if (preparation.answer) return preparation;
        if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
            preparation.answer = Answer(Status::NoInternet);
            return preparation;
        }
        preparation.request = engine::WebRequest::Get(item.Url);
        preparation.request->maxResponseBytes = DataSdkManager::Settings().DOWNLOAD_MAX_BYTES;
    } catch (const std::exception& error) {
        preparation.request.reset();
        preparation.answer = Answer(Status::Exception, error.what());
    }
    return preparation;
}

} // namespace

engine::Routine DownloadManager::DownloadRoutine(DownloadItem item) {
    Preparation preparation = Prepare(item);
    Outcome outcome;
    if (preparation.answer) {
        outcome = std::move(*preparation.answer);
    } else {
        std::shared_ptr<engine::AsyncOperation> operation = preparation.request->SendWebRequest();
        co_yield operation;
        outcome = ReadReply(item, preparation.path, preparation.cacheOk, *preparation.request);
        preparation.request.reset();
    }
    Finish(item, outcome.status, outcome.message, outcome.data);
}

void DownloadManager::Finish(const DownloadItem& item, Status status, const std::string& message,
                             const DownloadData& data) {
    if (item.OnDownloadDone) {
        // A throwing callback is the caller's fault; it must not stall the queue.
        try {
            item.OnDownloadDone(status, message, data);
        } catch (const std::exception& error) {
            OvixLogger::LogException(error);
        }
    }
    _isDownloading = false;
    DoDownloadResource();
}

} // namespace Ovix
