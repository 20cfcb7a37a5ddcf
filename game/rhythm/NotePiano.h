#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/core/ValuePairs.h"
#include "game/rhythm/BaseNote.h"

namespace Game {

// The piano's note: its look and its collider follow its length class
// (len / 100, within the classes there are).
class NotePiano : public BaseNote {
    ENGINE_OBJECT(NotePiano, BaseNote, "Game", 0)

public:
    NotePiano() = default;
    NotePiano(const NotePiano& other) = default;

    // Two head variants per length class.
    std::vector<Sprite2> sprNote;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    // The collider of each length class, reaching up from the note's origin.
    std::vector<engine::Vector2> colliderSize;

    void InitNote(int noteType, const note& noteData) override;

    // The length class of a note of `len` ticks among `classes` classes.
    static int LengthClass(float len, int classes);
};

} // namespace Game
