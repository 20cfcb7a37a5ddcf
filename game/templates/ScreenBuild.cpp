/*
 * Builds the shared pieces of full-screen UI: a root, a centred stack, pictures, labels, buttons
 * and the ad spacer. Each helper makes its object through TemplateBuild, attaches the component
 * and returns it for the caller to wire into a screen. A button is layered on a picture and may
 * carry a label as its child.
 */
#include "game/templates/ScreenBuild.h"

#include <string>

#include "engine/ui/VerticalLayoutGroup.h"
#include "game/templates/TemplateBuild.h"

namespace Game::ScreenBuild {

using TemplateBuild::Box;

namespace {
constexpr engine::Vector2 kScreenSize{1080.0f, 1920.0f};
}

// Children keep their own heights and are centred as a group. Without spacing, an 800 high panel
// above a 680 spacer sits 340 above the middle, half the spacer, and returns to the middle once
// the spacer is ignored.
engine::Transform* CentredStack(engine::Transform* parent) {
    engine::GameObject* stack = Box("Stack", parent, engine::Vector2(0.0f, 0.0f), kScreenSize);
    auto* layout = stack->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    return stack->transform();
}

engine::Image* Picture(std::string_view name, engine::Transform* parent, engine::Vector2 position,
                       engine::Vector2 size, std::string_view frame) {
    auto* image = Box(name, parent, position, size)->AddComponent<engine::Image>();
    image->SetSprite(TemplateBuild::UiSprite(frame));
    return image;
}

engine::Text* Label(std::string_view name, engine::Transform* parent, engine::Vector2 position, engine::Vector2 size,
                    std::string_view text, int fontSize) {
    auto* label = Box(name, parent, position, size)->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    return label;
}

ButtonCustomize* GameButton(std::string_view name, engine::Transform* parent, engine::Vector2 position,
                            engine::Vector2 size, std::string_view frame, std::string_view caption, SoundID sound) {
    engine::Image* face = Picture(name, parent, position, size, frame);
    auto* button = face->gameObject()->AddComponent<ButtonCustomize>();
    button->soundID = sound;
    // An empty caption creates no child, leaving the face free for an icon.
    if (!caption.empty()) Label("Caption", face->transform(), engine::Vector2(0.0f, 0.0f), size, caption, 44);
    return button;
}

engine::LayoutElement* AdsSpacer(engine::Transform* stack, float height) {
    engine::GameObject* spacer = Box("AdsLayout", stack, engine::Vector2(0.0f, 0.0f), engine::Vector2(1080.0f, height));
    auto* element = spacer->AddComponent<engine::LayoutElement>();
    // The height is given twice: the box size serves stacks that leave child heights alone, the
    // preferred height those that control them.
    element->SetPreferredHeight(height);
    return element;
}

// Sets only the name and size; the caller adds the screen component to the returned root.
engine::GameObject* ScreenRoot(std::string_view name) {
    engine::GameObject* root = engine::GameObject::CreateUI(std::string(name));
    TemplateBuild::RectOf(root)->SetSizeDelta(kScreenSize);
    return root;
}

} // namespace Game::ScreenBuild
