/*
 * Advances the playing clip's time and writes its curve values onto transforms, alphas and active
 * flags. Play() finds a clip by name and hands its index to Start(), which applies the first pose
 * at once; Update() then moves the time on and calls Sample() until the clip ends or is stopped.
 * Clips are looked up by name, but the playing one is remembered by position, so changes to the
 * clip list must keep that position right.
 */
#include "engine/tween/Animation.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/base/Console.h"
#include "engine/core/EnumRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

// Clips are authored data: their enumerations are read by name.
ENGINE_ENUM(engine::AnimationWrapMode, "AnimationWrapMode", "engine",
            {{"Once", engine::AnimationWrapMode::Once}, {"Loop", engine::AnimationWrapMode::Loop}});
ENGINE_ENUM(engine::AnimatedProperty, "AnimatedProperty", "engine",
            {{"LocalPositionX", engine::AnimatedProperty::LocalPositionX},
             {"LocalPositionY", engine::AnimatedProperty::LocalPositionY},
             {"LocalPositionZ", engine::AnimatedProperty::LocalPositionZ},
             {"LocalScaleX", engine::AnimatedProperty::LocalScaleX},
             {"LocalScaleY", engine::AnimatedProperty::LocalScaleY},
             {"LocalScaleZ", engine::AnimatedProperty::LocalScaleZ},
             {"Alpha", engine::AnimatedProperty::Alpha},
             {"Active", engine::AnimatedProperty::Active}});

namespace engine {

// A curve is identified by path and property together, so the same property on two children makes
// two entries. The clip's length is left as it is, and playback does not reach keys beyond it.
void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    for (AnimationClipCurve& existing : curves) {
        if (existing.path == path && existing.property == property) {
            existing.curve = std::move(curve);
            return;
        }
    }
    curves.push_back(AnimationClipCurve{std::move(path), property, std::move(curve)});
}

const AnimationClip* Animation::clip() const { return _hasDefault ? GetClip(_defaultClip) : nullptr; }

void Animation::SetClip(AnimationClip clip) {
    // Taken before the clip is moved away below. The default is remembered by name alone, so a
    // later AddClip() under that name replaces it too.
    _defaultClip = clip.name;
    _hasDefault = true;
    AddClip(std::move(clip));
}

void Animation::AddClip(AnimationClip clip) {
    const int index = IndexOf(clip.name);
    if (index >= 0) {
        // The slot keeps its index, so if this clip is playing, the new one carries on from the
        // current time.
        _clips[static_cast<size_t>(index)] = std::move(clip);
    } else {
        _clips.push_back(std::move(clip));
    }
}

void Animation::AddClip(AnimationClip clip, std::string newName) {
    clip.name = std::move(newName);
    AddClip(std::move(clip));
}

void Animation::RemoveClip(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) return;
    const int playing = *_playing - 1;
    if (playing == index) {
        Stop();
    } else if (playing > index) {
        // Later clips shift down one slot. With the third of three clips playing (_playing is 3),
        // removing the first leaves 2: the same clip, now at index 1. When nothing plays,
        // `playing` is -1 and neither branch runs.
        _playing = *_playing - 1;
    }
    _clips.erase(_clips.begin() + index);
}

// The pointer leads into _clips, so adding or removing clips can leave it dangling.
const AnimationClip* Animation::GetClip(std::string_view name) const {
    const int index = IndexOf(name);
    return index >= 0 ? &_clips[static_cast<size_t>(index)] : nullptr;
}

bool Animation::Play() {
    if (!_hasDefault) return false;
    const int index = IndexOf(_defaultClip);
    if (index < 0) return false;
    Start(index);
    return true;
}

bool Animation::Play(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        Console::LogError("Animation: there is no clip named \"" + std::string(name) + "\" to play.", this);
        return false;
    }
    Start(index);
    return true;
}

void Animation::Stop() {
    _playing = 0;
    _time = 0.0f;
}

bool Animation::IsPlaying(std::string_view name) const {
    return *_playing > 0 && _clips[static_cast<size_t>(*_playing - 1)].name == name;
}

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::Update() {
    if (*_playing <= 0) return;
    _time = *_time + Time::deltaTime();
    const int playing = *_playing;
    const size_t index = static_cast<size_t>(playing - 1);
    const float length = _clips[index].length;
    // fmod by a zero length would give NaN, so a looping clip without length takes the path below
    // and ends on its first update.
    if (_clips[index].wrapMode == AnimationWrapMode::Loop && length > 0.0f) {
        // The time beyond the end is kept: with length 1.5, a time of 1.6 goes on from 0.1.
        _time = std::fmod(*_time, length);
        Sample(index, *_time);
        return;
    }
    if (*_time >= length) {
        // The clip ends on its last pose.
        Sample(index, length);
        // A callback run by Sample() may have started a clip in another slot, which must not be
        // stopped here.
        if (*_playing == playing) Stop();
        return;
    }
    Sample(index, *_time);
}

int Animation::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < _clips.size(); ++i) {
        if (_clips[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The state is set before sampling, so callbacks run by the first pose already find this clip
// playing and can stop or replace it.
void Animation::Start(int index) {
    _playing = index + 1;
    _time = 0.0f;
    Sample(static_cast<size_t>(index), 0.0f);
}

void Animation::Sample(size_t clipIndex, float time) {
    Transform* own = transform();
    if (!own) return;
    // By index: switching an object on or off runs other components'
    // callbacks, which may change this component's clips.
    for (size_t i = 0; clipIndex < _clips.size() && i < _clips[clipIndex].curves.size(); ++i) {
        const AnimationClipCurve& entry = _clips[clipIndex].curves[i];
        Transform* t = entry.path.empty() ? own : own->Find(entry.path);
        if (!t) continue;
        const float value = entry.curve.Evaluate(time);
        switch (entry.property) {
            case AnimatedProperty::LocalPositionX:
            case AnimatedProperty::LocalPositionY:
            case AnimatedProperty::LocalPositionZ: {
                Vector3 p = t->localPosition();
                // Relies on X, Y and Z being declared in a row: LocalPositionZ minus
                // LocalPositionX is 2, the z component. The other two axes are written back as
                // they were read. The scale case works the same way.
                p[static_cast<int>(entry.property) - static_cast<int>(AnimatedProperty::LocalPositionX)] = value;
                t->SetLocalPosition(p);
                break;
            }
            case AnimatedProperty::LocalScaleX:
            case AnimatedProperty::LocalScaleY:
            case AnimatedProperty::LocalScaleZ: {
                Vector3 s = t->localScale();
                s[static_cast<int>(entry.property) - static_cast<int>(AnimatedProperty::LocalScaleX)] = value;
                t->SetLocalScale(s);
                break;
            }
            case AnimatedProperty::Alpha:
                if (CanvasGroup* group = t->GetComponent<CanvasGroup>()) {
                    group->SetAlpha(value);
                } else if (Graphic* graphic = t->GetComponent<Graphic>()) {
                    Color c = graphic->color();
                    c.a = value;
                    graphic->SetColor(c);
                }
                break;
            case AnimatedProperty::Active: {
                GameObject* go = t->gameObject();
                const bool active = value > 0.5f;
                // Called just on a change, so the switch does not happen again on every frame.
                // `entry` must not be read after this call, because callbacks may have changed the
                // clips it refers to.
                if (go && go->activeSelf() != active) go->SetActive(active);
                break;
            }
        }
    }
}

} // namespace engine
