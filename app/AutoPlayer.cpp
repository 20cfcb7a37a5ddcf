/*
 * Keeps one process-wide maker in a function-local static; one function swaps it, the other calls
 * it, giving null while none is set.
 */
#include "app/AutoPlayer.h"

#include <utility>

namespace player {

namespace {

AutoPlayerMaker& Maker() {
    static AutoPlayerMaker maker;
    return maker;
}

} // namespace

AutoPlayerMaker SetAutoPlayerMaker(AutoPlayerMaker maker) { return std::exchange(Maker(), std::move(maker)); }

std::unique_ptr<AutoPlayer> MakeAutoPlayer(const std::string& mode, int missFrom) {
    return Maker() ? Maker()(mode, missFrom) : nullptr;
}

} // namespace player
