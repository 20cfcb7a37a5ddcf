#pragma once

#include <memory>
#include <string>

#include "engine/skeleton/SkeletonInstance.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

// An animated skeleton drawn on a canvas. The rig's setup-pose box (over all
// its skins) is fitted into the rect, centred and keeping its aspect, so a
// character keeps its place whatever it wears. It advances in Update (on
// scaled time unless unscaledTime) and marks its mesh dirty only when the
// pose changed. Not a raycast target unless asked.
class UISkeleton : public MaskableGraphic {
    ENGINE_OBJECT(UISkeleton, MaskableGraphic, "engine", 0)

public:
    UISkeleton();
    UISkeleton(const UISkeleton& other) = default;

    const std::string& skeletonDataPath() const { return _instance.skeletonDataPath; }
    // Changing the data at run time builds the skeleton anew from the settings.
    void SetSkeletonDataPath(std::string path);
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
    Skeleton* skeleton();
    SkeletonAnimator* animator();

    // The atlas page of the attachments (white without any).
    std::shared_ptr<Texture2D> mainTexture() const override;

protected:
    void Awake() override;
    void Update() override;
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    SkeletonInstance _instance;
};

} // namespace engine
