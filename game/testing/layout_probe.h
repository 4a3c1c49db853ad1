#pragma once

// Reads a screen as it is laid out at this moment, for the tests of its layout: the screen rectangle of
// a UI rectangle (on any kind of canvas) or of a world object's drawn parts, what overlaps what, what a
// click at a point reaches, what an opaque plate drawn above hides, and how a text lies in its box. All
// rectangles are screen pixels as the pointer and the camera count them (origin at the lower left), at
// whatever size the screen has; nothing here assumes the reference layout.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/rect.h"
#include "engine/core/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "engine/world/component_registry.h"
#include "engine/world/world_renderer.h"

namespace Tessmor::Glimmerfold::testing {

class LayoutProbe {
 public:
  // The whole screen.
  static engine::Rect Screen() {
    return {0.0f, 0.0f, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
  }

  // Where a UI rectangle lies on the screen, through the camera that draws its canvas.
  static engine::Rect Of(const engine::RectTransform& rect) {
    std::array<glm::vec3, 4> corners{};
    rect.GetWorldCorners(corners);
    const engine::Camera* camera = CameraFor(rect.GetGameObject());
    std::vector<glm::vec2> points;
    for (const glm::vec3& corner : corners) points.push_back(engine::RectTransformUtility::WorldToScreenPoint(camera, corner));
    return Bounds(points);
  }

  // The screen rectangle round every drawn part (sprite, mesh) under `root` that is active, as the main
  // camera shows it; none when nothing under it is drawn.
  static std::optional<engine::Rect> OfWorld(const engine::GameObject& root) {
    std::vector<glm::vec3> corners;
    for (const engine::WorldRenderer* part : root.GetComponentsInChildren<engine::WorldRenderer>(false))
      if (part->IsActiveAndEnabled()) part->CollectCorners(corners);
    return OnScreen(corners);
  }
  // The screen rectangle of one drawn part, as the main camera shows it; none without a camera.
  static std::optional<engine::Rect> OfWorld(const engine::WorldRenderer& part) {
    std::vector<glm::vec3> corners;
    part.CollectCorners(corners);
    return OnScreen(corners);
  }

  // Whether two rectangles share an area (touching edges do not count).
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
  // The area that two rectangles share, in square pixels.
  static float OverlapArea(const engine::Rect& a, const engine::Rect& b) {
    const glm::vec2 lo = glm::max(a.Min(), b.Min()), hi = glm::min(a.Max(), b.Max());
    const glm::vec2 size = glm::max(hi - lo, glm::vec2(0.0f));
    return size.x * size.y;
  }
  // Whether `inner` lies within `outer`, give or take `slack` pixels.
  static bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
  }
  static std::string Show(const engine::Rect& r) {
    return fmt::format("[x {0:.0f}..{1:.0f}, y {2:.0f}..{3:.0f}]", r.x, r.x + r.width, r.y, r.y + r.height);
  }

  // The object a click at the screen point reaches first (UI above the world), or nullptr.
  static engine::GameObject* HitAt(glm::vec2 point) {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) return nullptr;
    std::vector<engine::RaycastResult> hits = events->RaycastAll(point);
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
  }
  // Whether `object` is `root` or lies below it.
  static bool Within(const engine::GameObject* object, const engine::GameObject& root) {
    for (const engine::GameObject* at = object; at; at = at->Parent())
      if (at == &root) return true;
    return false;
  }
  // Points spread over a rectangle (its middle, and inside each corner), where a click may land.
  static std::vector<glm::vec2> ProbePoints(const engine::Rect& r) {
    const float inset = 2.0f;
    return {r.Center(), {r.x + inset, r.y + inset}, {r.x + r.width - inset, r.y + inset},
            {r.x + inset, r.y + r.height - inset}, {r.x + r.width - inset, r.y + r.height - inset}};
  }

  // Whether a plain plate (an image without a picture, at least `minAlpha` opaque with its canvas groups)
  // on a canvas drawn over the screen hides the whole of `target`. With `above`, only plates drawn after
  // every graphic of that object and its children count (what a button's own plate hides is the button
  // itself). Whatever the world draws lies below every such canvas.
  static bool HiddenByPlate(const engine::Rect& target, const engine::GameObject* above = nullptr,
                            float minAlpha = 0.98f) {
    struct Drawn {
      engine::Graphic* graphic;
      float alpha;
    };
    std::vector<Drawn> drawn;
    for (engine::Canvas* canvas : OverlaysInDrawOrder())
      canvas->VisitGraphics([&](engine::Graphic& graphic, float alpha, bool) { drawn.push_back({&graphic, alpha}); });
    size_t first = 0;
    if (above)
      for (size_t i = 0; i < drawn.size(); ++i)
        if (Within(&drawn[i].graphic->GetGameObject(), *above)) first = i + 1;
    for (size_t i = first; i < drawn.size(); ++i) {
      auto* image = dynamic_cast<engine::Image*>(drawn[i].graphic);
      if (!image || image->Sprite() || image->Type() != engine::ImageType::Simple) continue;
      if (image->Color().a * drawn[i].alpha < minAlpha) continue;
      if (Inside(target, Of(*image->GetGameObject().GetRectTransform()))) return true;
    }
    return false;
  }

  // How a text lies in its rectangle: its lines, the size they take and the box, in canvas units, and
  // the height of the font on the screen, in pixels.
  struct TextFit {
    int lines = 0;
    glm::vec2 laidOut{0.0f};
    glm::vec2 box{0.0f};
    float screenFontSize = 0.0f;

    bool OneLineInside() const { return lines == 1 && laidOut.x <= box.x + 0.5f && laidOut.y <= box.y + 0.5f; }
    std::string ToString() const {
      return fmt::format("{0} line(s) of {1:.1f} x {2:.1f} in a box of {3:.1f} x {4:.1f}, font {5:.1f} px", lines,
                         laidOut.x, laidOut.y, box.x, box.y, screenFontSize);
    }
  };
  static TextFit Fit(const engine::Text& text) {
    TextFit fit;
    const engine::TextLayout& layout = text.Layout();
    fit.lines = layout.LineCount();
    fit.laidOut = {layout.Width(), layout.Height()};
    const engine::RectTransform& rect = *text.GetGameObject().GetRectTransform();
    fit.box = rect.Size();
    const engine::Rect onScreen = Of(rect);
    fit.screenFontSize = fit.box.y > 0.0f ? text.FontSize() * onScreen.height / fit.box.y : 0.0f;
    return fit;
  }
  // Screen pixels per reference unit: the scale of the screen-space canvases, which follow the screen.
  static float UiScale() {
    for (engine::Canvas* canvas : OverlaysInDrawOrder()) return canvas->ScaleFactor();
    return 1.0f;
  }

 private:
  static engine::Rect Bounds(const std::vector<glm::vec2>& points) {
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (glm::vec2 p : points) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  // The screen rectangle round world points as the main camera shows them; none without a camera or
  // without points.
  static std::optional<engine::Rect> OnScreen(const std::vector<glm::vec3>& corners) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera || corners.empty()) return std::nullopt;
    std::vector<glm::vec2> points;
    for (const glm::vec3& corner : corners) points.push_back(glm::vec2(camera->WorldToScreenPoint(corner)));
    return Bounds(points);
  }
  // The camera that maps the object's canvas to the screen: nullptr for one drawn over the screen.
  static const engine::Camera* CameraFor(const engine::GameObject& object) {
    auto* canvas = object.GetComponentInParent<engine::Canvas>(true);
    engine::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    return root ? root->EventCamera() : nullptr;
  }
  // The enabled root canvases drawn over the screen, in the order they are drawn.
  static std::vector<engine::Canvas*> OverlaysInDrawOrder() {
    std::vector<engine::Canvas*> canvases;
    if (auto* registry = engine::ComponentRegistry<engine::Canvas>::Find())
      for (engine::Canvas* canvas : registry->Items())
        if (canvas->Enabled() && canvas->IsRootCanvas() && canvas->DrawsAsOverlay()) canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const engine::Canvas* a, const engine::Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return canvases;
  }
};

}  // namespace Tessmor::Glimmerfold::testing
