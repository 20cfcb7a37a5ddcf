/*
 * Fills the sound list asset from JSON: the list reads its own settings and its array of records,
 * and each record turns its clip path into a loaded clip.
 */
#include "framework/presentation/sound/ListSoundSO.h"

#include "engine/core/EnumRegistry.h"
#include "engine/assets/Resources.h"

ENGINE_CONFIG_ASSET(Kivo::ListSoundSO);
ENGINE_ENUM(Kivo::SoundType, "SoundType", "Kivo", {{"MUSIC", Kivo::SoundType::MUSIC}, {"SFX", Kivo::SoundType::SFX}});

namespace Kivo {

void SoundData::Read(const engine::JsonFields& fields) {
    fields.Read("id", id);
    std::string clipPath;
    // A missing or empty path leaves audioClip as it was and raises no error; a path that loads
    // nothing is reported through the fields.
    if (fields.Read("audioClip", clipPath) && !clipPath.empty()) {
        engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>(clipPath);
        if (!clip) fields.Error("audioClip", "names no audio clip: " + clipPath);
        audioClip = engine::Ref<engine::AudioClip>(clip);
    }
    fields.ReadEnum("type", type);
    fields.Read("volume", volume);
    fields.Read("group", group);
}

void ListSoundSO::Read(const engine::JsonFields& fields) {
    fields.Read("filePathSoundID", filePathSoundID);
    fields.Read("maxCapacityMusic", maxCapacityMusic);
    fields.Read("maxCapacitySFX", maxCapacitySFX);
    fields.ReadObjects("_listSoundInfos", _listSoundInfos);
}

} // namespace Kivo
