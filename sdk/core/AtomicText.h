#pragma once

#include <mutex>
#include <string>
#include <utility>

namespace Ovix {

// A text that one thread may write while another reads it: every access
// copies under a lock, so a reader never sees half a write.
class AtomicText {
public:
    AtomicText() = default;
    explicit AtomicText(std::string text) : _text(std::move(text)) {}

    std::string load() const {
        std::lock_guard lock(_mutex);
        return _text;
    }
    void store(std::string text) {
        std::lock_guard lock(_mutex);
        _text = std::move(text);
    }

private:
    mutable std::mutex _mutex;
    std::string _text;
};

} // namespace Ovix
