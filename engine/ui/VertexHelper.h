#pragma once

#include <array>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/ui/UIVertex.h"

namespace engine {

// Builds a graphic's mesh: vertices plus a triangle index list. Graphics fill
// one in OnPopulateMesh; mesh effects read and rewrite it (often as a
// triangle stream: three vertices per triangle, no sharing).
class VertexHelper {
public:
    VertexHelper() = default;
    // Starts from an existing mesh's vertices and triangles.
    explicit VertexHelper(const UIMesh& mesh);

    void Clear();
    int currentVertCount() const { return static_cast<int>(_vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(_indices.size()); }

    // Reads or replaces vertex i; an index out of range is ignored (reads give the default vertex).
    void PopulateUIVertex(UIVertex& vertex, int i) const;
    void SetUIVertex(const UIVertex& vertex, int i);

    // Writes the vertices and triangles into the mesh, replacing what it held.
    void FillMesh(UIMesh& mesh) const;

    void AddVert(Vector3 position, Color32 color, Vector4 uv0, Vector4 uv1, Vector3 normal, Vector4 tangent);
    void AddVert(Vector3 position, Color32 color, Vector4 uv0);
    void AddVert(const UIVertex& vertex);
    void AddTriangle(int idx0, int idx1, int idx2);
    // Corners in order bottom-left, top-left, top-right, bottom-right; triangles 0-1-2 and 2-3-0.
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    // Appends vertices with their own index list (indices relative to the appended vertices).
    void AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices);
    // Replaces the contents by a triangle stream (each three vertices one triangle).
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& vertices);
    // The contents as a triangle stream: the vertex of every index, in index order.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    const std::vector<UIVertex>& vertices() const { return _vertices; }
    const std::vector<int>& indices() const { return _indices; }

private:
    std::vector<UIVertex> _vertices;
    std::vector<int> _indices;
};

} // namespace engine
