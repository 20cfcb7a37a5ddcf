#pragma once

namespace engine {

class VertexHelper;

// A component that rewrites the mesh of the graphic on its object each time
// that graphic rebuilds (after OnPopulateMesh, in component order).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

} // namespace engine
