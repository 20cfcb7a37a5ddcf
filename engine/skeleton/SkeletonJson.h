#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

// The rig file format, read into SkeletonData (every number in skeleton
// units, angles in degrees, counter-clockwise):
//
//   { "atlas": "Sprites/Char",            // frames are named "<atlas>/<sprite>"
//     "pixelsPerUnit": 100,               // skeleton units per world unit
//     "bones": [ { "name": "root" },
//                { "name": "body", "parent": "root", "x": 0, "y": 40, "rotation": 0,
//                  "scaleX": 1, "scaleY": 1, "length": 60 } ],       // parents first
//     "slots": [ { "name": "body", "bone": "body", "attachment": "body", "color": "#FFFFFF" } ],
//     "events": [ { "name": "beat", "int": 0, "float": 0, "string": "" } ],
//     "skins": [ { "name": "default",
//                  "attachments": { "body": { "body": { "sprite": "cat_body", "x": 0, "y": 0,
//                      "rotation": 0, "scaleX": 1, "scaleY": 1, "width": 120, "height": 140,
//                      "color": "#FFFFFF" } } } } ],        // slot -> attachment name -> region
//     "animations": [ { "name": "idle",
//         "bones": { "body": { "rotate": [ { "time": 0, "angle": 0, "curve": "InOutSine" } ],
//                              "translate": [ { "time": 0, "x": 0, "y": 0 } ],
//                              "scale": [ { "time": 0, "x": 1, "y": 1, "curve": "stepped" } ] } },
//         "slots": { "body": { "attachment": [ { "time": 0, "name": "body" } ],
//                              "color": [ { "time": 0, "color": "#FFFFFFFF" } ] } },
//         "events": [ { "time": 0.5, "name": "beat", "int": 1 } ] } ] }
//
// Rotate keys add to the setup rotation, translate keys to the setup
// position, scale keys multiply the setup scale; colour and attachment keys
// set the slot. A region's width and height default to its sprite's size in
// pixels. A key's curve is "linear" (the default), "stepped" or an ease name.
// An animation lasts until its last key. The keys of one timeline, and event
// keys, are in time order. The skin named "default" backs every other.
class SkeletonJson {
public:
    // Reads a rig from its text; `path` names it in error lines. The first
    // fault logs one error naming the file and the item, and gives null.
    static std::unique_ptr<SkeletonData> Parse(std::string_view text, const std::string& path);
};

} // namespace engine
