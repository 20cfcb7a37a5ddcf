#pragma once

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// One vertex of a UI mesh, in the graphic's local space (origin at the pivot).
struct UIVertex {
    Vector3 position = Vector3(0.0f, 0.0f, 0.0f);
    Vector3 normal = Vector3(0.0f, 0.0f, -1.0f);
    Vector4 tangent = Vector4(1.0f, 0.0f, 0.0f, -1.0f);
    Color32 color = Color32(255, 255, 255, 255);
    Vector4 uv0 = Vector4::zero;
    Vector4 uv1 = Vector4::zero;

    // The default vertex: at the origin, white, facing the viewer.
    static UIVertex simpleVert() { return UIVertex(); }
};

// The geometry a graphic built last: a triangle list over its vertices.
struct UIMesh {
    std::vector<Vector3> vertices;
    std::vector<Color32> colors;
    std::vector<Vector2> uvs;   // first texture set, x and y
    std::vector<Vector2> uvs1;  // second texture set, x and y
    // Empty when every vertex has the default ones (facing the viewer), as
    // nearly every UI mesh does; else one per vertex.
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<int> triangles;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    void Clear() {
        vertices.clear();
        colors.clear();
        uvs.clear();
        uvs1.clear();
        normals.clear();
        tangents.clear();
        triangles.clear();
    }
    // Extent of the vertices; an empty mesh gives a zero box at the origin.
    Bounds bounds() const {
        if (vertices.empty()) return Bounds(Vector3::zero, Vector3::zero);
        Vector3 lo = vertices.front();
        Vector3 hi = vertices.front();
        for (const Vector3& v : vertices) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        return Bounds((lo + hi) * 0.5f, hi - lo);
    }
};

} // namespace engine
