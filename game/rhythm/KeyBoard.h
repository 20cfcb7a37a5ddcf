#pragma once

#include <set>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/rhythm/BaseNote.h"

namespace Game {

class Piano;

// One key of the piano, at the end of its lane. Fingers press it; while it is
// held, every note that overlaps it is a hit. Each key reads every touch
// itself, so any number of keys can be held at once.
class KeyBoard : public engine::Behaviour {
    ENGINE_OBJECT(KeyBoard, engine::Behaviour, "Game", 0)

public:
    KeyBoard() = default;
    KeyBoard(const KeyBoard& other) = default;

    // The idle look, hidden while the key is held.
    engine::Ref<engine::SpriteRenderer> sprKeyBoard;
    engine::Ref<engine::Collider2D> collider2D;
    bool isPress = false;
    int index = 0;
    // The last note that touched the held key.
    engine::Ref<BaseNote> _currentNote;
    engine::Ref<Piano> _piano;
    // The fingers that pressed this key and have not lifted.
    engine::Transient<std::set<int>> activeTouchIds;

    int Index() const { return index; }

    void InitKeyBoard(int keyIndex, Piano* piano);
    void OnSelectKeyBoard();
    // Shows the idle look again and sends the note it holds back to the pool.
    void OnDeselectKeyBoard();

protected:
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    void PressIfUnder(int fingerId, engine::Vector2 screenPosition);
    void LiftFinger(int fingerId);
    // A finger that vanished without an end we saw (it lifted during a pause)
    // must not leave the key held.
    void ReleaseIfNoFingerLeft();
    void HitNote(engine::Collider2D* other);
    // The note the key holds, when it is still that same hit note lying on this key.
    BaseNote* HeldNote() const;
};

} // namespace Game
