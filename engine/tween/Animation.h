#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transient.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

class Transform;

// What a legacy clip does once it reaches its length.
enum class AnimationWrapMode { Once, Loop };

// The properties a legacy clip can drive. Alpha goes to the object's canvas
// group, or else to the alpha of its graphic's colour; Active switches the
// object on while the curve is above 0.5.
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    Alpha,
    Active,
};

// One curve of a clip, on the animated object or on a child of it.
struct AnimationClipCurve {
    std::string path;  // child path ("a/b") from the animated object; empty for the object itself
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    AnimationCurve curve;
};

// A legacy animation clip: curves over time, `length` seconds long.
struct AnimationClip {
    std::string name;
    float length = 0.0f;
    AnimationWrapMode wrapMode = AnimationWrapMode::Once;
    std::vector<AnimationClipCurve> curves;

    // Sets the curve of a property (replacing the one it had).
    void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
};

// Plays legacy clips on its object: a default clip and named clips, one at a
// time, sampled every frame in scaled time from its own Update. A clip that
// plays once is sampled at its length when it ends and then stops; a looping
// clip plays until stopped. With playAutomatically the default clip plays
// whenever the component is enabled.
class Animation : public Behaviour {
    ENGINE_OBJECT(Animation, Behaviour, "engine", 0)

public:
    Animation() = default;
    Animation(const Animation& other) = default;

    bool playAutomatically = true;

    // The default clip (null when none).
    const AnimationClip* clip() const;
    // Makes the clip the default one; it can be played by its name too.
    void SetClip(AnimationClip clip);
    // Adds a clip, replacing one of the same name.
    void AddClip(AnimationClip clip);
    void AddClip(AnimationClip clip, std::string newName);
    void RemoveClip(std::string_view name);
    const AnimationClip* GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(_clips.size()); }

    // Plays the default clip from its start; false when there is none.
    bool Play();
    // Plays the named clip from its start; false (with an error line) when
    // there is no clip of that name.
    bool Play(std::string_view name);
    // Stops whatever plays; the properties keep their last sampled values.
    void Stop();
    bool isPlaying() const { return *_playing > 0; }
    bool IsPlaying(std::string_view name) const;
    // Seconds into the playing clip.
    float time() const { return *_time; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    int IndexOf(std::string_view name) const;
    void Start(int index);
    void Sample(size_t clipIndex, float time);

    std::vector<AnimationClip> _clips;
    std::string _defaultClip;
    bool _hasDefault = false;
    Transient<int> _playing = 0;  // index of the playing clip + 1; 0 when none (what a copy gets)
    Transient<float> _time = 0.0f;
};

} // namespace engine
