/*
 * Ties a list of sound requests to an observer topic: Awake registers the callback, an
 * announcement plays the entries in order, and OnDestroy unregisters it. Play and Stop both use
 * typePlay to choose between clip and id.
 */
#include "framework/presentation/sound/SoundEvent.h"

#include "framework/kernel/Main.h"
#include "framework/presentation/sound/SoundManager.h"
#include "framework/presentation/sound/SoundTexts.h"
#include "framework/services/events/ObserverManager.h"

namespace Kivo {

namespace {
using TopicCallback = void (SoundEvent::*)(std::any);
// The alias's signature selects the overload taking std::any, and Add and Remove share this one
// pointer.
constexpr TopicCallback kTopicCallback = &SoundEvent::Play;
} // namespace

void SoundEvent::Awake() {
    if (ObserverManager* observer = Main::Observer()) {
        observer->Add(SoundTexts::kEventTopic, this, kTopicCallback);
        _listening = true;
    }
}

void SoundEvent::OnDestroy() {
    // Without a successful registration in Awake there is nothing to remove.
    if (!_listening) return;
    if (ObserverManager* observer = Main::Observer()) observer->Remove(SoundTexts::kEventTopic, this, kTopicCallback);
    _listening = false;
}

void SoundEvent::Play(std::any) { Play(); }

void SoundEvent::Play() {
    SoundManager* sound = Main::Sound();
    if (!sound) return;
    for (const SoundSetup& entry : soundSetupInfo) {
        if (typePlay == ETypePlay::Clip)
            sound->PlayClip(entry);
        else
            sound->PlayID(entry);
    }
}

void SoundEvent::Stop() {
    SoundManager* sound = Main::Sound();
    if (!sound) return;
    for (const SoundSetup& entry : soundSetupInfo) {
        if (typePlay == ETypePlay::Clip)
            sound->Stop(entry.audioClip.Get());
        else
            sound->Stop(entry.id);
    }
}

} // namespace Kivo
