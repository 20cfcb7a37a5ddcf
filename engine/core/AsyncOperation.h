#pragma once

#include <memory>

#include "engine/core/Event.h"

namespace engine {

// Work that completes in a later frame (a scene load, a web request). A
// routine can yield it and resumes once it is done.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return _isDone; }
    float progress() const { return _progress; }
    int priority = 0;
    // Held-back activation (scene loads): progress stops at 0.9 until allowed.
    bool allowSceneActivation = true;

    // Raised once, in the frame step where the operation completes.
    Event<AsyncOperation&> completed;

    void SetProgress(float progress) { _progress = progress; }
    void Complete() {
        if (_isDone) return;
        _progress = 1.0f;
        _isDone = true;
        completed.Invoke(*this);
    }

private:
    bool _isDone = false;
    float _progress = 0.0f;
};

} // namespace engine
