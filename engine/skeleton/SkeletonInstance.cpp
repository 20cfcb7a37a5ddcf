/*
 * Builds a skeleton and its animator from the settings and keeps the list of quads to draw. Each
 * pose runs in a fixed order: the animator writes local poses, the world transforms are derived
 * from them, and CaptureQuads reads the corners. The result tells the caller whether the quads
 * differ from the last ones.
 */
#include "engine/skeleton/SkeletonInstance.h"

#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/Time.h"

namespace engine {

bool operator==(const SkeletonQuad& a, const SkeletonQuad& b) {
    if (a.sprite != b.sprite || !(a.color == b.color)) return false;
    for (int i = 0; i < 4; ++i)
        if (!(a.corners[i] == b.corners[i]) || !(a.uvs[i] == b.uvs[i])) return false;
    return true;
}

namespace {

// A mirrored attachment or bone turns its corners clockwise; swapping the
// corners pairwise, each with its texture coordinate, draws the same picture
// counter-clockwise again, as every other quad of the engine is.
void KeepCounterClockwise(SkeletonQuad& quad) {
    const Vector2 along = quad.corners[1] - quad.corners[0];
    const Vector2 across = quad.corners[3] - quad.corners[0];
    // The sign of the cross product gives the winding: corners 0, 1 and 3 at (1,0), (0,0) and
    // (1,1) give -1, so they are swapped. Zero area is left alone.
    if (along.x * across.y - along.y * across.x >= 0.0f) return;
    std::swap(quad.corners[0], quad.corners[1]);
    std::swap(quad.corners[2], quad.corners[3]);
    std::swap(quad.uvs[0], quad.uvs[1]);
    std::swap(quad.uvs[2], quad.uvs[3]);
}

} // namespace

// The skeleton refers to the data without owning it, so it is used only while the reference still
// yields the very data it was built over.
bool SkeletonInstance::Live() const {
    const SkeletonData* data = _data.Get();
    return data && _skeleton && &_skeleton->data() == data;
}

bool SkeletonInstance::EnsureBuilt() {
    if (Live() || *_failed || skeletonDataPath.empty()) return false;
    auto* data = Resources::LoadRequired<SkeletonData>(skeletonDataPath);
    if (!data) {
        *_failed = true;
        return false;
    }
    _data = Ref<SkeletonData>(data);
    _skeleton.emplace(*data);
    _animator.emplace(*data);
    if (!initialSkinName.empty()) _skeleton->SetSkin(initialSkinName);
    _skeleton->SetToSetupPose();
    // The Start event stays queued until the first Advance, so handlers subscribed right after
    // building still receive it.
    if (!startingAnimation.empty()) _animator->SetAnimation(0, startingAnimation, startingLoop);
    Pose();
    return true;
}

void SkeletonInstance::Discard() {
    *_failed = false;
    _data = Ref<SkeletonData>();
    _skeleton.reset();
    _animator.reset();
    _quads.clear();
}

Skeleton* SkeletonInstance::skeleton() { return Live() ? &*_skeleton : nullptr; }

SkeletonAnimator* SkeletonInstance::animator() { return Live() ? &*_animator : nullptr; }

bool SkeletonInstance::Advance() {
    if (!Live()) return false;
    const float delta = (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * timeScale;
    // Runs before posing, so track changes made by event handlers show in the same frame.
    _animator->Update(delta);
    return Pose();
}

bool SkeletonInstance::Pose() {
    if (!Live()) return false;
    _animator->Apply(*_skeleton);
    _skeleton->UpdateWorldTransform();
    return CaptureQuads();
}

bool SkeletonInstance::CaptureQuads() {
    _scratch.clear();
    for (const Slot& slot : _skeleton->slots()) {
        const RegionAttachment* attachment = slot.attachment;
        if (!attachment) continue;
        SkeletonQuad& quad = _scratch.emplace_back();
        quad.sprite = attachment->sprite.get();
        _skeleton->ComputeCorners(slot, quad.corners);
        for (int i = 0; i < 4; ++i) quad.uvs[i] = attachment->uvs[i];
        KeepCounterClockwise(quad);
        quad.color = _skeleton->color * slot.color * attachment->color;
    }
    if (_scratch == _quads) return false;
    // Swapping keeps both buffers' storage for reuse in later frames.
    _quads.swap(_scratch);
    return true;
}

} // namespace engine
