#pragma once

namespace Game {

// The two scenes of the build list: the splash first, then the game.
inline constexpr int kSplashSceneIndex = 0;
inline constexpr const char* kSplashSceneName = "Splash";
inline constexpr int kGameSceneIndex = 1;
inline constexpr const char* kGameSceneName = "Game";

// The catalogues the game scene's data hub holds.
inline constexpr const char* kPartDataPath = "Game/SO_PartData";
inline constexpr const char* kAnimDataPath = "Game/SO_AnimData";
inline constexpr const char* kSongDataPath = "Game/SO_SongData";

// Builds scene 1 (the player's game); registered in the build list.
void BuildGameScene();

} // namespace Game
