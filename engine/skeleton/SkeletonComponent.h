#pragma once

#include <string>

#include "engine/skeleton/SkeletonInstance.h"

namespace engine {

// What the scene skeleton and the UI skeleton share over their different
// bases (a renderer, a graphic): the settings, the skeleton and animator
// built from them when the component wakes, and the advance in Update. A
// derived class tells in OnSkeletonChanged what a new pose means for it.
template <class Base>
class SkeletonComponent : public Base {
public:
    const std::string& skeletonDataPath() const { return _instance.skeletonDataPath; }
    // Changing the data at run time builds the skeleton anew from the settings.
    void SetSkeletonDataPath(std::string path) {
        _instance.skeletonDataPath = std::move(path);
        _instance.Discard();
        // A component already awake shows the new rig at once; one being set
        // up builds it when it wakes, with the rest of its settings.
        if (this->HasAwoken()) skeleton();
        OnSkeletonChanged();
    }
    const std::string& initialSkinName() const { return _instance.initialSkinName; }
    void SetInitialSkinName(std::string name) { _instance.initialSkinName = std::move(name); }
    const std::string& startingAnimation() const { return _instance.startingAnimation; }
    void SetStartingAnimation(std::string name) { _instance.startingAnimation = std::move(name); }
    bool startingLoop() const { return _instance.startingLoop; }
    void SetStartingLoop(bool loop) { _instance.startingLoop = loop; }
    float timeScale() const { return _instance.timeScale; }
    void SetTimeScale(float scale) { _instance.timeScale = scale; }
    bool unscaledTime() const { return _instance.unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _instance.unscaledTime = unscaled; }

    // Built on first use; null without data.
    Skeleton* skeleton() {
        if (_instance.EnsureBuilt()) OnSkeletonChanged();
        return _instance.skeleton();
    }
    SkeletonAnimator* animator() {
        skeleton();
        return _instance.animator();
    }

protected:
    void Awake() override {
        Base::Awake();
        skeleton();
    }
    void Update() override {
        if (_instance.Advance()) OnSkeletonChanged();
    }

    // The drawn pose changed (or the skeleton was built or dropped).
    virtual void OnSkeletonChanged() = 0;

    SkeletonInstance _instance;
};

} // namespace engine
