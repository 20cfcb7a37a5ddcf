#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace Ovix {

// A readiness flag with three states: unset while running, then false on
// failure or true on success. Written on one thread and read on others.
class AtomicTriState {
public:
    std::optional<bool> Get() const {
        const std::int8_t value = _value.load(std::memory_order_acquire);
        if (value < 0) return std::nullopt;
        return value == 1;
    }
    bool IsTrue() const { return _value.load(std::memory_order_acquire) == 1; }
    bool HasValue() const { return _value.load(std::memory_order_acquire) >= 0; }
    void Set(bool value) { _value.store(value ? 1 : 0, std::memory_order_release); }
    void Reset() { _value.store(-1, std::memory_order_release); }

private:
    std::atomic<std::int8_t> _value{-1};
};

// "True", "False", or the empty text while unset.
inline std::string TriStateText(const std::optional<bool>& value) {
    if (!value) return {};
    return *value ? "True" : "False";
}

} // namespace Ovix
