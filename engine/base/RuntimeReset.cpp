#include "engine/base/RuntimeReset.h"

#include <vector>

namespace engine {

namespace {
std::vector<RuntimeReset::Reset>& Resets() {
    static std::vector<RuntimeReset::Reset> resets;
    return resets;
}
} // namespace

void RuntimeReset::Add(Reset reset) {
    if (reset) Resets().push_back(std::move(reset));
}

void RuntimeReset::ResetAll() {
    // Walk over a fixed length: a reset that registers another (a lazily
    // created cache) takes part from the next call.
    auto& resets = Resets();
    const size_t count = resets.size();
    for (size_t i = 0; i < count; ++i) resets[i]();
}

} // namespace engine
