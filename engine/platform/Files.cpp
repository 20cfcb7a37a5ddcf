#include "engine/platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string ErrnoText(std::string_view what, const std::string& path) {
    return std::string(what) + " '" + path + "': " + std::strerror(errno);
}

// The temporary file of a target: one short name per target name (a dot,
// a fixed-length digest of the name, ".tmp"), so a write killed before its
// rename leaves at most one file behind, which the next write reuses, and
// a target name near the length limit still has room for its temporary.
std::string TemporaryNameOf(const std::string& name) {
    std::uint64_t hash = 14695981039346656037ull;  // 64-bit FNV-1a
    for (const unsigned char c : name) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[32];
    std::snprintf(text, sizeof text, ".%016llx.tmp", static_cast<unsigned long long>(hash));
    return text;
}

// Makes the rename that put a file in `folder` durable. A file system that
// cannot sync a folder says so with EINVAL; the rename itself has happened.
bool SyncFolder(const fs::path& folder) {
    const std::string name = folder.empty() ? "." : folder.string();
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

// Writes all bytes to the target's temporary file beside it, syncs it,
// renames it into place and syncs the folder. Writers of this process take
// turns, as two writes of one target share its temporary file.
FileStatus WriteAtomically(const std::string& path, const std::uint8_t* data, std::size_t size) {
    if (path.empty()) return FileStatus::Failure("Empty path");
    static std::mutex writing;
    const std::lock_guard lock(writing);
    const fs::path target(path);
    const std::string temp = (target.parent_path() / TemporaryNameOf(target.filename().string())).string();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return FileStatus::Failure(ErrnoText("Could not write", path));
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            FileStatus failure = FileStatus::Failure(ErrnoText("Could not write", path));
            ::close(fd);
            ::unlink(temp.c_str());
            return failure;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        FileStatus failure = FileStatus::Failure(ErrnoText("Could not write", path));
        ::unlink(temp.c_str());
        return failure;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        FileStatus failure = FileStatus::Failure(ErrnoText("Could not replace", path));
        ::unlink(temp.c_str());
        return failure;
    }
    if (!SyncFolder(target.parent_path())) return FileStatus::Failure(ErrnoText("Could not sync the folder of", path));
    return {};
}

} // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool Files::FolderExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const std::string& path, std::string* error) {
    if (!Exists(path)) {
        SetError(error, "Could not find file '" + path + "'");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, ErrnoText("Could not open", path));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        SetError(error, ErrnoText("Could not read", path));
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> Files::ReadText(const std::string& path, std::string* error) {
    auto bytes = ReadBytes(path, error);
    if (!bytes) return std::nullopt;
    std::size_t start = 0;
    if (bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF) start = 3;
    return std::string(bytes->begin() + static_cast<std::ptrdiff_t>(start), bytes->end());
}

FileStatus Files::WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    return WriteAtomically(path, bytes.data(), bytes.size());
}

FileStatus Files::WriteText(const std::string& path, std::string_view text) {
    return WriteAtomically(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

bool Files::Delete(const std::string& path) {
    if (!Exists(path)) return false;
    std::error_code ec;
    return fs::remove(path, ec);
}

bool Files::CreateFolder(const std::string& path) {
    if (path.empty() || FolderExists(path)) return false;
    std::error_code ec;
    return fs::create_directories(path, ec);
}

bool Files::DeleteFolder(const std::string& path) {
    if (!FolderExists(path)) return false;
    std::error_code ec;
    return fs::remove(path, ec);
}

std::vector<std::string> Files::ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    if (!FolderExists(folder)) return names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string Files::Join(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    if (name.empty()) return std::string(folder);
    return (fs::path(folder) / fs::path(name)).string();
}

bool Files::IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    if (name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
        return false;
    return true;
}

} // namespace engine
