#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/rhythm/DataSong.h"
#include "game/rhythm/NoteType.h"

namespace Game {

// One note of a run, taken from the pool and placed in the note container by
// the spawner. It has no per-frame work: the container carries it down. It is
// handled once, by a catch (Collision) or by the death zone, and goes back to
// the pool when it leaves the catcher or reaches the death zone.
class BaseNote : public engine::Behaviour {
    ENGINE_OBJECT(BaseNote, engine::Behaviour, "Game", 0)

public:
    BaseNote() = default;
    BaseNote(const BaseNote& other) = default;

    // The trail of a long note (a child object) and the head.
    engine::Ref<engine::SpriteRenderer> sprNoteTrail;
    engine::Ref<engine::SpriteRenderer> sprNoteIcon;
    // Head variants, and the trail colour of each variant (same index).
    std::vector<std::shared_ptr<engine::Sprite>> sprNotes;
    std::vector<engine::Color> colorTrails;
    NoteType noteType = NoteType::Lane1;
    note noteData;
    // The note was caught or counted as missed. Cleared by InitNote and by a revive.
    bool IsCollision = false;

    // Readies a spawned note: lane, chart note, trail and a random look.
    virtual void InitNote(int noteType, const note& noteData);
    // Reached the death zone: back to the pool, and a miss when it was not handled.
    virtual void CollisionDeathZone();
    // Caught: from now on it shows only outside sprite masks, so it vanishes
    // inside the catcher's mask. A note already handled is left alone.
    void Collision();
    // Left the catcher: back to the pool.
    void CollisionExit();

protected:
    // What every note does on InitNote before it picks its look.
    void ResetNote(int noteType, const note& noteData);
    void ReturnToPool();
};

} // namespace Game
