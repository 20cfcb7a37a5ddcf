/*
 * Hands an address to the installed opener or, when there is none, to xdg-open. Open copies the
 * opener under the lock and runs the copy after releasing it. The default path checks the address,
 * starts the program and leaves collecting its exit status to a detached thread, so true from it
 * means the program was started, not that the address was shown.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>

extern char** environ;

namespace engine {

namespace {

struct OpenerState {
    std::mutex mutex;
    UrlOpener::Opener opener;  // empty = the default
};

OpenerState& State() {
    static OpenerState state;
    return state;
}

const RuntimeResetRegistrar kReset{[] { UrlOpener::Reset(); }};

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Reaps the opener process in the background so that it does not stay a zombie.
void ReapLater(pid_t pid) {
    try {
        std::thread([pid] {
            int status = 0;
            // A signal can interrupt the wait with EINTR, which must be retried; any other error
            // ends the loop.
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the child stays a zombie until the process ends.
    }
}

} // namespace

void UrlOpener::Set(Opener opener) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.opener = std::move(opener);
}

// A null function is stored as an empty one, which Open takes as the default.
void UrlOpener::Reset() { Set(nullptr); }

bool UrlOpener::Open(const std::string& url) {
    Opener opener;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        opener = state.opener;
    }
    // Called outside the lock: an opener may replace itself.
    if (!opener) return OpenWithSystem(url);
    try {
        return opener(url);
    } catch (const std::exception& error) {
        Console::LogError("Opening \"" + url + "\" failed: " + error.what());
        return false;
    }
}

bool UrlOpener::IsAllowed(std::string_view url) {
    static constexpr std::array<std::string_view, 3> kSchemes{"http://", "https://", "market://"};
    // Read as unsigned, bytes from 0x80 up pass the test below; as a signed char they would be
    // negative and count as control characters.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    for (const auto scheme : kSchemes) {
        if (StartsWithIgnoreCase(url, scheme)) return url.size() > scheme.size();
    }
    return false;
}

bool UrlOpener::OpenWithSystem(const std::string& url) {
    if (!IsAllowed(url)) {
        Console::LogError("Refusing to open \"" + url + "\": only http, https and market addresses are opened");
        return false;
    }
    // The address is one argument of the program, never shell text.
    std::string program = "xdg-open";
    // argv needs writable character pointers, hence local copies; they outlive the spawn call.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so the message uses rc and not errno.
    if (rc != 0) {
        Console::LogError("Could not open \"" + url + "\": xdg-open could not be started (" + std::strerror(rc) + ")");
        return false;
    }
    ReapLater(pid);
    return true;
}

} // namespace engine
