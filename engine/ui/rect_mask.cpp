/*
 * Gives its object a RectTransform on Awake, adding none if present.
 */
#include "engine/ui/rect_mask.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void RectMask::Awake() { EnsureRectTransform(gameObject()); }

}  // namespace engine
