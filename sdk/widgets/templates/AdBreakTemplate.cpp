/*
 * Builds the ad break's countdown panel in code and registers the builder under a resource path. A
 * stretched root holds the dimmer and a centred box, and the title and figure sit inside the box.
 * The countdown component goes on the root and is handed the figure's label.
 */
#include "engine/core/GameObject.h"
#include "engine/scenes/Prefabs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "sdk/widgets/AdBreakObject.h"

namespace Ovix {

namespace {

// The ad break's countdown: a dimmed full-screen panel with the seconds
// left in large figures, and a line saying what is coming.
engine::GameObject* BuildAdBreakCountdown() {
    namespace ui = engine::ui;
    engine::GameObject* root = engine::GameObject::CreateUI("AdBreak");
    ui::Stretch(ui::RectOf(root));
    ui::Image(root, "Dim", engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
    engine::RectTransform* box = ui::Place(ui::Panel(root, "Box"), engine::Vector2(0.0f, 0.0f), engine::Vector2(640.0f, 420.0f));
    ui::Image(box, "Panel", engine::Color(0.12f, 0.12f, 0.16f, 0.95f));
    engine::Text* title = ui::Text(box, "Title", "Ad break", 48, engine::Vector2(600.0f, 80.0f));
    ui::Place(ui::RectOf(title), engine::Vector2(0.0f, 130.0f), engine::Vector2(600.0f, 80.0f));
    engine::Text* count = ui::Text(box, "Count", "3", 160, engine::Vector2(300.0f, 220.0f));
    // The figure spans -150 to 70 from the box's centre and the title 90 to 170, which leaves 20
    // units between them.
    ui::Place(ui::RectOf(count), engine::Vector2(0.0f, -40.0f), engine::Vector2(300.0f, 220.0f));

    auto* countdown = root->AddComponent<AdBreakObject>();
    countdown->_textCount = count;
    return root;
}

} // namespace

ENGINE_PREFAB("Ovix/Widgets/AdBreak", BuildAdBreakCountdown);

} // namespace Ovix
