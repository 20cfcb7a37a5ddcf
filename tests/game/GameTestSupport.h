#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/MainBuilder.h"
#include "framework/presentation/RootUI.h"
#include "framework/presentation/View.h"
#include "framework/presentation/sound/ListSoundSO.h"
#include "framework/presentation/sound/SoundManager.h"

// What the game's tests stand on: a fresh world with the game scene's
// framework, as the scene builds it (a root UI on a 1080 x 1920 canvas, then
// the hub with the shipped module selection and configuration, so the screens
// come from the game's own screen list).
namespace GameTest {

inline Kivo::RootUI* BuildRootUI() {
    engine::Screen::SetResolution(1080, 1920);
    engine::GameObject* rootObject = engine::GameObject::CreateUI("RootUI");
    // Wired while inactive, as a scene file would be, so it wakes complete.
    rootObject->SetActive(false);
    auto* canvas = rootObject->AddComponent<engine::Canvas>();
    auto* scaler = rootObject->AddComponent<engine::CanvasScaler>();
    rootObject->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* cameraObject = engine::GameObject::Create("UICamera", rootObject->transform());
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    engine::GameObject* container = engine::GameObject::CreateUI("ViewContainer", rootObject->transform());
    auto* containerRect = static_cast<engine::RectTransform*>(container->transform());
    containerRect->SetAnchors(engine::Vector2(0.0f, 0.0f), engine::Vector2(1.0f, 1.0f));
    containerRect->SetSizeDelta(engine::Vector2(0.0f, 0.0f));
    auto* root = rootObject->AddComponent<Kivo::RootUI>();
    root->dontDestroyOnLoad = false;
    root->SetCanvas(canvas);
    root->SetCanvasScaler(scaler);
    root->SetUICamera(camera);
    root->SetViewContainer(container->transform());
    rootObject->SetActive(true);
    return root;
}

// The short class names of the screen history, bottom first.
inline std::vector<std::string> HistoryTypes(Kivo::RootUI& root) {
    std::vector<std::string> types;
    for (const engine::Ref<Kivo::View>& ref : root.ListViewHistory())
        types.push_back(ref ? ref->GetType().shortName : std::string("<destroyed>"));
    return types;
}

class GameSceneFixture : public ::testing::Test {
protected:
    GameSceneFixture() {
        root = BuildRootUI();
        Kivo::MainBuilder::CreateHub();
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
