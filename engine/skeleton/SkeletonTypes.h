#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"

namespace engine {

// The setup pose of one bone. Rotation is in degrees, counter-clockwise; a
// bone's position, rotation and scale are relative to its parent's.
struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // -1 for a root bone
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float length = 0.0f;
};

// A place in the draw order where one attachment of a bone shows: its bone,
// the attachment name it shows in the setup pose (empty: none) and its tint.
struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    std::string attachmentName;
    Color color = Color::white;
};

// A picture on a bone: a sprite drawn as a rectangle of `width` x `height`
// skeleton units, centred at (x, y) in the bone's space, rotated and scaled
// about its centre, tinted by `color`.
struct RegionAttachment {
    std::string name;
    std::string spriteName;  // "<atlas path>/<frame>"
    std::shared_ptr<Sprite> sprite;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float width = 0.0f;
    float height = 0.0f;
    Color color = Color::white;

    // The corners in bone space and their texture coordinates, counter-
    // clockwise from the bottom-left; filled by UpdateOffsets.
    Vector2 offsets[4];
    Vector2 uvs[4];

    // Recomputes offsets and uvs from the fields and the sprite.
    void UpdateOffsets();
};

// A named event animations can key, with the values a key leaves out.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

} // namespace engine
