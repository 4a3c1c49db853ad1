#include "engine/ui/ui_raycaster.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/world/camera.h"
#include "engine/world/component_registry.h"

namespace engine {
namespace {

struct CanvasHits {
  int group;  // 0 overlay, 1 camera, 2 world
  int sortingOrder;
  float distance;
  size_t sequence;
  std::vector<RaycastResult> hits;  // top-most first
};

}  // namespace

void UiRaycaster::Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& results) {
  auto* registry = ComponentRegistry<Canvas>::Find();
  if (!registry) return;
  // By position rather than over a copy, so that nothing is allocated per frame.
  const std::vector<Canvas*>& canvases = registry->Items();
  std::vector<CanvasHits> all;
  for (size_t c = 0; c < canvases.size(); ++c) {
    Canvas* canvas = canvases[c];
    if (!canvas->Enabled() || !canvas->IsRootCanvas()) continue;
    Camera* camera = canvas->EventCamera();
    if (!canvas->DrawsAsOverlay() && !camera) continue;
    CanvasHits entry{canvas->DrawsAsOverlay()                                ? 0
                     : canvas->RenderMode() == RenderMode::ScreenSpaceCamera ? 1
                                                                             : 2,
                     canvas->SortingOrder(),
                     0.0f,
                     c,
                     {}};
    float nearest = std::numeric_limits<float>::infinity();
    // The visitor captures one pointer, small enough to be held without an allocation.
    struct Visiting {
      glm::vec2 screenPoint;
      Camera* camera;
      Canvas* canvas;
      CanvasHits& entry;
      float& nearest;
    } visiting{screenPoint, camera, canvas, entry, nearest};
    canvas->VisitGraphics([v = &visiting](Graphic& graphic, float, bool blocks) {
      const glm::vec2 screenPoint = v->screenPoint;
      Camera* camera = v->camera;
      Canvas* canvas = v->canvas;
      CanvasHits& entry = v->entry;
      float& nearest = v->nearest;
      if (!blocks || !graphic.RaycastTarget()) return;
      RectTransform* rect = graphic.GetRectTransform();
      if (!rect) return;
      glm::vec2 local;
      float distance = 0.0f;
      if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, camera, local,
                                                                    &distance))
        return;
      if (!rect->GetRect().Contains(local) || !graphic.IsRaycastLocationValid(screenPoint)) return;
      RaycastResult hit;
      hit.gameObject = &graphic.GetGameObject();
      hit.distance = distance;
      hit.screenPosition = screenPoint;
      hit.worldPosition = rect->TransformPoint(glm::vec3(local, 0.0f));
      hit.worldNormal = rect->Rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
      hit.isUi = true;
      hit.sortingOrder = canvas->SortingOrder();
      entry.hits.push_back(hit);
      nearest = std::min(nearest, distance);
    });
    if (entry.hits.empty()) continue;
    std::reverse(entry.hits.begin(), entry.hits.end());
    entry.distance = nearest;
    all.push_back(std::move(entry));
  }
  std::stable_sort(all.begin(), all.end(), [](const CanvasHits& a, const CanvasHits& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.group == 2 && a.distance != b.distance) return a.distance < b.distance;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.sequence > b.sequence;
  });
  for (CanvasHits& entry : all) results.insert(results.end(), entry.hits.begin(), entry.hits.end());
}

}  // namespace engine
