/*
 * Gives layout groups their shared work: collecting the children that take part, keeping total
 * sizes per axis and placing child rects. CalculateLayoutInputHorizontal fills _rectChildren, so
 * it has to run before anything that walks that list. Enabled groups also sit in a shared list,
 * which CheckAllForChildChanges goes through to find groups whose children changed and mark them
 * for rebuild.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/base/RuntimeReset.h"
#include "engine/ui/LayoutComponents.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

std::vector<Ref<LayoutGroup>>& Groups() {
    static std::vector<Ref<LayoutGroup>> groups;
    return groups;
}

const RuntimeResetRegistrar kReset{[] { Groups().clear(); }};

} // namespace

// Copies the settings only. Collected children, totals and signature describe the other group's
// object and are left out.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : UIBehaviour(other), _padding(other._padding), _childAlignment(other._childAlignment) {}

void LayoutGroup::SetPadding(RectOffset padding) {
    if (_padding == padding) return;
    _padding = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    if (_childAlignment == alignment) return;
    _childAlignment = alignment;
    SetDirty();
}

// Rebuilds the list from nothing in child order, leaving out children that are not rects, are
// inactive or ignore layout. The pointers are raw, so the list is good only while those children
// live.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren.clear();
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        RectTransform* rect = AsRect(t->GetChild(i));
        if (!rect) continue;
        GameObject* go = rect->gameObject();
        if (!go || go->IsDestroyed() || !go->activeInHierarchy()) continue;
        if (LayoutComponents::Of(rect).ignoresLayout) continue;
        _rectChildren.push_back(rect);
    }
}

// Splits the spare space by alignment. With width 100, left padding 10, horizontal padding 20 and
// content 50, the surplus is 30; centred, the content starts at 10 + 15 = 25. Content too large
// gives a negative surplus, which moves a centred start back before the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float requiredSpace =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
    const Rect r = rectTransform()->rect();
    const float availableSpace = axis == 0 ? r.width : r.height;
    const float surplusSpace = availableSpace - requiredSpace;
    return static_cast<float>(axis == 0 ? _padding.left : _padding.top) + surplusSpace * GetAlignmentOnAxis(axis);
}

// Reads the alignment as a cell in a grid of three columns, row by row: value 5 gives 5 % 3 = 2,
// so 1.0 across, and 5 / 3 = 1, so 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(_childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMinSize[axis] = totalMin;
    _totalPreferredSize[axis] = totalPreferred;
    _totalFlexibleSize[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
    SetChildAlongAxisWithScale(rect, axis, pos, 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
    SetChildAlongAxisWithScale(rect, axis, pos, size, 1.0f);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float scaleFactor) {
    if (!rect) return;
    // Children are anchored to the group's top-left corner on the axis.
    Vector2 anchorMin = rect->anchorMin();
    Vector2 anchorMax = rect->anchorMax();
    anchorMin[axis] = axis == 0 ? 0.0f : 1.0f;
    anchorMax[axis] = anchorMin[axis];
    rect->SetAnchors(anchorMin, anchorMax);
    Vector2 position = rect->anchoredPosition();
    // With both anchors at one point on this axis, sizeDelta is the child's size itself.
    const float size = rect->sizeDelta()[axis];
    // pos is measured from the left or top edge to the child's near edge, and the pivot share is
    // added. With pos 10, size 40, pivot 0.5 and scale 1 this gives 30 across and -30 down, as y
    // grows upwards.
    position[axis] = axis == 0 ? pos + size * rect->pivot()[axis] * scaleFactor
                               : -pos - size * (1.0f - rect->pivot()[axis]) * scaleFactor;
    rect->SetAnchoredPosition(position);
}

// Sets the size as well, where the overload without one keeps the child's own. Only the given axis
// is written, so the two axes can be laid out in separate passes.
void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size,
                                             float scaleFactor) {
    if (!rect) return;
    Vector2 anchorMin = rect->anchorMin();
    Vector2 anchorMax = rect->anchorMax();
    anchorMin[axis] = axis == 0 ? 0.0f : 1.0f;
    anchorMax[axis] = anchorMin[axis];
    rect->SetAnchors(anchorMin, anchorMax);
    Vector2 sizeDelta = rect->sizeDelta();
    sizeDelta[axis] = size;
    rect->SetSizeDelta(sizeDelta);
    Vector2 position = rect->anchoredPosition();
    position[axis] = axis == 0 ? pos + size * rect->pivot()[axis] * scaleFactor
                               : -pos - size * (1.0f - rect->pivot()[axis]) * scaleFactor;
    rect->SetAnchoredPosition(position);
}

// Asks the direct parent only; a group further up does not count.
bool LayoutGroup::isRootLayoutGroup() const {
    Transform* parent = transform()->parent();
    return !parent || !LayoutComponents::Of(parent).hasGroup;
}

void LayoutGroup::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

uint64_t LayoutGroup::ChildSignature() const {
    // FNV-1a over each child's handle and active flag.
    uint64_t h = 1469598103934665603ull;
    // The order of the mixes matters, so swapping two children changes the signature too.
    auto mix = [&](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    // Polled every frame for every group: read the child objects alone, not
    // their transforms too.
    const auto& children = transform()->OwnedChildren();
    mix(static_cast<uint64_t>(children.size()));
    for (const auto& child : children) {
        const GameObject* go = child.get();
        mix((static_cast<uint64_t>(go->handle().index) << 32) | go->handle().generation);
        mix(go->activeSelf() ? 1u : 2u);
    }
    return h;
}

void LayoutGroup::CheckAllForChildChanges() {
    auto& groups = Groups();
    // Groups added during the walk wait for the next call, and the second test in the loop guards
    // against the list shrinking.
    const size_t count = groups.size();
    for (size_t i = 0; i < count && i < groups.size(); ++i) {
        LayoutGroup* group = groups[i].Get();
        if (!group || !group->IsActive()) continue;
        const uint64_t signature = group->ChildSignature();
        if (signature != group->_childSignature) {
            // Stored before marking, so one change is reported once.
            group->_childSignature = signature;
            group->SetDirty();
        }
    }
}

void LayoutGroup::OnEnable() {
    UIBehaviour::OnEnable();
    auto& groups = Groups();
    bool known = false;
    // Keeps a group from being listed twice.
    for (const Ref<LayoutGroup>& r : groups) known = known || r.Get() == this;
    if (!known) groups.emplace_back(this);
    // Taken now so the next poll does not report children that the SetDirty below already covers.
    _childSignature = ChildSignature();
    SetDirty();
}

void LayoutGroup::OnDisable() {
    // Drops empty references along with this group.
    std::erase_if(Groups(), [&](const Ref<LayoutGroup>& r) { return !r || r.Get() == this; });
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    UIBehaviour::OnDisable();
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    // Under another group, this rect is sized by the parent's layout, so marking here would ask
    // for a rebuild in answer to one.
    if (isRootLayoutGroup()) SetDirty();
}

void LayoutGroup::OnTransformChildrenChanged() { SetDirty(); }

void LayoutGroup::OnDidApplyAnimationProperties() { SetDirty(); }

} // namespace engine
