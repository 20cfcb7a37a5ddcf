/*
 * Builds a character's skin and starts its animations through the same calls for world and UI
 * rigs. SetSkin finds the skeleton behind the component and merges the named skins into a fresh
 * one; PlayAnim picks the typed variant by cast, and both variants end in the PlayOn template,
 * which needs only that the two component types share member names. Nothing is stored here between
 * calls.
 */
#include "game/core/RigUtility.h"

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimator.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/UISkeleton.h"
#include "engine/skeleton/WorldSkeleton.h"
#include "game/core/Const.h"

namespace Game {

namespace {

constexpr const char* kComposedSkinName = "newSkin";

// A null component also answers null, because dynamic_cast of a null pointer yields null.
engine::Skeleton* SkeletonOf(engine::Component* component) {
    if (auto* world = dynamic_cast<engine::WorldSkeleton*>(component)) return world->skeleton();
    if (auto* ui = dynamic_cast<engine::UISkeleton*>(component)) return ui->skeleton();
    return nullptr;
}

// Sets the animation and answers its length; 0 when the rig lacks it.
template <class SkeletonComponent>
float PlayOn(SkeletonComponent* component, std::string_view animName, bool isLoop, int track, float timeScale) {
    if (!component || animName.empty()) return 0.0f;
    // Set on the component, not on the track entry, and before the animation is looked up, so the
    // new speed stays even when the rig lacks the animation.
    component->SetTimeScale(timeScale);
    engine::SkeletonAnimator* animator = component->animator();
    if (!animator) return 0.0f;
    engine::TrackEntry* entry = animator->SetAnimation(track, animName, isLoop);
    // The entry's duration is passed on without dividing it by timeScale.
    return entry ? entry->duration() : 0.0f;
}

} // namespace

std::shared_ptr<engine::Skin> RigUtility::SetSkin(engine::Component* skeletonComponent,
                                                  const std::vector<std::string>& skinName) {
    engine::Skeleton* skeleton = SkeletonOf(skeletonComponent);
    if (!skeleton) return nullptr;
    const engine::SkeletonData& data = skeleton->data();
    auto skin = std::make_shared<engine::Skin>(kComposedSkinName);

    // Only the first name decides: {"", "hat"} wears the base skin alone, while {"hat", ""} goes
    // on to the loop below.
    if (skinName.empty() || skinName.front().empty()) {
        if (auto base = data.FindSkin(Const::KeyData::BaseSkins)) skin->AddSkin(*base);
        skeleton->SetSkin(skin);
        return skin;
    }
    for (const std::string& name : skinName) {
        if (auto part = data.FindSkin(name)) skin->AddSkin(*part);
    }
    skeleton->SetSkin(skin);
    skeleton->SetToSetupPose();
    return skin;
}

float RigUtility::PlayAnim(engine::Component* skeleton, std::string_view animName, bool isLoop, int track,
                           float timeScale) {
    if (!skeleton || animName.empty()) return 0.0f;
    if (auto* world = dynamic_cast<engine::WorldSkeleton*>(skeleton))
        return PlaySkelAnim(world, animName, isLoop, track, timeScale);
    if (auto* ui = dynamic_cast<engine::UISkeleton*>(skeleton))
        return PlaySkelGrap(ui, animName, isLoop, track, timeScale);
    return 0.0f;
}

float RigUtility::PlaySkelAnim(engine::WorldSkeleton* skeleton, std::string_view animName, bool isLoop, int track,
                               float timeScale) {
    return PlayOn(skeleton, animName, isLoop, track, timeScale);
}

float RigUtility::PlaySkelGrap(engine::UISkeleton* skeleton, std::string_view animName, bool isLoop, int track,
                               float timeScale) {
    return PlayOn(skeleton, animName, isLoop, track, timeScale);
}

} // namespace Game
