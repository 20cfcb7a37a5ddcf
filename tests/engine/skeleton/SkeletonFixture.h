#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonSprites.h"
#include "engine/testing/World.h"

namespace skeleton_test {

// A small rig: a body on a root and a hat on the body, a default skin for the
// body and two hats in skins of their own (the second one mirrored). "win" turns the body a quarter and
// back over one second with a "beat" at the half; "hop" moves it up in a step;
// "bare" takes the hat off half way.
inline constexpr std::string_view kRig = R"({
  "atlas": "Sprites/Test",
  "bones": [
    { "name": "root" },
    { "name": "body", "parent": "root", "y": 50 },
    { "name": "hat", "parent": "body", "y": 40 }
  ],
  "slots": [
    { "name": "body", "bone": "body", "attachment": "body" },
    { "name": "hat", "bone": "hat", "attachment": "hat" }
  ],
  "events": [ { "name": "beat", "int": 1, "string": "tick" } ],
  "skins": [
    { "name": "default", "attachments": { "body": { "body": { "sprite": "body", "width": 40, "height": 60 } } } },
    { "name": "hat_a", "attachments": { "hat": { "hat": { "sprite": "hat_a", "width": 20, "height": 20 } } } },
    { "name": "hat_b", "attachments": { "hat": { "hat": { "sprite": "hat_b", "width": 30, "height": 10, "scaleX": -1 } } } }
  ],
  "animations": [
    { "name": "win",
      "bones": { "body": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": 90 },
                                       { "time": 1.0, "angle": 0 } ] } },
      "events": [ { "time": 0.5, "name": "beat", "int": 7 } ] },
    { "name": "hop",
      "bones": { "body": { "translate": [ { "time": 0, "x": 0, "y": 0, "curve": "stepped" },
                                          { "time": 0.4, "x": 0, "y": 20 } ] } } },
    { "name": "bare",
      "slots": { "hat": { "attachment": [ { "time": 0, "name": "hat" }, { "time": 0.5, "name": "" } ],
                          "color": [ { "time": 0, "color": "#FFFFFFFF" }, { "time": 1, "color": "#FFFFFF00" } ] } } }
  ]
})";

// A test world whose sprites are made in code: every reference resolves to a
// 10 x 10 sprite on one shared page, named after the reference, unless the
// test lists it as missing.
class SkeletonWorld : public ::testing::Test {
protected:
    engine::testing::World world;
    std::shared_ptr<engine::Texture2D> page = engine::Texture2D::Create(64, 64);
    std::vector<std::string> requested;
    std::vector<std::string> missing;

    SkeletonWorld() {
        engine::SkeletonSprites::SetResolver([this](std::string_view reference) -> std::shared_ptr<engine::Sprite> {
            requested.emplace_back(reference);
            for (const std::string& gone : missing)
                if (gone == reference) return nullptr;
            auto sprite = engine::Sprite::Create(page, engine::Rect(0, 0, 10, 10));
            sprite->name = std::string(reference);
            return sprite;
        });
    }

    const engine::SkeletonData* LoadRig(std::string_view json = kRig, const std::string& path = "Skeletons/test") {
        world.WriteAsset(path + ".json", json);
        return engine::Resources::Load<engine::SkeletonData>(path);
    }
};

} // namespace skeleton_test
