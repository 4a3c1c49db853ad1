/*
 * Turns a screen point into an ordered list of UI hits in two stages. First it visits the graphics
 * of the enabled root canvases, gathering the hits of each canvas in a borrowed entry; then it
 * sorts the places of those entries and copies their hits out canvas by canvas. Hits from two
 * canvases are therefore never interleaved, even when a graphic of the later canvas is nearer.
 */
#include "engine/ui/ui_raycaster.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/rect_transform.h"
#include "engine/core/scratch_lease.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/world/camera.h"
#include "engine/world/component_registry.h"

namespace engine {
namespace {

// The hits of one canvas with the keys that rank it against the others. The distance is that of
// its nearest hit.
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
  // Borrowed lists whose capacity stays for the next frame; the first `used` entries are this call's.
  ScratchLease<std::vector<CanvasHits>> lease;
  std::vector<CanvasHits>& all = *lease;
  size_t used = 0;
  for (size_t c = 0; c < canvases.size(); ++c) {
    Canvas* canvas = canvases[c];
    // Nested canvases get no entry of their own.
    if (!canvas->Enabled() || !canvas->IsRootCanvas()) continue;
    Camera* camera = canvas->EventCamera();
    if (!canvas->DrawsAsOverlay() && !camera) continue;
    // An entry is counted in `used` only once it has hits, so a canvas that was missed leaves its
    // entry to the next one. The reference is taken after growing, since growth can move the
    // entries.
    if (used == all.size()) all.emplace_back();
    CanvasHits& entry = all[used];
    entry.group = canvas->DrawsAsOverlay()                                ? 0
                  : canvas->RenderMode() == RenderMode::ScreenSpaceCamera ? 1
                                                                          : 2;
    entry.sortingOrder = canvas->SortingOrder();
    entry.distance = 0.0f;
    entry.sequence = c;
    entry.hits.clear();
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
      // The rect test uses the local point, while the graphic's own test gets the screen point and
      // runs last.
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
    // Hits were gathered in visiting order; reversing puts the graphic visited last on top.
    std::reverse(entry.hits.begin(), entry.hits.end());
    entry.distance = nearest;
    ++used;
  }
  // Distance outranks sorting order only between world canvases: one at distance 3 with order 0
  // precedes one at distance 5 with order 10, while two camera canvases with those values come the
  // other way round. The sequence differs between canvases, so full ties go to the later
  // registered one.
  auto before = [](const CanvasHits& a, const CanvasHits& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.group == 2 && a.distance != b.distance) return a.distance < b.distance;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.sequence > b.sequence;
  };
  // The canvases hit are few: an insertion sort of their places needs no buffer.
  ScratchLease<std::vector<size_t>> order;
  order->clear();
  for (size_t i = 0; i < used; ++i) {
    order->push_back(i);
    // Moves the new place forward while its canvas ranks before its neighbour. Swapping places
    // leaves the hit lists where they are.
    for (size_t j = order->size() - 1; j > 0 && before(all[(*order)[j]], all[(*order)[j - 1]]); --j)
      std::swap((*order)[j], (*order)[j - 1]);
  }
  // Appends, so hits already in the caller's list stay in front.
  for (size_t i : *order) results.insert(results.end(), all[i].hits.begin(), all[i].hits.end());
}

}  // namespace engine
