#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine::testing {
class InputDriver;
}

namespace player {

// The automatic player of a script's "play" step. It reads only what a
// player sees (live notes where they are drawn, the keys, the camera) and
// gives only input, one frame at a time.
class AutoPlayer {
public:
    virtual ~AutoPlayer() = default;
    // The input for the next frame.
    virtual void Play(engine::testing::InputDriver& input) = 0;
    // Lets go of everything it holds.
    virtual void Stop(engine::testing::InputDriver& input) = 0;
};

// Makes the automatic player of a mode ("dance", "piano"); from the
// `missFrom`-th note on (counting from 0; negative: never) it lets notes
// pass. Null for a mode it does not know.
using AutoPlayerMaker = std::function<std::unique_ptr<AutoPlayer>(const std::string& mode, int missFrom)>;

// The game's side installs its maker at start-up; a player built without the
// game has none, and its "play" steps fail saying so. Returns the maker it
// replaces, so a test can put it back.
AutoPlayerMaker SetAutoPlayerMaker(AutoPlayerMaker maker);
std::unique_ptr<AutoPlayer> MakeAutoPlayer(const std::string& mode, int missFrom);

} // namespace player
