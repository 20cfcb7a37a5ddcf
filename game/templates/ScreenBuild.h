#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "game/core/SoundID.h"
#include "game/screens/ButtonCustomize.h"

namespace Game::ScreenBuild {

// Builder helpers of the home-flow and result screens, on top of TemplateBuild.

// An MREC's height on the reference phone (250 dp at 420 dpi, 1080 pixels wide), with a little air.
inline constexpr float kMrecSpace = 680.0f;

// Words on the white popup panel are dark.
inline constexpr engine::Color kPanelText{0.27f, 0.2f, 0.4f, 1.0f};

// A full-screen vertical stack that only places its children, centred as a group: a panel keeps its
// authored size, and when its ads spacer is ignored (banners switched off) the panel moves to the middle.
engine::Transform* CentredStack(engine::Transform* parent);

// A picture of the UI atlas filling a new box.
engine::Image* Picture(std::string_view name, engine::Transform* parent, engine::Vector2 position,
                       engine::Vector2 size, std::string_view frame);

// A centred text line.
engine::Text* Label(std::string_view name, engine::Transform* parent, engine::Vector2 position, engine::Vector2 size,
                    std::string_view text, int fontSize);

// The game's button on a picture, with its click sound and an optional caption.
ButtonCustomize* GameButton(std::string_view name, engine::Transform* parent, engine::Vector2 position,
                            engine::Vector2 size, std::string_view frame, std::string_view caption = {},
                            SoundID sound = SoundID::ui_click);

// The spacer a banner or MREC keeps free at the bottom of a screen's vertical stack.
engine::LayoutElement* AdsSpacer(engine::Transform* stack, float height);

// A full-screen root with its screen component.
engine::GameObject* ScreenRoot(std::string_view name);

} // namespace Game::ScreenBuild
