/*
 * Draws cameras and canvases by gathering their triangles in a DrawList and submitting it to a
 * Renderer. A camera takes three passes through the same list: world renderers and world canvases,
 * sorted; outlines; then its own screen-space canvases. DrawFrame runs this for each enabled
 * camera without a target texture and adds the overlay canvases on top, while RenderCamera draws a
 * single camera offscreen and copies the pixels into a texture. The list and the arrays come from
 * a leased scratch set, so they are cleared before each use.
 */
#include "engine/render/frame_drawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scratch_lease.h"
#include "engine/core/transform.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/world_draw_context.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_mesh_builder.h"
#include "engine/ui/ui_system.h"
#include "engine/world/camera.h"
#include "engine/world/component_registry.h"
#include "engine/world/outline.h"
#include "engine/world/world_renderer.h"

namespace engine {
namespace {

// Calls `f` with each enabled live T, by position in the registry (no copy of the list is made).
template <class T, class F>
void ForEachLive(F&& f) {
  auto* registry = ComponentRegistry<T>::Find();
  if (!registry) return;
  // The size is read again on each pass, so a list that shrinks while `f` runs is not read past
  // its end.
  for (size_t i = 0; i < registry->Items().size(); ++i) {
    T* item = registry->Items()[i];
    if (item->Enabled()) f(item);
  }
}

// A stable insertion sort: these lists hold a handful of cameras or canvases, and std::stable_sort
// allocates a buffer on every call.
template <class T, class Less>
void SortStable(std::vector<T*>& items, Less less) {
  // `less` must be strict: equal items then never pass each other and keep their registry order.
  for (size_t i = 1; i < items.size(); ++i) {
    T* item = items[i];
    size_t j = i;
    for (; j > 0 && less(item, items[j - 1]); --j) items[j] = items[j - 1];
    items[j] = item;
  }
}

// The enabled root canvases by sorting order, into `out`.
void RootCanvases(std::vector<Canvas*>& out) {
  out.clear();
  ForEachLive<Canvas>([&](Canvas* canvas) {
    if (canvas->IsRootCanvas()) out.push_back(canvas);
  });
  SortStable(out, [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
}

// The buffers of one drawing, kept across frames so that a steady frame allocates nothing for them.
struct DrawScratch {
  DrawList list;
  std::vector<Camera*> cameras;
  std::vector<Canvas*> canvases;
};

// Lent for one drawing (a nested drawing borrows its own set).
using DrawScratchLease = ScratchLease<DrawScratch>;

// Adds a canvas's graphics to the list's current item.
void BuildCanvas(Canvas& canvas, DrawList& list, const CameraProjection* camera, glm::vec2 targetScale,
                 float targetHeight) {
  // The visitor captures one pointer, small enough to be held without an allocation.
  struct Building {
    DrawList& list;
    const CameraProjection* camera;
    glm::vec2 targetScale;
    float targetHeight;
  } building{list, camera, targetScale, targetHeight};
  canvas.VisitGraphics([b = &building](Graphic& graphic, float alpha, bool) {
    if (alpha <= 0.0f) return;
    UiMeshBuilder::Mapping mapping{graphic.GetTransform().LocalToWorldMatrix(), b->camera, b->targetScale,
                                   b->targetHeight};
    UiMeshBuilder builder(b->list, mapping, alpha);
    graphic.PopulateMesh(builder);
  });
}

// The convex hull of points, counter-clockwise in y-down target space order as produced.
std::vector<glm::vec2> Hull(std::vector<glm::vec2> points) {
  // Monotone chain: with the points sorted by x, then y, one pass forwards builds one side of the
  // hull and one pass back builds the other.
  std::sort(points.begin(), points.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (points.size() < 3) return points;
  auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  // Each pass pushes a point at most once, so twice the count is always enough room.
  std::vector<glm::vec2> hull(points.size() * 2);
  size_t k = 0;
  // Points that do not make a strict turn are removed, which also drops repeats and points along
  // an edge. For (0,0), (0,2), (1,1), (2,0), (2,2) this pass leaves (0,0), (2,0), (2,2), and the
  // way back adds (0,2).
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // `t` keeps the way back from removing points of the finished first side.
  for (size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f) --k;
    hull[k++] = points[i - 1];
  }
  // The way back ends on the starting point, which is dropped here. Points all on one line leave
  // only two, and AddRing draws nothing for them.
  hull.resize(k - 1);
  return hull;
}

// A ring `width` pixels wide around a convex polygon, with rounded corners.
void AddRing(DrawList& list, const std::vector<glm::vec2>& hull, float width, glm::u8vec4 color) {
  size_t n = hull.size();
  if (n < 3) return;
  // The hull winds one way; find its outward side from the signed area.
  float area = 0.0f;
  // Sums to twice the signed area. The square (0,0), (2,0), (2,2), (0,2) gives 8, so `side` is 1
  // and the normal of its first edge is (0,-1), away from the square.
  for (size_t i = 0; i < n; ++i) area += hull[i].x * hull[(i + 1) % n].y - hull[(i + 1) % n].x * hull[i].y;
  float side = area > 0.0f ? 1.0f : -1.0f;
  auto outward = [&](size_t i) {
    // Normalizing needs an edge with a length, so neighbouring hull points must differ.
    glm::vec2 edge = glm::normalize(hull[(i + 1) % n] - hull[i]);
    return glm::vec2(edge.y, -edge.x) * side;
  };
  for (size_t i = 0; i < n; ++i) {
    glm::vec2 a = hull[i], b = hull[(i + 1) % n], o = outward(i) * width;
    Vertex quad[4] = {{a, color, {}}, {b, color, {}}, {b + o, color, {}}, {a + o, color, {}}};
    list.AddQuad(nullptr, quad);
    // The round join at b, between this edge's normal and the next one's.
    glm::vec2 from = outward(i), to = outward((i + 1) % n);
    float a0 = std::atan2(from.y, from.x), a1 = std::atan2(to.y, to.x);
    // Wrapped below to at most half a turn, so the join takes the short way: from 170 to -170
    // degrees the difference of -340 becomes 20.
    float sweep = a1 - a0;
    while (sweep > 3.14159265f) sweep -= 6.2831853f;
    while (sweep < -3.14159265f) sweep += 6.2831853f;
    // Wedges of at most 0.4 radians keep the corner round; a right angle (1.571) takes 4.
    int steps = std::max(1, int(std::ceil(std::abs(sweep) / 0.4f)));
    for (int s = 0; s < steps; ++s) {
      float t0 = a0 + sweep * float(s) / float(steps), t1 = a0 + sweep * float(s + 1) / float(steps);
      Vertex fan[3] = {{b, color, {}},
                       {b + glm::vec2(std::cos(t0), std::sin(t0)) * width, color, {}},
                       {b + glm::vec2(std::cos(t1), std::sin(t1)) * width, color, {}}};
      list.AddPolygon(nullptr, fan);
    }
  }
}

void DrawOutlines(DrawList& list, const WorldDrawContext& context) {
  std::vector<glm::vec3> corners;
  ForEachLive<Outline>([&](Outline* outline) {
    const OutlineProfile& profile = outline->CurrentProfile();
    if (!profile.Visible()) return;
    corners.clear();
    for (WorldRenderer* renderer : outline->GetGameObject().GetComponentsInChildren<WorldRenderer>())
      if (renderer->Enabled()) renderer->CollectCorners(corners);
    std::vector<glm::vec2> points;
    bool visible = true;
    // One corner that cannot be projected drops the whole outline, because a hull of the remaining
    // points would not follow the silhouette.
    for (const glm::vec3& corner : corners) {
      glm::vec2 target;
      float depth;
      if (!context.Project(corner, target, depth)) {
        visible = false;
        break;
      }
      points.push_back(target);
    }
    if (!visible || points.size() < 3) return;
    // Adding 0.5 makes the later cut to whole bytes round to nearest: 0.5 becomes 128, and 1 stays
    // at 255.
    glm::vec4 c = glm::clamp(profile.color, 0.0f, 1.0f) * 255.0f + 0.5f;
    list.BeginItem();
    // The ring has one width all round, so the larger scale is used when the axes differ.
    float scale = std::max(context.targetScale.x, context.targetScale.y);
    AddRing(list, Hull(points), profile.width * scale, glm::u8vec4(c));
  });
}

// The world and the screen-space canvases of one camera, into a target of `targetSize` pixels.
void DrawCameraInto(Renderer& renderer, Camera& camera, glm::vec2 targetSize, DrawScratch& scratch) {
  DrawList& list = scratch.list;
  CameraProjection projection = camera.Projection();
  // From the camera's pixels to the target's: a camera 200 pixels wide drawn into 400 gives 2.
  glm::vec2 scale = targetSize / projection.pixelSize;
  // With other clear flags the picture already in the target stays, so a later camera can draw
  // over an earlier one.
  if (camera.ClearFlags() == CameraClearFlags::SolidColor) renderer.Clear(camera.BackgroundColor());
  WorldDrawContext context{
      list, projection, scale, targetSize.y, camera.ViewPosition(), camera.GetTransform().Forward()};

  list.Clear();
  ForEachLive<WorldRenderer>([&](WorldRenderer* renderer3d) { renderer3d->Draw(context); });
  std::vector<Canvas*>& canvases = scratch.canvases;
  RootCanvases(canvases);
  for (Canvas* canvas : canvases) {
    if (canvas->RenderMode() != RenderMode::WorldSpace) continue;
    // A world canvas without a camera of its own shows in each camera, one with a camera only
    // there.
    if (canvas->WorldCamera() && canvas->WorldCamera() != &camera) continue;
    glm::vec3 at = projection.WorldToScreen(canvas->GetTransform().Position());
    // Only the canvas's own position is tested; when it lies before the near plane the whole
    // canvas is left out.
    if (at.z < projection.nearClip) continue;
    // The distance doubles as the sort depth, which places the canvas among the world items of the
    // same order.
    list.BeginItem(canvas->SortingOrder(), at.z);
    BuildCanvas(*canvas, list, &projection, scale, targetSize.y);
  }
  // Only this pass is sorted. Outlines and screen-space canvases keep the order in which they were
  // added.
  list.Sort();
  list.Submit(renderer);

  list.Clear();
  DrawOutlines(list, context);
  list.Submit(renderer);

  list.Clear();
  // Reuses the canvases gathered for the world pass, which are already in sorting order.
  for (Canvas* canvas : canvases) {
    if (canvas->RenderMode() != RenderMode::ScreenSpaceCamera || canvas->WorldCamera() != &camera) continue;
    list.BeginItem();
    BuildCanvas(*canvas, list, &projection, scale, targetSize.y);
  }
  list.Submit(renderer);
}

}  // namespace

void FrameDrawer::DrawFrame(Renderer& renderer) {
  renderer.CollectTextures();
  renderer.ResetDrawCalls();
  glm::vec2 targetSize = renderer.OutputSize();
  const DrawScratchLease scratch;
  DrawList& list = scratch->list;
  std::vector<Camera*>& cameras = scratch->cameras;
  cameras.clear();
  ForEachLive<Camera>([&](Camera* camera) {
    if (!camera->TargetTexture()) cameras.push_back(camera);
  });
  SortStable(cameras, [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
  // Without a camera nothing else would clear the target, and the overlay would draw over old
  // pixels.
  if (cameras.empty()) renderer.Clear({0.0f, 0.0f, 0.0f, 1.0f});
  // The loop runs over the scratch set's camera array, so DrawCameraInto may use the list and the
  // canvases but must leave the cameras alone.
  for (Camera* camera : cameras) DrawCameraInto(renderer, *camera, targetSize, *scratch);

  glm::vec2 scale = targetSize / glm::vec2(Screen::Size());
  list.Clear();
  // Gathered here again, since with no camera to draw the array would still hold an earlier
  // drawing's canvases.
  RootCanvases(scratch->canvases);
  for (Canvas* canvas : scratch->canvases) {
    if (!canvas->DrawsAsOverlay()) continue;
    list.BeginItem();
    // No projection is passed: overlay graphics are placed in screen pixels and need only the
    // scale to the target.
    BuildCanvas(*canvas, list, nullptr, scale, targetSize.y);
  }
  list.Submit(renderer);
  renderer.Flush();
}

void FrameDrawer::DrawCamera(Renderer& renderer, Camera& camera) {
  renderer.CollectTextures();
  renderer.ResetDrawCalls();
  const DrawScratchLease scratch;
  DrawCameraInto(renderer, camera, renderer.OutputSize(), *scratch);
  renderer.Flush();
}

void FrameDrawer::RenderCamera(Camera& camera, RenderTexture& target) {
  if (Application::TryCurrent()) UiSystem::Current().PrepareFrame();
  Renderer* renderer = RenderSystem::Current().Offscreen(target.Width(), target.Height());
  // Without an offscreen renderer the target keeps its pixels and the camera is not touched.
  if (!renderer) return;
  RenderTexture* previous = camera.TargetTexture();
  // Points the camera at the target for this drawing only, so that its pixel size can match the
  // renderer's, as DrawCamera expects. The previous target goes back afterwards.
  camera.SetTargetTexture(&target);
  DrawCamera(*renderer, camera);
  camera.SetTargetTexture(previous);
  target.SetPixels(renderer->ReadPixels());
}

}  // namespace engine
