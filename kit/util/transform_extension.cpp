/*
 * Climbs from a transform to its root and rebuilds the layout of the fitted rects on the way.
 */
#include "kit/util/transform_extension.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_rebuilder.h"

namespace Tessmor::Brackenkit {

void TransformExtension::RefreshHierarchySize(engine::Transform& t) {
  for (engine::Transform* current = &t; current; current = current->Parent()) {
    // Skips only this object: the loop still moves on to the parent, so a plain object between two
    // fitted boxes does not end the climb.
    if (!current->GetGameObject().GetComponent<engine::ContentSizeFitter>()) continue;
    if (engine::RectTransform* rect = current->GetRectTransform())
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  }
}

}  // namespace Tessmor::Brackenkit
