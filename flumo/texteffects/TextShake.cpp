/*
 * Update decides when the graphic is marked for a rebuild, and ModifyMesh moves the corners when
 * the rebuild comes. DrawOffset leaves its result in _vector3Offset, so it has to run before each
 * corner is moved.
 */
#include "flumo/texteffects/TextShake.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/ui/Graphic.h"

namespace Flumo {

void TextShake::Update() {
    if (_updateInterval > 0.0f) {
        if (*_time < _updateInterval) {
            _time = *_time + engine::Time::deltaTime();
            return;
        }
        // Subtracting instead of zeroing carries the surplus over: at an interval of 0.1, a time
        // of 0.12 leaves 0.02.
        _time = *_time - _updateInterval;
    }
    if (engine::Graphic* target = graphic()) target->SetVerticesDirty();
}

void TextShake::DrawOffset() {
    _vector3Offset->x = engine::Random::Range(-_power, _power);
    _vector3Offset->y = engine::Random::Range(-_power, _power);
    _vector3Offset->z = 0.0f;
}

void TextShake::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActive()) return;
    std::vector<engine::UIVertex>& stream = _vertexList.get();
    stream.clear();
    vh.GetUIVertexStream(stream);
    // Whole quads only; a trailing partial quad (never produced by quads) stays as is.
    const size_t quadEnd = stream.size() - stream.size() % 6;
    if (quadEnd == 0) return;
    // Corner groups of a quad: 0 and 5 share one corner, 2 and 3 another.
    static constexpr int kGroups[4][2] = {{0, 5}, {2, 3}, {1, -1}, {4, -1}};
    for (size_t q = 0; q < quadEnd; q += 6) {
        // Vertices on the same corner take one common offset; separate ones would tear the quad's
        // two triangles apart along their shared diagonal. The -1 entries fill up groups of a
        // single vertex.
        for (const auto& group : kGroups) {
            DrawOffset();
            for (const int offset : group) {
                if (offset < 0) continue;
                stream[q + offset].position += *_vector3Offset;
            }
        }
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

} // namespace Flumo
