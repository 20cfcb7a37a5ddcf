#include "sdk/widgets/DownloadManager.h"

#include <stdexcept>

namespace Ovix {

void DownloadManager::Awake() { ClaimInstance(); }

void DownloadManager::GetText(std::string, std::optional<DownloadOptions> downloadOptions, OnDownloadDone) {
    if (!downloadOptions) throw std::invalid_argument("DownloaOptions is null");
}
void DownloadManager::GetPng(std::string, std::optional<DownloadImageOptions> downloadOptions, OnDownloadDone) {
    if (!downloadOptions) throw std::invalid_argument("DownloaOptions is null");
}
void DownloadManager::GetJpg(std::string, std::optional<DownloadImageOptions> downloadOptions, OnDownloadDone) {
    if (!downloadOptions) throw std::invalid_argument("DownloaOptions is null");
}
void DownloadManager::DownloadResource(std::string, FileType, std::shared_ptr<const DownloadOptions> downloadOptions,
                                       OnDownloadDone) {
    if (!downloadOptions) throw std::invalid_argument("DownloaOptions is null");
}
void DownloadManager::DoDownloadResource() {}
std::string DownloadManager::PathCached() { return {}; }
bool DownloadManager::CheckCachedFolder() { return false; }
std::string DownloadManager::GetExtFileType(FileType) { return {}; }
std::string DownloadManager::GetCachedFilePath(std::string_view, FileType, std::string_view) { return {}; }
engine::Routine DownloadManager::DownloadRoutine(DownloadItem) { co_return; }
std::optional<DownloadManager::DownloadItem> DownloadManager::TakeNext() { return std::nullopt; }

} // namespace Ovix
