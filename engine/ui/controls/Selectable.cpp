/*
 * Turns pointer, selection and interactability changes into one visual state, and finds the
 * control a directional move goes to. The event handlers set the pointer and selection flags,
 * currentSelectionState ranks them into a single state, and DoStateTransition shows it as a tint,
 * a sprite or a trigger name. Controls sit in one static list between OnEnable and OnDisable, and
 * FindSelectable scores that list to pick a neighbour. Setters store the new value first and
 * refresh the look only while the control is active; OnEnable catches up on what changed in
 * between.
 */
#include "engine/ui/controls/Selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/EnumRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/AxisEventData.h"
#include "engine/ui/events/PointerEventData.h"

// The name pairs are written by hand, so a value added to the enum needs its own entry here too.
ENGINE_ENUM(engine::Selectable::Transition, "Transition", "engine",
            {{"None", engine::Selectable::Transition::None},
             {"ColorTint", engine::Selectable::Transition::ColorTint},
             {"SpriteSwap", engine::Selectable::Transition::SpriteSwap},
             {"Animation", engine::Selectable::Transition::Animation}});
ENGINE_ENUM(engine::Selectable::SelectionState, "SelectionState", "engine",
            {{"Normal", engine::Selectable::SelectionState::Normal},
             {"Highlighted", engine::Selectable::SelectionState::Highlighted},
             {"Pressed", engine::Selectable::SelectionState::Pressed},
             {"Selected", engine::Selectable::SelectionState::Selected},
             {"Disabled", engine::Selectable::SelectionState::Disabled}});
ENGINE_ENUM(engine::Navigation::Mode, "Mode", "engine",
            {{"None", engine::Navigation::Mode::None},
             {"Horizontal", engine::Navigation::Mode::Horizontal},
             {"Vertical", engine::Navigation::Mode::Vertical},
             {"Automatic", engine::Navigation::Mode::Automatic},
             {"Explicit", engine::Navigation::Mode::Explicit}});

namespace engine {

namespace {

// A function-local static is built on first use, so the list exists whenever another static
// initialiser reaches for it.
std::vector<Ref<Selectable>>& Enabled() {
    static std::vector<Ref<Selectable>> selectables;
    return selectables;
}

// The list outlives any single run, so a runtime reset has to empty it or old entries would carry
// over.
const RuntimeResetRegistrar kReset{[] { Enabled().clear(); }};

// Modes work as bits: Automatic (3) is Horizontal (1) | Vertical (2), so it passes for either
// axis, while Horizontal & Vertical is 0 and fails.
bool HasAxis(Navigation::Mode mode, Navigation::Mode axis) {
    return (static_cast<int>(mode) & static_cast<int>(axis)) != 0 && mode != Navigation::Mode::Explicit;
}

// The point of the rect's edge in the direction (rect-local), for navigation distances.
Vector3 PointOnRectEdge(const RectTransform* rect, Vector2 direction) {
    if (!rect) return Vector3::zero;
    // Scaling the larger component to 1 pushes the point out to the border. With direction (0.6,
    // 0.3) and a 100 x 40 rect centred on 0, the direction becomes (1, 0.5) and the point (50,
    // 10). A zero direction is left alone and gives the centre.
    const float largest = std::max(std::fabs(direction.x), std::fabs(direction.y));
    if (largest > 0.0f) direction = direction / largest;
    const Rect r = rect->rect();
    const Vector2 point = r.center() + Vector2::Scale(r.size(), direction * 0.5f);
    return Vector3(point.x, point.y, 0.0f);
}

} // namespace

// Builds a fresh list of raw pointers on each call, leaving out references whose object is gone.
// Callers can therefore enable or disable controls while looping over it, but should not keep the
// pointers.
std::vector<Selectable*> Selectable::allSelectables() {
    std::vector<Selectable*> list;
    for (const auto& ref : Enabled())
        if (Selectable* selectable = ref.Get()) list.push_back(selectable);
    return list;
}

void Selectable::Awake() {
    UIBehaviour::Awake();
    // A graphic that was assigned beforehand wins; the one on the same object is only a fallback.
    if (!_targetGraphic) _targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    UIBehaviour::OnEnable();
    const Ref<Selectable> self(this);
    auto& list = Enabled();
    // The search keeps each control in the list once, even if enabling runs again without a
    // disable between.
    if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);

    EventSystem* system = EventSystem::current();
    // The object may have become selected while this control was disabled and its flag cleared, so
    // the flag is read back from the event system.
    _hasSelection = system && system->currentSelectedGameObject() == gameObject();
    _isPointerDown = false;
    // Instant, so the control appears in its proper state and does not fade into it.
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
    const Ref<Selectable> self(this);
    // Dead references are swept out in the same pass, which keeps the list from growing with them.
    std::erase_if(Enabled(), [&](const Ref<Selectable>& ref) { return ref == self || !ref; });
    InstantClearState();
    UIBehaviour::OnDisable();
}

void Selectable::SetTransition(Transition value) {
    if (_transition == value) return;
    // The old transition's look is undone before the new one shows.
    switch (_transition) {
        case Transition::None:
        case Transition::Animation:
            break;
        case Transition::ColorTint:
            StartColorTween(Color::white, true);
            break;
        case Transition::SpriteSwap:
            DoSpriteSwap(nullptr);
            break;
    }
    // Assigned only after the switch above, which needs the old value to know which look to undo.
    _transition = value;
    if (IsActive()) DoStateTransition(currentSelectionState(), true);
}

void Selectable::SetColors(ColorBlock value) {
    _colors = value;
    // The new block is already stored, so this fade runs over its own fadeDuration.
    if (IsActive()) DoStateTransition(currentSelectionState(), false);
}

void Selectable::SetSpriteState(SpriteState value) {
    _spriteState = std::move(value);
    if (IsActive()) DoStateTransition(currentSelectionState(), true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = Ref<Graphic>(graphic);
    if (IsActive()) DoStateTransition(currentSelectionState(), true);
}

// Null both when there is no target graphic and when the graphic is of another type.
Image* Selectable::image() const { return dynamic_cast<Image*>(_targetGraphic.Get()); }

void Selectable::SetInteractable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    // A control that cannot be used does not stay selected.
    EventSystem* system = EventSystem::current();
    // The switch is already off at this point, so a state evaluated while the selection is being
    // cleared comes out as Disabled.
    if (!value && system && system->currentSelectedGameObject() == gameObject()) system->SetSelectedGameObject(nullptr);
    if (IsActive()) DoStateTransition(currentSelectionState(), false);
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::EffectiveInteractable(transform()); }

// The order of the tests is the priority. A selected control that is pressed shows Pressed, and on
// release goes back to Selected even with the pointer still over it. The flags are kept while
// Disabled, so a control that becomes interactable again shows the state they describe.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_isPointerDown.get()) return SelectionState::Pressed;
    if (_hasSelection.get()) return SelectionState::Selected;
    if (_isPointerInside.get()) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// Unlike currentSelectionState, this also demands that the control is active.
bool Selectable::IsHighlighted() const {
    if (!IsActive() || !IsInteractable()) return false;
    return _isPointerInside.get() && !_isPointerDown.get() && !_hasSelection.get();
}

bool Selectable::IsPressed() const {
    if (!IsActive() || !IsInteractable()) return false;
    return _isPointerDown.get();
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    if (!IsActive()) return;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    // A control in an inactive hierarchy shows nothing new; OnEnable applies the current state
    // later.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;

    // The defaults are the Normal look. The sprite stays null for it, which removes the override
    // in DoSpriteSwap.
    Color tint = _colors.normalColor;
    std::shared_ptr<Sprite> sprite;
    const std::string* trigger = &_animationTriggers.normalTrigger;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = _colors.highlightedColor;
            sprite = _spriteState.highlightedSprite;
            trigger = &_animationTriggers.highlightedTrigger;
            break;
        case SelectionState::Pressed:
            tint = _colors.pressedColor;
            sprite = _spriteState.pressedSprite;
            trigger = &_animationTriggers.pressedTrigger;
            break;
        case SelectionState::Selected:
            tint = _colors.selectedColor;
            sprite = _spriteState.selectedSprite;
            trigger = &_animationTriggers.selectedTrigger;
            break;
        case SelectionState::Disabled:
            tint = _colors.disabledColor;
            sprite = _spriteState.disabledSprite;
            trigger = &_animationTriggers.disabledTrigger;
            break;
    }

    switch (_transition) {
        case Transition::None:
            break;
        case Transition::ColorTint: {
            // The multiplier scales alpha as well: at 0.5, an opaque tint of 0.8 grey becomes 0.4
            // grey with alpha 0.5.
            const float m = _colors.colorMultiplier;
            StartColorTween(Color(tint.r * m, tint.g * m, tint.b * m, tint.a * m), instant);
            break;
        }
        case Transition::SpriteSwap:
            DoSpriteSwap(sprite);
            break;
        case Transition::Animation:
            TriggerAnimation(*trigger);
            break;
    }
}

void Selectable::InstantClearState() {
    _isPointerInside = false;
    _isPointerDown = false;
    _hasSelection = false;
    // Calls the helpers directly because DoStateTransition returns early once the object is
    // inactive in the hierarchy, which would leave the old look in place. White is the neutral
    // tint, whatever normalColor holds.
    switch (_transition) {
        case Transition::None:
            break;
        case Transition::ColorTint:
            StartColorTween(Color::white, true);
            break;
        case Transition::SpriteSwap:
            DoSpriteSwap(nullptr);
            break;
        case Transition::Animation:
            TriggerAnimation(_animationTriggers.normalTrigger);
            break;
    }
}

void Selectable::StartColorTween(Color target, bool instant) {
    Graphic* graphic = _targetGraphic.Get();
    if (!graphic) return;
    graphic->CrossFadeColor(target, instant ? 0.0f : _colors.fadeDuration, true, true);
}

void Selectable::DoSpriteSwap(const std::shared_ptr<Sprite>& sprite) {
    if (Image* target = image()) target->SetOverrideSprite(sprite);
}

// Only records the name, which lastAnimationTrigger reports. An empty name is skipped, so the
// previous trigger stays recorded.
void Selectable::TriggerAnimation(const std::string& trigger) {
    if (_transition != Transition::Animation || trigger.empty()) return;
    _lastTrigger = trigger;
}

// Navigation.

Selectable* Selectable::FindSelectable(Vector3 direction) const {
    const Transform* t = transform();
    if (!t) return nullptr;
    direction = direction.normalized();
    // The direction arrives in world space but the rect's edge is found in local space, so the
    // rotation is undone first; TransformPoint then takes the edge point back to world space.
    const Vector3 localDirection = Quaternion::Inverse(t->rotation()) * direction;
    const Vector3 origin =
        t->TransformPoint(PointOnRectEdge(dynamic_cast<const RectTransform*>(t), Vector2(localDirection)));

    float bestScore = -std::numeric_limits<float>::infinity();
    Selectable* best = nullptr;
    for (Selectable* candidate : allSelectables()) {
        // Only mode None keeps a control from being reached; its other modes limit moves that
        // leave it, not moves that arrive.
        if (candidate == this || !candidate->IsInteractable() || candidate->_navigation.mode == Navigation::Mode::None)
            continue;
        const Transform* ct = candidate->transform();
        const auto* rect = dynamic_cast<const RectTransform*>(ct);
        const Vector2 centre = rect ? rect->rect().center() : Vector2();
        // Measured from this control's edge to the candidate's centre, so a large control does not
        // seem further from its neighbours than it is.
        const Vector3 toCandidate = ct->TransformPoint(Vector3(centre.x, centre.y, 0.0f)) - origin;
        const float along = Vector3::Dot(direction, toCandidate);
        // Drops whatever lies behind or exactly sideways. It also rules out a zero distance, which
        // the division below could not take.
        if (along <= 0.0f) continue;
        // Favour what lies straight ahead and near.
        const float score = along / toCandidate.sqrMagnitude();
        // The score equals the cosine of the angle divided by the distance. A candidate 100
        // straight ahead scores 100 / 10000 = 0.01; one 50 ahead and 50 aside scores 50 / 5000 =
        // 0.01 too. On such a tie the strict comparison keeps the control enabled earlier.
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

Selectable* Selectable::FindSelectableOnAxis(const Ref<Selectable>& explicitTarget, Navigation::Mode axis,
                                              Vector3 localDirection) const {
    // An explicit neighbour left unset gives null; there is no fallback to the search.
    if (_navigation.mode == Navigation::Mode::Explicit) return explicitTarget.Get();
    // The rotation makes directions follow the control: turned by 180 degrees in its plane, its
    // left searches towards world right.
    if (HasAxis(_navigation.mode, axis)) return FindSelectable(transform()->rotation() * localDirection);
    return nullptr;
}

Selectable* Selectable::FindSelectableOnLeft() const {
    return FindSelectableOnAxis(_navigation.selectOnLeft, Navigation::Mode::Horizontal, Vector3::left);
}

Selectable* Selectable::FindSelectableOnRight() const {
    return FindSelectableOnAxis(_navigation.selectOnRight, Navigation::Mode::Horizontal, Vector3::right);
}

Selectable* Selectable::FindSelectableOnUp() const {
    return FindSelectableOnAxis(_navigation.selectOnUp, Navigation::Mode::Vertical, Vector3::up);
}

Selectable* Selectable::FindSelectableOnDown() const {
    return FindSelectableOnAxis(_navigation.selectOnDown, Navigation::Mode::Vertical, Vector3::down);
}

void Selectable::Navigate(AxisEventData& eventData, Selectable* target) {
    // With no target, or an inactive one, the selection stays where it is. Explicit neighbours
    // need the check, since they do not come from the list of enabled controls.
    if (target && target->IsActive()) eventData.SetSelectedObject(target->gameObject());
}

void Selectable::OnMove(AxisEventData& eventData) {
    switch (eventData.moveDir) {
        case MoveDirection::Right:
            Navigate(eventData, FindSelectableOnRight());
            break;
        case MoveDirection::Up:
            Navigate(eventData, FindSelectableOnUp());
            break;
        case MoveDirection::Left:
            Navigate(eventData, FindSelectableOnLeft());
            break;
        case MoveDirection::Down:
            Navigate(eventData, FindSelectableOnDown());
            break;
        case MoveDirection::None:
            break;
    }
}

void Selectable::Select() {
    EventSystem* system = EventSystem::current();
    // A request made while the event system is in the middle of changing the selection is dropped,
    // not queued.
    if (!system || system->alreadySelecting()) return;
    system->SetSelectedGameObject(gameObject());
}

// Pointer and selection.

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Pressing a control selects it, so keyboard moves continue from there.
    EventSystem* system = EventSystem::current();
    if (IsInteractable() && _navigation.mode != Navigation::Mode::None && system)
        system->SetSelectedGameObject(gameObject(), &eventData);
    // Recorded even when the control is not interactable; currentSelectionState then still answers
    // Disabled, and Pressed follows if the control becomes interactable before the release.
    _isPointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Cleared whether or not the pointer is still inside; the remaining flags then decide between
    // Selected, Highlighted and Normal.
    _isPointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    _isPointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    // Leaving while the button is held does not end the press: the state remains Pressed until
    // OnPointerUp.
    _isPointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData& /*eventData*/) {
    _hasSelection = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData& /*eventData*/) {
    _hasSelection = false;
    EvaluateAndTransitionToSelectionState();
}

// A group above can switch interaction on or off without any flag here changing, so the state has
// to be derived again.
void Selectable::OnCanvasGroupChanged() {
    UIBehaviour::OnCanvasGroupChanged();
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnTransformParentChanged() {
    UIBehaviour::OnTransformParentChanged();
    // The canvas groups above may be others now.
    EvaluateAndTransitionToSelectionState();
}

// Values written without the setters skip their refresh, so the state is derived and shown again
// here.
void Selectable::OnDidApplyAnimationProperties() {
    UIBehaviour::OnDidApplyAnimationProperties();
    EvaluateAndTransitionToSelectionState();
}

} // namespace engine
