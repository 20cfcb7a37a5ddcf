#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/Screen.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/World.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/RootUI.h"
#include "framework/presentation/View.h"
#include "framework/presentation/sound/ListSoundSO.h"
#include "framework/presentation/sound/SoundManager.h"
#include "game/scenes/GameScene.h"
#include "game/splash/SplashManager.h"
#include "sdk/services/AnalyticsManager.h"

// What the game's tests stand on: a fresh world with the game scene loaded
// on a 1080 x 1920 screen, woken but not yet started (the hubs' Start runs in
// the next frame).
namespace GameTest {

// The short class names of the screen history, bottom first.
inline std::vector<std::string> HistoryTypes(Kivo::RootUI& root) {
    std::vector<std::string> types;
    for (const engine::Ref<Kivo::View>& ref : root.ListViewHistory())
        types.push_back(ref ? ref->GetType().shortName : std::string("<destroyed>"));
    return types;
}

// Plays the game from its first scene until the splash has handed over to the
// game scene with analytics up (at most 40 s of frames), then three frames more.
inline void StartFromTheSplash(engine::testing::World& world) {
    engine::SceneManager::LoadFirstScene();
    for (int frame = 0; frame < 60 * 40 && (Ovix::AnalyticsManager::IsInitialized() != true ||
                                            engine::Object::FindObjectOfType<Game::SplashManager>());
         ++frame)
        world.Step();
    world.Step(3);
}

class GameSceneFixture : public ::testing::Test {
protected:
    GameSceneFixture() {
        engine::Screen::SetResolution(1080, 1920);
        engine::SceneManager::LoadScene(Game::kGameSceneIndex);
        world.Step();
        root = engine::Object::FindObjectOfType<Kivo::RootUI>();
        sound = Kivo::Main::Sound();
    }

    // A sound list of one song (music) and one click (effect), made in code.
    void UseSongAndClick() {
        song = engine::AudioClip::Create("Song", 30.0f);
        click = engine::AudioClip::Create("Click", 0.2f);
        sounds = std::make_unique<Kivo::ListSoundSO>();
        sounds->SetListSoundInfos({Sound("Song", song, Kivo::SoundType::MUSIC),
                                   Sound("Click", click, Kivo::SoundType::SFX)});
        sound->Setup(sounds.get());
    }

    static Kivo::SoundData Sound(std::string id, engine::AudioClip* clip, Kivo::SoundType type) {
        Kivo::SoundData data;
        data.id = std::move(id);
        data.audioClip = clip;
        data.type = type;
        return data;
    }

    size_t PlayingMusic() const {
        size_t count = 0;
        for (const auto& playing : sound->GetListMusicInfos())
            if (playing.soundData.type == Kivo::SoundType::MUSIC) ++count;
        return count;
    }

    engine::testing::World world;
    Kivo::RootUI* root = nullptr;
    Kivo::SoundManager* sound = nullptr;
    std::unique_ptr<Kivo::ListSoundSO> sounds;
    engine::AudioClip* song = nullptr;
    engine::AudioClip* click = nullptr;
};

} // namespace GameTest
