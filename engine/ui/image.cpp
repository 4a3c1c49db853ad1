/*
 * Builds the mesh of an image: the whole rectangle, a bar along one axis, or a sweep around a
 * pivot. PopulateMesh picks the shape from the type, fill method and fill amount, and for sweeps
 * gets a fan of points from Sweep, which uses EdgePoint for its two ends. Angles are in degrees,
 * counter-clockwise from +x. The hole is handed to the mesh builder before any shape and taken
 * away afterwards, and the raycast check consults the same hole.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/assets/sprite.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/ui_mesh_builder.h"

namespace engine {
namespace {

constexpr Rect kWholeTexture{0.0f, 0.0f, 1.0f, 1.0f};

// Where a ray from `center` at `degrees` leaves the rectangle.
glm::vec2 EdgePoint(const Rect& r, glm::vec2 center, float degrees) {
  glm::vec2 d{std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
  float t = std::numeric_limits<float>::max();
  // Only the sides the ray heads towards count, and the nearest one wins. The small bounds skip an
  // axis the ray hardly moves along, since the cosine of 90 degrees is not exactly zero in floats
  // and would give a meaningless quotient.
  if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - center.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (r.x - center.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - center.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (r.y - center.y) / d.y);
  return center + d * std::max(0.0f, t);
}

// The part of the rectangle swept from `start` degrees through `sweep` degrees (negative: clockwise)
// around `center`, as a fan: the centre followed by points along the edge.
std::vector<glm::vec2> Sweep(const Rect& r, glm::vec2 center, float start, float sweep) {
  std::vector<std::pair<float, glm::vec2>> along;
  const glm::vec2 corners[4] = {r.Min(), {r.x, r.y + r.height}, r.Max(), {r.x + r.width, r.y}};
  float span = std::abs(sweep);
  for (glm::vec2 c : corners) {
    glm::vec2 d = c - center;
    // A quarter sweep turns around a corner, and that corner has no direction from itself.
    if (glm::dot(d, d) < 1e-8f) continue;
    float angle = glm::degrees(std::atan2(d.y, d.x));
    // How far into the sweep the corner comes, from 0 to 360 in the direction of turning. In a
    // square with start 270 and sweep -180, the bottom-left corner at -135 gives 405, so 45, and
    // is kept; the top-right at 45 gives 225 and is dropped.
    float t = std::fmod((angle - start) * (sweep < 0.0f ? -1.0f : 1.0f), 360.0f);
    if (t < 0.0f) t += 360.0f;
    // Corners at either end are left out because EdgePoint supplies those points; a duplicate
    // would make an empty triangle.
    if (t > 1e-4f && t < span - 1e-4f) along.emplace_back(t, c);
  }
  std::sort(along.begin(), along.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<glm::vec2> fan{center, EdgePoint(r, center, start)};
  for (const auto& [t, c] : along) fan.push_back(c);
  fan.push_back(EdgePoint(r, center, start + sweep));
  return fan;
}

}  // namespace

void Image::SetFillAmount(float amount) {
  // NaN is caught first because clamp's comparisons are all false for it and would let it through.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  RectTransform* rect = GetRectTransform();
  if (!rect || !sprite_) return;
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, float(sprite_->Width()));
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, float(sprite_->Height()));
}

float Image::PreferredWidth() const {
  return sprite_ ? float(sprite_->Width()) : 0.0f;
}
float Image::PreferredHeight() const {
  return sprite_ ? float(sprite_->Height()) : 0.0f;
}

bool Image::IsRaycastLocationValid(glm::vec2 screenPoint) const {
  return !hole_ || !hole_->Contains(screenPoint);
}

void Image::PopulateMesh(UiMeshBuilder& mesh) {
  RectTransform* rect = GetRectTransform();
  if (!rect) return;
  Rect r = rect->GetRect();
  if (r.width <= 0.0f || r.height <= 0.0f || (!sprite_ && !flatWithoutSprite_)) return;
  // From here on, each way out must reset the hole, or it would also cut what is added to this
  // builder next.
  mesh.SetHole(hole_);
  const TextureSource* texture = sprite_;
  glm::vec4 color = Color();
  // A full fill takes the plain rectangle too, so the code below deals only with amounts under 1.
  if (type_ == ImageType::Simple || fillAmount_ >= 1.0f) {
    mesh.AddRect(texture, r, kWholeTexture, color);
    mesh.SetHole(std::nullopt);
    return;
  }
  float f = fillAmount_;
  if (f > 0.0f) {
    // The enum needs its namespace because the member function FillMethod hides it inside the
    // class.
    if (fillMethod_ == engine::FillMethod::Horizontal || fillMethod_ == engine::FillMethod::Vertical) {
      int axis = fillMethod_ == engine::FillMethod::Horizontal ? 0 : 1;
      Rect part = r;
      float full = axis == 0 ? r.width : r.height;
      float shown = full * f;
      if (axis == 0) {
        part.width = shown;
        // A quarter of a 200 wide image is 50 wide; from the right it starts at r.x + 150. Any
        // origin other than 1 counts as 0.
        if (fillOrigin_ == 1) part.x = r.x + full - shown;
      } else {
        part.height = shown;
        if (fillOrigin_ == 1) part.y = r.y + full - shown;
      }
      glm::vec2 polygon[4] = {
          part.Min(), {part.x, part.y + part.height}, part.Max(), {part.x + part.width, part.y}};
      mesh.AddPolygon(texture, polygon, r, color);
    } else {
      glm::vec2 center = r.Center();
      float low = 0.0f, range = 360.0f;
      // Wraps any integer into 0 to 3, negatives included: -1 becomes 3.
      int origin = ((fillOrigin_ % 4) + 4) % 4;
      if (fillMethod_ == engine::FillMethod::Radial90) {
        const glm::vec2 pivots[4] = {r.Min(), {r.x, r.y + r.height}, r.Max(), {r.x + r.width, r.y}};
        // The angle at which the quarter turn inside the rectangle begins, seen from each corner:
        // 0 to 90 from the bottom left, 270 to 360 from the top left.
        const float lows[4] = {0.0f, 270.0f, 180.0f, 90.0f};
        center = pivots[origin];
        low = lows[origin];
        range = 90.0f;
      } else if (fillMethod_ == engine::FillMethod::Radial180) {
        const glm::vec2 pivots[4] = {
            {center.x, r.y}, {r.x, center.y}, {center.x, r.y + r.height}, {r.x + r.width, center.y}};
        const float lows[4] = {0.0f, 270.0f, 180.0f, 90.0f};
        center = pivots[origin];
        low = lows[origin];
        range = 180.0f;
      } else {
        const float starts[4] = {270.0f, 0.0f, 90.0f, 180.0f};
        low = starts[origin];
      }
      // A clockwise sweep begins at the far end of the range and turns back. For Radial90 at the
      // bottom left with half filled, it starts at 90 and sweeps -45, growing from the left edge.
      // A full circle has one starting angle for both directions.
      float start = range < 360.0f && fillClockwise_ ? low + range : low;
      float sweep = (fillClockwise_ ? -range : range) * f;
      std::vector<glm::vec2> fan = Sweep(r, center, start, sweep);
      // Drawn as separate triangles around the centre, because the outline as a whole is concave
      // there once the sweep passes 180 degrees.
      for (size_t i = 1; i + 1 < fan.size(); ++i) {
        glm::vec2 triangle[3] = {fan[0], fan[i], fan[i + 1]};
        mesh.AddPolygon(texture, triangle, r, color);
      }
    }
  }
  mesh.SetHole(std::nullopt);
}

}  // namespace engine
