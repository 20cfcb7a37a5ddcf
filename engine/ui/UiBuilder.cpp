/*
 * Builds UI objects in code. A typical helper creates a child under the given parent, sets its
 * rect through Stretch or Place, adds one component, applies the arguments and returns the
 * component or the rect. Place goes through Anchor, and RectOf supplies the rect transform of a
 * new child. The helpers keep no state of their own, so the result depends on the arguments and on
 * which types the program has registered.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRichTextLabel.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {

namespace {

// Shared first step of the helpers that take a parent. The rect still has its creation defaults,
// so callers set anchors and offsets next.
RectTransform* Child(Parent parent, std::string name) {
    return RectOf(GameObject::CreateUI(std::move(name), parent.transform));
}

RectTransform* SizedOrStretched(RectTransform* rect, Vector2 size) {
    // Both sides must be exactly zero to stretch. A size of (200, 0) goes to Place and gives a
    // rect of zero height at the centre.
    if (size.x == 0.0f && size.y == 0.0f) return Stretch(rect);
    return Place(rect, Vector2(0.0f, 0.0f), size);
}

// Adds a component named in the registry when the program has it.
void AddByName(GameObject* go, const char* fullName) {
    // Looking the type up at run time keeps this code free of a compile-time dependency on it. An
    // unknown name, or a type without an addTo function, adds nothing and reports nothing.
    if (const TypeInfo* type = TypeRegistry::FindByFullName(fullName); type && type->addTo) type->addTo(*go);
}

} // namespace

// A null object gives a null parent transform instead of a dereference here.
Parent::Parent(GameObject* go) : transform(go ? go->transform() : nullptr) {}
Parent::Parent(Component* c) : transform(c ? c->transform() : nullptr) {}

RectTransform* RectOf(GameObject* go) { return EnsureRectTransform(go); }
// The null test is needed because the component is dereferenced to reach its object.
RectTransform* RectOf(Component* component) { return component ? EnsureRectTransform(component->gameObject()) : nullptr; }

GameObject* Canvas(std::string name, int sortingOrder, Vector2 referenceResolution, float matchWidthOrHeight) {
    GameObject* go = GameObject::CreateUI(std::move(name));
    // The engine:: prefix is required: inside this namespace, plain Canvas names the helper
    // function. The same holds for Image, RawImage and Text below.
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(referenceResolution);
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    // Takes effect through the MatchWidthOrHeight mode set above. The default of 0 follows the
    // width, so a 540 wide screen against a 1080 reference scales by one half whatever its height.
    scaler->SetMatchWidthOrHeight(matchWidthOrHeight);
    AddByName(go, "engine.GraphicRaycaster");
    return go;
}

GameObject* SubCanvas(Parent parent, std::string name, int sortingOrder) {
    RectTransform* rect = Stretch(Child(parent, std::move(name)));
    GameObject* go = rect->gameObject();
    auto* canvas = go->AddComponent<engine::Canvas>();
    // Without the override, a nested canvas sorts with its parent canvas and the order set next
    // would not apply.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    AddByName(go, "engine.GraphicRaycaster");
    return go;
}

RectTransform* Panel(Parent parent, std::string name, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
                     Vector2 offsetMax) {
    RectTransform* rect = Child(parent, std::move(name));
    // Offsets are distances from the anchors, so the anchors are set first. The pivot is left as
    // created.
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return rect;
}

engine::Image* Image(Parent parent, std::string name, Color color, Vector2 size, std::shared_ptr<Sprite> sprite) {
    RectTransform* rect = SizedOrStretched(Child(parent, std::move(name)), size);
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    // With no sprite the setter is skipped, and the image shows as a plain coloured rect.
    if (sprite) image->SetSprite(std::move(sprite));
    return image;
}

engine::RawImage* RawImage(Parent parent, std::string name, std::shared_ptr<Texture2D> texture, Vector2 size) {
    RectTransform* rect = SizedOrStretched(Child(parent, std::move(name)), size);
    auto* raw = rect->gameObject()->AddComponent<engine::RawImage>();
    raw->SetTexture(std::move(texture));
    return raw;
}

engine::Text* Text(Parent parent, std::string name, std::string text, int fontSize, Vector2 size, Color color) {
    RectTransform* rect = SizedOrStretched(Child(parent, std::move(name)), size);
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->SetText(text);
    return label;
}

UIRichTextLabel* Label(Parent parent, std::string name, std::string text, float fontSize, Vector2 size, Color color) {
    RectTransform* rect = SizedOrStretched(Child(parent, std::move(name)), size);
    auto* label = rect->gameObject()->AddComponent<UIRichTextLabel>();
    label->SetFontSize(fontSize);
    label->SetAlignment(TextAlignment::MiddleCenter);
    label->SetColor(color);
    label->SetText(text);
    return label;
}

VerticalLayoutGroup* Column(Parent parent, std::string name, float spacing, RectOffset padding) {
    RectTransform* rect = Stretch(Child(parent, std::move(name)));
    auto* group = rect->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Just spacing and padding are set; other group settings keep their defaults, and callers
    // change them on the returned group.
    group->SetSpacing(spacing);
    group->SetPadding(padding);
    return group;
}

HorizontalLayoutGroup* Row(Parent parent, std::string name, float spacing, RectOffset padding) {
    RectTransform* rect = Stretch(Child(parent, std::move(name)));
    auto* group = rect->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(spacing);
    group->SetPadding(padding);
    return group;
}

RectTransform* Stretch(RectTransform* rect, float inset) {
    if (!rect) return nullptr;
    rect->SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
    rect->SetPivot(Vector2(0.5f, 0.5f));
    // The max offset is negative because it points inwards from the top right corner. An inset of
    // 20 in a 400 by 300 parent leaves a rect of 360 by 260.
    rect->SetOffsetMin(Vector2(inset, inset));
    rect->SetOffsetMax(Vector2(-inset, -inset));
    return rect;
}

RectTransform* Anchor(RectTransform* rect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                      Vector2 size) {
    if (!rect) return nullptr;
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    // The size is added to the span between the anchors. With anchors (0, 1) to (1, 1), a size of
    // (0, 160) means the parent's full width and a height of 160.
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* Place(RectTransform* rect, Vector2 position, Vector2 size) {
    // With the anchors at one point, the size delta is the size itself. Position (0, 0) and size
    // (200, 100) cover -100 to 100 across and -50 to 50 up, about the parent's centre.
    return Anchor(rect, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), position, size);
}

} // namespace engine::ui
