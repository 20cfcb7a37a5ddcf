#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

// A box centred on the offset, turned and scaled with its transform. Its
// size may change at any time; the world sees the new size at the next sync.
class BoxCollider2D : public Collider2D {
    ENGINE_OBJECT(BoxCollider2D, Collider2D, "engine", 0)

public:
    Vector2 size() const { return _size; }
    void SetSize(Vector2 value) { _size = value; }

    bool BuildShape(ColliderShape& out) const override;

private:
    Vector2 _size = Vector2(1.0f, 1.0f);
};

} // namespace engine
