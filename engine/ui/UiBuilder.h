#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectOffset.h"

namespace engine {
class Component;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
class Transform;
class UIRichTextLabel;
class VerticalLayoutGroup;
class HorizontalLayoutGroup;
} // namespace engine

// Small helpers for building screens in code, so a builder reads like a
// picture of the screen:
//
//   GameObject* root = ui::Canvas("HomeUI", 10);
//   RectTransform* top = ui::Panel(root, "TopBar", {0, 1}, {1, 1});
//   ui::Anchor(top, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 160});
//   ui::Image(top, "Background", Color(0.1f, 0.1f, 0.2f));
//   ui::Label(top, "Title", "Home", 48);
//
// Every helper creates active rect-transform objects under the parent and
// returns what it made. Parents are taken as a transform, a game object or
// any component of the parent object.
namespace engine::ui {

// The parent transform of a helper call.
struct Parent {
    Transform* transform = nullptr;
    Parent(Transform* t) : transform(t) {}
    Parent(GameObject* go);
    Parent(Component* c);
};

// The rect transform of an object (converting a plain one).
RectTransform* RectOf(GameObject* go);
RectTransform* RectOf(Component* component);

// A root overlay canvas with a scaler fitting the reference resolution
// (match 0 = width, 1 = height) and a graphic raycaster when the event
// system's raycaster is part of the program.
GameObject* Canvas(std::string name, int sortingOrder = 0, Vector2 referenceResolution = Vector2(1080.0f, 1920.0f),
                   float matchWidthOrHeight = 0.0f);
// A nested canvas with its own sorting order (overrideSorting on).
GameObject* SubCanvas(Parent parent, std::string name, int sortingOrder);

// An empty rect between anchors, with edge offsets (defaults: stretched over the parent).
RectTransform* Panel(Parent parent, std::string name, Vector2 anchorMin = Vector2(0.0f, 0.0f),
                     Vector2 anchorMax = Vector2(1.0f, 1.0f), Vector2 offsetMin = Vector2(0.0f, 0.0f),
                     Vector2 offsetMax = Vector2(0.0f, 0.0f));
// An image of a size at the centre of the parent (a zero size stretches it over the parent).
engine::Image* Image(Parent parent, std::string name, Color color = Color::white, Vector2 size = Vector2(0.0f, 0.0f),
                     std::shared_ptr<Sprite> sprite = nullptr);
engine::RawImage* RawImage(Parent parent, std::string name, std::shared_ptr<Texture2D> texture,
                           Vector2 size = Vector2(0.0f, 0.0f));
// Legacy text, centred, of a size at the centre of the parent (zero: stretched).
engine::Text* Text(Parent parent, std::string name, std::string text, int fontSize = 36,
                   Vector2 size = Vector2(0.0f, 0.0f), Color color = Color::white);
// A rich-text label, centred, of a size at the centre of the parent (zero: stretched).
UIRichTextLabel* Label(Parent parent, std::string name, std::string text, float fontSize = 36.0f,
                       Vector2 size = Vector2(0.0f, 0.0f), Color color = Color::white);
// Layout containers stretched over the parent.
VerticalLayoutGroup* Column(Parent parent, std::string name, float spacing = 0.0f, RectOffset padding = RectOffset());
HorizontalLayoutGroup* Row(Parent parent, std::string name, float spacing = 0.0f, RectOffset padding = RectOffset());

// Stretches the rect over its parent, inset by `inset` on every side.
RectTransform* Stretch(RectTransform* rect, float inset = 0.0f);
// Sets anchors, pivot, anchored position and size delta in one call.
RectTransform* Anchor(RectTransform* rect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                      Vector2 size);
// Point anchors and pivot at the parent's centre, at a position with a size.
RectTransform* Place(RectTransform* rect, Vector2 position, Vector2 size);

} // namespace engine::ui
