/*
 * Builds the test ad from a canvas, two tappable images and their texts, and returns its root.
 * Taps only run the given callbacks; the ad stays up after a close tap until its owner destroys
 * it.
 */
#include "engine/outside/TestAdOverlay.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/controls/Button.h"

namespace engine::outside {

namespace {

void OnTap(Component* target, std::function<void()> action) {
    target->gameObject()->AddComponent<Button>()->onClick().AddListener(std::move(action));
}

} // namespace

GameObject* BuildTestAdOverlay(bool personalised, std::function<void()> onClick, std::function<void()> onClose) {
    GameObject* root = ui::Canvas("MediationTestAd", kTestAdSortingOrder);
    Object::DontDestroyOnLoad(root);

    OnTap(ui::Image(root, "Body", Color(0.08f, 0.08f, 0.12f, 1.0f)), std::move(onClick));
    ui::Text(root, "Title", "Test Ad", 96, Vector2(900.0f, 200.0f));
    // The title's 200 units reach 100 below the centre; this 80-unit line centred at -160 starts
    // at -120, leaving a gap of 20.
    if (!personalised) ui::Place(ui::RectOf(ui::Text(root, "Kind", "Non-personalised", 40)), Vector2(0.0f, -160.0f), Vector2(900.0f, 80.0f));

    Image* close = ui::Image(root, "CloseButton", Color(0.9f, 0.9f, 0.9f, 1.0f));
    // Anchors and pivot share the top-right corner, so the button keeps 40 units from both edges
    // at any canvas size.
    ui::Anchor(close->rectTransform(), Vector2(1.0f, 1.0f), Vector2(1.0f, 1.0f), Vector2(1.0f, 1.0f), Vector2(-40.0f, -40.0f),
               Vector2(120.0f, 120.0f));
    ui::Text(close, "Label", "X", 64, Vector2(0.0f, 0.0f), Color(0.1f, 0.1f, 0.1f, 1.0f));
    OnTap(close, std::move(onClose));
    return root;
}

} // namespace engine::outside
