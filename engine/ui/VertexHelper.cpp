/*
 * Collects vertices and triangle indices in two growing lists and writes them to a UIMesh.
 * Vertices are usually added before the triangles that name them, though indices are stored
 * unchecked and tested when they are used. FillMesh drops triangles with bad indices, while
 * GetUIVertexStream puts a default vertex in their place. An effect can take the contents out as a
 * triangle stream, change it and put it back with AddUIVertexTriangleStream.
 */
#include "engine/ui/VertexHelper.h"

namespace engine {

namespace {

// Exactly the default normal and tangent (the vectors' == is approximate).
bool FacesViewer(const UIVertex& v) {
    // An approximate match would let a slightly tilted normal count as the default, and FillMesh
    // would then lose it.
    return v.normal.x == 0.0f && v.normal.y == 0.0f && v.normal.z == -1.0f && v.tangent.x == 1.0f &&
           v.tangent.y == 0.0f && v.tangent.z == 0.0f && v.tangent.w == -1.0f;
}

} // namespace

VertexHelper::VertexHelper(const UIMesh& mesh) {
    const size_t count = mesh.vertices.size();
    _vertices.resize(count);
    for (size_t i = 0; i < count; ++i) {
        UIVertex& v = _vertices[i];
        v.position = mesh.vertices[i];
        // Attribute arrays may be shorter than the positions, or empty as normals often are.
        // Vertices past an array's end keep the UIVertex defaults, such as white and facing the
        // viewer.
        if (i < mesh.colors.size()) v.color = mesh.colors[i];
        if (i < mesh.uvs.size()) v.uv0 = Vector4(mesh.uvs[i]);
        if (i < mesh.uvs1.size()) v.uv1 = Vector4(mesh.uvs1[i]);
        if (i < mesh.normals.size()) v.normal = mesh.normals[i];
        if (i < mesh.tangents.size()) v.tangent = mesh.tangents[i];
    }
    _indices = mesh.triangles;
}

void VertexHelper::Clear() {
    _vertices.clear();
    _indices.clear();
}

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int i) const {
    // The output is still written for a bad index, so a caller reusing one variable does not see
    // the previous vertex.
    if (i < 0 || i >= currentVertCount()) {
        vertex = UIVertex::simpleVert();
        return;
    }
    vertex = _vertices[static_cast<size_t>(i)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int i) {
    if (i < 0 || i >= currentVertCount()) return;
    _vertices[static_cast<size_t>(i)] = vertex;
}

void VertexHelper::FillMesh(UIMesh& mesh) const {
    // Sized once and written in place: the mesh keeps its memory between builds.
    const size_t count = _vertices.size();
    mesh.vertices.resize(count);
    mesh.colors.resize(count);
    mesh.uvs.resize(count);
    mesh.uvs1.resize(count);
    bool turned = false;  // a vertex with a normal or tangent of its own
    for (size_t i = 0; i < count; ++i) {
        const UIVertex& v = _vertices[i];
        mesh.vertices[i] = v.position;
        mesh.colors[i] = v.color;
        // The mesh stores two components per texture set, so z and w of uv0 and uv1 end here.
        mesh.uvs[i] = Vector2(v.uv0.x, v.uv0.y);
        mesh.uvs1[i] = Vector2(v.uv1.x, v.uv1.y);
        turned = turned || !FacesViewer(v);
    }
    // Almost every UI mesh faces the viewer: its normals and tangents are
    // left out, which spares a rebuild half of what it would write.
    if (turned) {
        // One turned vertex is enough to write both arrays for all vertices, because they must be
        // either empty or full length.
        mesh.normals.resize(count);
        mesh.tangents.resize(count);
        for (size_t i = 0; i < count; ++i) {
            mesh.normals[i] = _vertices[i].normal;
            mesh.tangents[i] = _vertices[i].tangent;
        }
    } else {
        // The mesh may hold normals from an earlier build, which would no longer match its
        // vertices.
        mesh.normals.clear();
        mesh.tangents.clear();
    }
    // Indices that point past the vertices would crash a drawer: whole
    // triangles with a bad index are dropped.
    mesh.triangles.clear();
    mesh.triangles.reserve(_indices.size());
    const int vertexCount = static_cast<int>(count);
    // Steps by whole triangles, so one or two indices left at the end are ignored: 7 indices give
    // two triangles.
    for (size_t t = 0; t + 2 < _indices.size(); t += 3) {
        const int a = _indices[t], b = _indices[t + 1], c = _indices[t + 2];
        // With 4 vertices the valid indices are 0 to 3, so triangle 2-3-4 is dropped. Its vertices
        // stay in the mesh, which keeps other indices correct.
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        mesh.triangles.push_back(a);
        mesh.triangles.push_back(b);
        mesh.triangles.push_back(c);
    }
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector4 uv0, Vector4 uv1, Vector3 normal,
                           Vector4 tangent) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    v.uv1 = uv1;
    v.normal = normal;
    v.tangent = tangent;
    _vertices.push_back(v);
}

// Leaves uv1, the normal and the tangent at their defaults, so such vertices do not make FillMesh
// write normals.
void VertexHelper::AddVert(Vector3 position, Color32 color, Vector4 uv0) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    _vertices.push_back(v);
}

void VertexHelper::AddVert(const UIVertex& vertex) { _vertices.push_back(vertex); }

void VertexHelper::AddTriangle(int idx0, int idx1, int idx2) {
    _indices.push_back(idx0);
    _indices.push_back(idx1);
    _indices.push_back(idx2);
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    // Taken before the corners are added, so it is the index of the first one. With 8 vertices
    // present, the triangles are 8-9-10 and 10-11-8.
    const int start = currentVertCount();
    for (const UIVertex& v : quad) _vertices.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices) {
    // Must be read before the insert, as it shifts the incoming indices: with 4 vertices present,
    // index 2 becomes 6.
    const int start = currentVertCount();
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    _indices.reserve(_indices.size() + indices.size());
    for (int index : indices) _indices.push_back(start + index);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& vertices) {
    Clear();
    _vertices = vertices;
    // Integer division rounds down to whole triangles. From 8 vertices, 6 get indices; the last
    // two are stored but not drawn.
    const int whole = static_cast<int>(vertices.size() / 3 * 3);
    _indices.reserve(static_cast<size_t>(whole));
    for (int i = 0; i < whole; ++i) _indices.push_back(i);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(_indices.size());
    for (int index : _indices) {
        // A bad index still yields a vertex, so the stream keeps one entry per index and its
        // groups of three stay aligned.
        if (index >= 0 && index < currentVertCount()) stream.push_back(_vertices[static_cast<size_t>(index)]);
        else stream.push_back(UIVertex::simpleVert());
    }
}

} // namespace engine
