/*
 * Getting or waking the rect transform takes one path through EnsureRectTransform, so either may
 * convert it.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* UIBehaviour::rectTransform() const { return EnsureRectTransform(gameObject()); }

void UIBehaviour::Awake() { EnsureRectTransform(gameObject()); }

} // namespace engine
