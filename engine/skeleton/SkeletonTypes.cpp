/*
 * Turns a region's size, scale, rotation and centre into four corners in bone space, each paired
 * with the texture coordinate of the same index.
 */
#include "engine/skeleton/SkeletonTypes.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

void RegionAttachment::UpdateOffsets() {
    const float halfWidth = width * scaleX * 0.5f;
    const float halfHeight = height * scaleY * 0.5f;
    const float radians = rotation * Mathf::Deg2Rad;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const Vector2 corners[4] = {Vector2(-halfWidth, -halfHeight), Vector2(halfWidth, -halfHeight),
                                Vector2(halfWidth, halfHeight), Vector2(-halfWidth, halfHeight)};
    // Rotates about the centre, then shifts: at 90 degrees with x 2 and y 3, corner (10, 5) lands
    // at (-3, 13).
    for (int i = 0; i < 4; ++i)
        offsets[i] = Vector2(x + corners[i].x * cosine - corners[i].y * sine, y + corners[i].x * sine + corners[i].y * cosine);
    const Vector4 uv = sprite ? sprite->outerUV() : Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    uvs[0] = Vector2(uv.x, uv.y);
    uvs[1] = Vector2(uv.z, uv.y);
    uvs[2] = Vector2(uv.z, uv.w);
    uvs[3] = Vector2(uv.x, uv.w);
}

} // namespace engine
