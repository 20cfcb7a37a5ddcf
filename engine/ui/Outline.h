#pragma once

#include "engine/ui/Shadow.h"

namespace engine {

// Four shadows around the graphic (one per diagonal of effectDistance), so
// the mesh grows to five times its vertices.
class Outline : public Shadow {
    ENGINE_OBJECT(Outline, Shadow, "engine", 0)

public:
    Outline() = default;
    Outline(const Outline& other) = default;

    void ModifyMesh(VertexHelper& vh) override;
};

} // namespace engine
