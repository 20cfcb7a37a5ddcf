/*
 * Works out the device id on first request and keeps it in memory until a runtime reset or a new
 * machine id path. An override wins over it; otherwise the id comes from the machine id and the
 * app identifier, or from a random id stored in the data folder. One mutex guards this state and
 * stays held through the file reads and the hashing, so threads that ask at the same time get the
 * same id.
 */
#include "engine/platform/SystemInfo.h"

#include <array>
#include <cstdint>
#include <mutex>

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/platform/Application.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

constexpr const char* kDefaultMachineIdPath = "/etc/machine-id";
constexpr const char* kStoredIdFile = "device_id";

struct State {
    std::mutex mutex;
    std::string overrideId;
    std::string cached;
    std::string machineIdPath = kDefaultMachineIdPath;
};

State& GetState() {
    static State state;
    return state;
}

const RuntimeResetRegistrar kReset{[] {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.overrideId.clear();
    state.cached.clear();
    state.machineIdPath = kDefaultMachineIdPath;
}};

// "ab12\n" becomes "ab12"; text of whitespace alone becomes empty, which the callers below treat
// as no id.
std::string Trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The id kept in the data folder, made on first need.
std::string StoredRandomId() {
    const std::string path = Files::Join(Application::persistentDataPath(), kStoredIdFile);
    if (auto text = Files::ReadText(path)) {
        std::string stored = Trimmed(*text);
        if (!stored.empty()) return stored;
    }
    // A missing, unreadable or blank file ends up here, and the new id is written over it.
    std::array<std::uint8_t, 16> bytes{};
    if (!Crypto::RandomBytes(bytes)) return {};
    std::string id = Crypto::ToHex(bytes);
    // After a failed write the id still lives in the cache, but a cleared cache leads to a
    // different one.
    if (!Files::WriteText(path, id)) Console::LogWarning("SystemInfo: the device id could not be kept in the data folder");
    return id;
}

std::string DerivedId(const std::string& machineIdPath) {
    const std::string machineId = Trimmed(Files::ReadText(machineIdPath).value_or(""));
    if (machineId.empty()) return StoredRandomId();
    return Crypto::Sha256Hex(Crypto::AsBytes(machineId + ":" + Application::identifier()));
}

} // namespace

std::string SystemInfo::deviceUniqueIdentifier() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    if (!state.overrideId.empty()) return state.overrideId;
    // An empty result counts as not cached, so a failed attempt is repeated on the next call.
    if (state.cached.empty()) state.cached = DerivedId(state.machineIdPath);
    return state.cached;
}

void SystemInfo::SetDeviceUniqueIdentifier(std::string id) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // The cached id stays, so clearing the override brings it back without reading files again.
    state.overrideId = std::move(id);
}

void SystemInfo::SetMachineIdPath(std::string path) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.machineIdPath = std::move(path);
    state.cached.clear();
}

} // namespace engine
