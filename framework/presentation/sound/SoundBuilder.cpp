/*
 * Collects the settings of one play request through setters that return the builder, then passes
 * them to the sound module in a single call. PlayWithID sends the id and leaves out clip and audio
 * type, while PlayWithClip does the reverse. The source the module returns is not handed on.
 */
#include "framework/presentation/sound/SoundBuilder.h"

#include <utility>

#include "framework/kernel/Main.h"
#include "framework/presentation/sound/SoundManager.h"

namespace Kivo {

SoundBuilder& SoundBuilder::SetId(std::string id) {
    _id = std::move(id);
    return *this;
}
SoundBuilder& SoundBuilder::SetClip(engine::AudioClip* audioClip) {
    _audioClip = engine::Ref<engine::AudioClip>(audioClip);
    return *this;
}
SoundBuilder& SoundBuilder::SetAudioType(SoundType audioType) {
    _audioType = audioType;
    return *this;
}
SoundBuilder& SoundBuilder::SetStartTime(float startTime) {
    _startTime = startTime;
    return *this;
}
SoundBuilder& SoundBuilder::SetLoop(bool loop) {
    _loop = loop;
    return *this;
}
SoundBuilder& SoundBuilder::SetPlayDelay(float playDelay) {
    _playDelay = playDelay;
    return *this;
}
SoundBuilder& SoundBuilder::SetPriority(int priority) {
    _priority = priority;
    return *this;
}
SoundBuilder& SoundBuilder::SetPitch(float pitch) {
    _pitch = pitch;
    return *this;
}
SoundBuilder& SoundBuilder::Set3D(engine::Transform* transform, int minDistance, int maxDistance) {
    // With a null transform the sound is 2D: the distances are still passed, but the module sets
    // the spatial blend to 0.
    _transform = engine::Ref<engine::Transform>(transform);
    _minDistance = minDistance;
    _maxDistance = maxDistance;
    return *this;
}
SoundBuilder& SoundBuilder::SetVolume(const VolumeFade& volume) {
    _volume = volume;
    return *this;
}

SoundBuilder& SoundBuilder::PlayWithID() {
    // The module copies the fade behind this pointer during the call, so a delayed play does not
    // need the builder to stay alive.
    if (SoundManager* sound = Main::Sound())
        sound->Play(_id, &_volume, _startTime, _loop, _playDelay, _priority, _pitch, _transform.Get(), _minDistance,
                    _maxDistance);
    return *this;
}

SoundBuilder& SoundBuilder::PlayWithClip() {
    if (SoundManager* sound = Main::Sound())
        sound->PlayAudioClip(_audioClip.Get(), _audioType, &_volume, _startTime, _loop, _playDelay, _priority, _pitch,
                             _transform.Get(), _minDistance, _maxDistance);
    return *this;
}

} // namespace Kivo
