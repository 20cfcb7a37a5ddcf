/*
 * Converts positions between world, screen and canvas space, and tests whether the mouse is over
 * the UI. FlexPosition and ConvertToUICameraSpace first ask for the UI module's root canvas: in
 * camera mode they project through the given cameras, otherwise they place the target's x and y on
 * its own rectangle. The remaining conversions work only from the transforms and cameras passed
 * in. No state is kept between calls, and missing arguments give zero or null instead of an error.
 */
#include "framework/presentation/CanvasUtils.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/RaycastResult.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/TransformExtensions.h"
#include "framework/kernel/VectorExtensions.h"
#include "framework/presentation/PresentationTexts.h"
#include "framework/presentation/UIManager.h"

namespace Kivo {

namespace {

// The root canvas of the UI module, without its error line when the module is missing.
engine::Canvas* RootCanvas() {
    UIManager* ui = Main::UI();
    return ui ? ui->GetCanvas() : nullptr;
}

// A null canvas counts as overlay, so callers need no separate test for a missing UI module.
bool IsOverlay(const engine::Canvas* canvas) {
    return !canvas || canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay;
}

bool RaycastAtMouse() {
    engine::EventSystem* current = engine::EventSystem::current();
    if (!current) return false;
    engine::PointerEventData pointer(current);
    const engine::Vector3 mouse = engine::Input::mousePosition();
    // The pointer data is built fresh here, so the mouse position has to be filled in by hand
    // before the raycast. Only x and y matter on the screen.
    pointer.position = engine::Vector2(mouse.x, mouse.y);
    std::vector<engine::RaycastResult> results;
    current->RaycastAll(pointer, results);
    return !results.empty();
}

// The world point of (x, y) in the target's rectangle; zero when the target
// has no rectangle or the point cannot be placed on it.
engine::Vector3 WorldPointInRectangle(engine::Transform* target, const engine::Camera* camera) {
    engine::RectTransform* rect = TransformExtensions::GetRectTransform(target);
    if (!rect) return engine::Vector3(0.0f, 0.0f, 0.0f);
    // The target's world x and y are taken as screen pixels, which fits an overlay canvas, where
    // the two coincide.
    const engine::Vector3 position = target->position();
    const std::optional<engine::Vector3> world = engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
        rect, engine::Vector2(position.x, position.y), camera);
    return world.value_or(engine::Vector3(0.0f, 0.0f, 0.0f));
}

// (width x pivot x + x-min, height x pivot y + y-min) of a rect transform's rectangle.
engine::Vector2 PivotOffset(const engine::RectTransform* rect) {
    // The point at the pivot's fraction of the rectangle, in the rectangle's own coordinates:
    // width 100, pivot x 0.5 and x-min -50 give 0, while x-min 0 gives 50.
    const engine::Rect r = rect->rect();
    const engine::Vector2 pivot = rect->pivot();
    return engine::Vector2(r.width * pivot.x + r.xMin(), r.height * pivot.y + r.yMin());
}

} // namespace

bool CanvasUtils::IsPointerOverUI() {
    engine::EventSystem* current = engine::EventSystem::current();
    // The event system's own answer comes first; the raycast runs only when it says no or when
    // there is no event system.
    if (current && current->IsPointerOverGameObject()) return true;
    return RaycastAtMouse();
}

bool CanvasUtils::IsPointerOverUIObject() { return RaycastAtMouse(); }

engine::Vector3 CanvasUtils::FlexPosition(engine::Transform* pointTarget, engine::Camera* camUI) {
    if (!pointTarget) return engine::Vector3(0.0f, 0.0f, 0.0f);
    engine::Canvas* canvas = RootCanvas();
    // Without camUI the rectangle path below is used even in camera mode.
    if (!IsOverlay(canvas) && camUI) {
        const engine::Vector3 screen = camUI->WorldToScreenPoint(pointTarget->position());
        // The third value is the depth in front of the camera. For a camera at z -10 looking
        // straight along +z, depth 10 puts the point on the plane z = 0.
        return camUI->ScreenToWorldPoint(
            engine::Vector3(screen.x, screen.y, std::fabs(camUI->transform()->position().z)));
    }
    return WorldPointInRectangle(pointTarget, canvas ? canvas->worldCamera() : nullptr);
}

engine::Vector3 CanvasUtils::ConvertToUICameraSpace(engine::Transform* pointTarget, engine::Camera* mainCamera,
                                                    engine::Camera* uiCamera) {
    if (!pointTarget) return engine::Vector3(0.0f, 0.0f, 0.0f);
    if (!IsOverlay(RootCanvas()) && mainCamera && uiCamera) {
        const engine::Vector3 screen = mainCamera->WorldToScreenPoint(pointTarget->position());
        // A point behind the camera still projects to some x and y, but mirrored, so it is
        // rejected before those are used.
        if (screen.z < 0.0f) {
            engine::Console::LogWarning(PresentationTexts::kBehindMainCamera);
            return engine::Vector3(0.0f, 0.0f, 0.0f);
        }
        // screen.z still holds the distance from the main camera, so a perspective uiCamera
        // spreads x and y by that depth before z is flattened to 0.
        engine::Vector3 world = uiCamera->ScreenToWorldPoint(screen);
        world.z = 0.0f;
        return world;
    }
    return WorldPointInRectangle(pointTarget, uiCamera);
}

engine::Vector2 CanvasUtils::WorldToCanvasPosition(engine::RectTransform* canvas, engine::Camera* camera,
                                                   engine::Vector3 position) {
    if (!canvas || !camera) return engine::Vector2(0.0f, 0.0f);
    const engine::Vector3 viewport = camera->WorldToViewportPoint(position);
    const engine::Vector2 size = canvas->sizeDelta();
    const engine::Vector2 pivot = canvas->pivot();
    // Viewport coordinates run from 0 to 1 across the view. With size 800 x 600, pivot (0.5, 0.5)
    // and viewport (0.75, 0.5) this gives (600 - 400, 300 - 300) = (200, 0). sizeDelta equals the
    // canvas size only while its anchors do not stretch.
    return engine::Vector2(viewport.x * size.x - size.x * pivot.x, viewport.y * size.y - size.y * pivot.y);
}

engine::Vector3 CanvasUtils::WorldToCanvasPosition(engine::RectTransform* canvas, engine::Camera* camera,
                                                   engine::Transform* transform) {
    if (!canvas || !camera || !transform) return engine::Vector3(0.0f, 0.0f, 0.0f);
    const engine::Vector3 viewport = camera->WorldToViewportPoint(transform->position());
    const engine::Rect area = canvas->rect();
    // The source range is one viewport wide but starts at the centre: 0.5 maps to 0, and 0.75 on a
    // canvas 800 wide maps to 200. The canvas's local origin is its pivot, so this fits a pivot at
    // the centre.
    const float x = VectorExtensions::Remap(viewport.x, 0.5f, 1.5f, 0.0f, area.width);
    const float y = VectorExtensions::Remap(viewport.y, 0.5f, 1.5f, 0.0f, area.height);
    const engine::Vector3 world = canvas->TransformPoint(engine::Vector3(x, y, 0.0f));
    engine::Transform* space = transform->parent() ? transform->parent() : transform;
    return space->InverseTransformPoint(world);
}

engine::Vector2 CanvasUtils::SwitchToRectTransform(engine::RectTransform* from, engine::RectTransform* to) {
    if (!from || !to) return engine::Vector2(0.0f, 0.0f);
    // The null camera makes world x and y count as screen pixels, so both transforms must lie in a
    // space where that holds.
    const engine::Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(nullptr, from->position()) + PivotOffset(from);
    const engine::Vector2 local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(to, screen, nullptr)
                                      .value_or(engine::Vector2(0.0f, 0.0f));
    // When the point cannot be placed, local is zero and the result is the negated offset of the
    // target, not necessarily zero.
    return local - PivotOffset(to);
}

engine::Canvas* CanvasUtils::GetCanvas(engine::Transform* transform) {
    // Starts at the transform itself and stops at the nearest canvas, which may be nested inside
    // another. A null transform skips the loop.
    for (engine::Transform* t = transform; t; t = t->parent())
        if (engine::Canvas* canvas = t->gameObject()->GetComponent<engine::Canvas>()) return canvas;
    return nullptr;
}

engine::Camera* CanvasUtils::GetCanvasCamera(engine::Transform* canvasChild) {
    engine::Canvas* canvas = GetCanvas(canvasChild);
    // The mode tested is that of the nearest canvas, which can differ from the root canvas that
    // the conversions above ask.
    if (!canvas || IsOverlay(canvas)) return nullptr;
    return canvas->worldCamera();
}

} // namespace Kivo
