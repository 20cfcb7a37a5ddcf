#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/rhythm/DataSong.h"
#include "game/rhythm/NoteType.h"

namespace Game {

// One note of a run, pooled. It does not move by itself: it sits at its place
// in the note container. It is handled once, caught or missed.
class BaseNote : public engine::Behaviour {
    ENGINE_OBJECT(BaseNote, engine::Behaviour, "Game", 0)

public:
    BaseNote() = default;
    BaseNote(const BaseNote& other) = default;

    engine::Ref<engine::SpriteRenderer> sprNoteTrail;
    engine::Ref<engine::SpriteRenderer> sprNoteIcon;
    std::vector<std::shared_ptr<engine::Sprite>> sprNotes;
    // The trail colour of each head variant.
    std::vector<engine::Color> colorTrails;
    NoteType noteType = NoteType::Lane1;
    note noteData;
    // Caught, or counted as missed.
    bool IsCollision = false;

    // Takes its chart note and lane, shows a trail above one grid step of
    // length and picks a random look.
    virtual void InitNote(int noteType, const note& noteData);
    // The miss line: back to the pool, and a miss unless already handled.
    virtual void CollisionDeathZone();
    // The catch: from now on it shows only outside the catcher's mask.
    void Collision();
    // Leaving the catcher: back to the pool.
    void CollisionExit();

protected:
    // The common part of InitNote: data, lane, trail and mask interaction.
    void TakeNote(int type, const note& data);
    void SetMaskInteraction(engine::SpriteMaskInteraction interaction);
    // The head sprite and the trail colour of look `variant`.
    void ShowLook(const std::shared_ptr<engine::Sprite>& head, int variant);
};

} // namespace Game
