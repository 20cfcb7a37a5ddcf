// The cross-promotion widget: a square button showing the promoted app's
// icon, its name underneath. Placed on a screen by the game; it hides itself
// until the remote list has an entry.

#include "engine/core/GameObject.h"
#include "engine/scenes/Prefabs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/controls/Button.h"
#include "sdk/widgets/OtherGames.h"

namespace Ovix {

namespace {

constexpr float kIconSide = 160.0f;
constexpr float kLabelHeight = 44.0f;

engine::GameObject* BuildOtherGames() {
    namespace ui = engine::ui;
    engine::GameObject* root = engine::GameObject::CreateUI("OtherGames");
    ui::RectOf(root)->SetSizeDelta(engine::Vector2(kIconSide, kIconSide + kLabelHeight));

    engine::Image* frame = ui::Image(root, "BtnGame", engine::Color::white, engine::Vector2(kIconSide, kIconSide));
    ui::Anchor(ui::RectOf(frame), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {kIconSide, kIconSide});
    auto* button = frame->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(frame);

    engine::RawImage* icon = ui::RawImage(frame, "Icon", nullptr);
    ui::Stretch(ui::RectOf(icon), 8.0f);

    engine::Text* name = ui::Text(root, "TxtName", "", 28);
    ui::Anchor(ui::RectOf(name), {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, kLabelHeight});

    auto* widget = root->AddComponent<OtherGames>();
    widget->_btnGame = button;
    widget->_gameIcon = icon;
    widget->_txtName = name;
    return root;
}

} // namespace

ENGINE_PREFAB("Ovix/OtherGames", BuildOtherGames);

} // namespace Ovix
