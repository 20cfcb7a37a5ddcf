#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

// A circle centred on the offset; the larger axis of the transform's scale
// scales its radius.
class CircleCollider2D : public Collider2D {
    ENGINE_OBJECT(CircleCollider2D, Collider2D, "engine", 0)

public:
    float radius() const { return _radius; }
    void SetRadius(float value) { _radius = value; }

    bool BuildShape(ColliderShape& out) const override;

private:
    float _radius = 0.5f;
};

} // namespace engine
