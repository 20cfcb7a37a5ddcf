#pragma once

#include <memory>

#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

// An animated skeleton drawn on a canvas. The rig's setup-pose box (over all
// its skins) is fitted into the rect, centred and keeping its aspect, so a
// character keeps its place whatever it wears. It advances in Update (on
// scaled time unless unscaledTime) and marks its mesh dirty only when the
// pose changed. Not a raycast target unless asked.
class UISkeleton : public SkeletonComponent<MaskableGraphic> {
    ENGINE_OBJECT(UISkeleton, MaskableGraphic, "engine", 0)

public:
    UISkeleton();
    UISkeleton(const UISkeleton& other) = default;

    // The atlas page of the attachments (white without any).
    std::shared_ptr<Texture2D> mainTexture() const override;

protected:
    void OnSkeletonChanged() override { SetVerticesDirty(); }
    void OnPopulateMesh(VertexHelper& vh) override;
};

} // namespace engine
