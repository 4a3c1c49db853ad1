/*
 * Builds the scene in code and gives back references to the objects that checks read or change.
 * Build and the checks share the position and colour constants, and CanvasToScreen turns those
 * positions into pixels. All but the dimmer sits on one canvas or in the world; the dimmer has a
 * second canvas above, whose HoleOverTarget component moves the hole over the bar each frame.
 * Everything is inline, so several source files can include it.
 */
#pragma once

#include <algorithm>
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/sprite_renderer.h"

// A small scene that shows every kind of drawing the engine does: a world sprite and a lit box through
// a perspective camera, and on an overlay canvas a panel, a half-filled bar, a quarter-filled disc, a
// rich-text label, a half-transparent group, and a dimming layer with a hole over the bar. The desktop
// build shows it until the game's own scenes take over; the render tests check its pixels.
namespace render_test_scene {

// Keeps a dimming image's hole over a target rectangle, as the game's mask does every frame.
class HoleOverTarget : public engine::Component {
 public:
  // Build sets both references after adding the component, and Place does nothing while either is
  // empty.
  engine::Ref<engine::Image> dimmer;
  engine::Ref<engine::RectTransform> target;
  // The total added to the width and the height, not the amount for each side: 20 widens the hole
  // by 10 at each edge.
  glm::vec2 padding{20.0f, 20.0f};

 protected:
  // Repeated each frame, since the target's corners move when the screen size or the layout
  // changes.
  void OnUpdate() override { Place(); }
  void OnActivated() override { Place(); }

 private:
  void Place() {
    if (!dimmer || !target) return;
    std::array<glm::vec3, 4> corners = target->WorldCorners();
    // Starting from the first corner and widening over all four gives the surrounding box whatever
    // order the corners come in. Depth is dropped.
    glm::vec2 min(corners[0]), max(corners[0]);
    for (const glm::vec3& c : corners) {
      min = glm::min(min, glm::vec2(c));
      max = glm::max(max, glm::vec2(c));
    }
    // At a scale of one, the 600 by 60 bar gets a hole of 620 by 80.
    min -= padding * 0.5f;
    max += padding * 0.5f;
    dimmer->SetHole(engine::Rect{min.x, min.y, max.x - min.x, max.y - min.y});
  }
};

// Where things are, in canvas units from the screen's centre (the canvas scales them to the screen).
inline constexpr glm::vec2 kBarCenter{0.0f, -300.0f};
// The bar, the disc and the group all lie within the panel, which spans -450 to 450 across and
// -800 to -100 up. The checks count on the panel showing behind the disc and the group.
inline constexpr glm::vec2 kBarSize{600.0f, 60.0f};
inline constexpr glm::vec2 kDiscCenter{-300.0f, -600.0f};
inline constexpr glm::vec2 kDiscSize{200.0f, 200.0f};
inline constexpr glm::vec2 kLabelCenter{0.0f, 450.0f};
inline constexpr glm::vec2 kLabelSize{1000.0f, 200.0f};
inline constexpr glm::vec2 kGroupCenter{300.0f, -600.0f};
inline constexpr glm::vec2 kGroupSize{200.0f, 200.0f};
// World units, unlike the canvas units above; the tests reach these points through the camera.
inline constexpr glm::vec3 kGemPosition{0.0f, 2.0f, 0.0f};
inline constexpr glm::vec3 kBoxPosition{2.3f, -0.6f, 0.0f};

inline constexpr glm::vec4 kBackground{0.10f, 0.12f, 0.20f, 1.0f};
inline constexpr glm::vec4 kBarBack{0.25f, 0.25f, 0.25f, 1.0f};
inline constexpr glm::vec4 kBarFill{0.95f, 0.15f, 0.15f, 1.0f};
inline constexpr glm::vec4 kDiscColor{0.2f, 0.9f, 0.3f, 1.0f};
// Has to stay black: the tests work out dimmed colours by scaling alone, here by 1 - 0.6 = 0.4.
inline constexpr glm::vec4 kDimmer{0.0f, 0.0f, 0.0f, 0.6f};

// The objects the checks look at.
struct Scene {
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Image> barFill;
  engine::Ref<engine::Image> disc;
  engine::Ref<engine::Text> label;
  engine::Ref<engine::Image> dimmer;
};

// The screen pixel of a point given in canvas units from the screen's centre.
inline glm::vec2 CanvasToScreen(const engine::Canvas& canvas, glm::vec2 fromCenter) {
  // On a 540 by 960 screen the scale is 0.5, so the bar's centre at (0, -300) lands at (270, 480 -
  // 150), which is (270, 330).
  return glm::vec2(engine::Screen::Size()) * 0.5f + fromCenter * canvas.ScaleFactor();
}

// The position counts from the centre of the parent, which matches CanvasToScreen only for direct
// children of a canvas that fills the screen.
inline engine::RectTransform* Place(engine::GameObject* object, glm::vec2 center, glm::vec2 size) {
  engine::RectTransform* rect = object->GetRectTransform();
  rect->SetAnchoredPosition(center);
  rect->SetSizeDelta(size);
  return rect;
}

// Without a sprite the image is a plain rectangle of its colour, which is what the bar checks
// expect.
inline engine::Image* AddImage(const char* name, engine::GameObject* parent, glm::vec2 center, glm::vec2 size,
                               glm::vec4 color, const engine::Sprite* sprite = nullptr) {
  engine::GameObject* object = engine::GameObject::CreateUi(name, parent);
  Place(object, center, size);
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetSprite(sprite);
  return image;
}

// The order of creation matters: later children of the canvas are drawn over earlier ones, so the
// panel comes first and the fill comes after the bar's back.
inline Scene Build() {
  using namespace engine;
  Scene scene;
  // Lives until the function returns, by which time the references that HoleOverTarget needs are
  // set.
  BuildScope build;

  GameObject* cameraObject = GameObject::Create("Main Camera");
  // Ten units back from the gem and the box, which both stand at depth 0.
  cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetBackgroundColor(kBackground);
  scene.camera = camera;

  GameObject* gem = GameObject::Create("Gem");
  gem->GetTransform().SetPosition(kGemPosition);
  gem->GetTransform().SetLocalScale(glm::vec3(3.0f));
  gem->AddComponent<SpriteRenderer>()->SetSprite(Resources::LoadSprite("gem"));

  GameObject* box = GameObject::Create("Box");
  box->GetTransform().SetPosition(kBoxPosition);
  box->GetTransform().SetLocalEulerAngles({25.0f, 35.0f, 0.0f});
  box->GetTransform().SetLocalScale(glm::vec3(1.2f));
  auto* boxRenderer = box->AddComponent<MeshRenderer>();
  boxRenderer->SetShape(MeshShape::Box);
  boxRenderer->SetColor({0.9f, 0.55f, 0.2f, 1.0f});

  GameObject::Create("EventSystem")->AddComponent<EventSystem>();

  GameObject* canvasObject = GameObject::CreateUi("Canvas");
  auto* canvas = canvasObject->AddComponent<Canvas>();
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler->SetReferenceResolution({1080.0f, 1920.0f});
  // Weighs width and height equally. When both shrink alike, as from 1080 by 1920 to 540 by 960,
  // the scale is simply their common ratio.
  scaler->SetMatchWidthOrHeight(0.5f);
  scene.canvas = canvas;

  AddImage("Panel", canvasObject, {0.0f, -450.0f}, {900.0f, 700.0f}, {0.16f, 0.2f, 0.32f, 1.0f},
           Resources::LoadSprite("panel"));
  AddImage("Bar", canvasObject, kBarCenter, kBarSize, kBarBack);
  // Same place and size as the back, so the unfilled part lets the back show through.
  Image* fill = AddImage("Bar Fill", canvasObject, kBarCenter, kBarSize, kBarFill);
  fill->SetType(ImageType::Filled);
  fill->SetFillMethod(FillMethod::Horizontal);
  // With this origin the fill grows from the left, so an amount of 0.5 covers the left half.
  fill->SetFillOrigin(0);
  fill->SetFillAmount(0.5f);
  scene.barFill = fill;

  Image* disc =
      AddImage("Disc", canvasObject, kDiscCenter, kDiscSize, kDiscColor, Resources::LoadSprite("disc"));
  disc->SetType(ImageType::Filled);
  disc->SetFillMethod(FillMethod::Radial360);
  disc->SetFillOrigin(0);
  // A quarter of the full turn. The tests find the colour at (-40, -40) from the centre and the
  // panel at (40, 40).
  disc->SetFillAmount(0.25f);
  scene.disc = disc;

  GameObject* group = GameObject::CreateUi("Faded Group", canvasObject);
  Place(group, kGroupCenter, kGroupSize);
  // Combines with the white image's own alpha of 1, so the image is drawn at half strength over
  // the panel.
  group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Image* faded = AddImage("Faded", group, {0.0f, 0.0f}, kGroupSize, {1.0f, 1.0f, 1.0f, 1.0f});
  faded->SetRaycastTarget(false);

  GameObject* labelObject = GameObject::CreateUi("Label", canvasObject);
  Place(labelObject, kLabelCenter, kLabelSize);
  auto* label = labelObject->AddComponent<Text>();
  // Hex 33 is 51, and 51 / 255 = 0.2, which gives the green of (0.2, 1, 0.2) that the label check
  // looks for.
  label->SetText("Glimmer <color=#33FF33FF>green</color>\nfold");
  label->SetFontSize(96.0f);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  scene.label = label;

  GameObject* maskCanvasObject = GameObject::CreateUi("Mask Canvas");
  auto* maskCanvas = maskCanvasObject->AddComponent<Canvas>();
  // Puts this canvas over the first one, so that the dimmer darkens all that is drawn there as
  // well as the world.
  maskCanvas->SetSortingOrder(10);
  auto* maskScaler = maskCanvasObject->AddComponent<CanvasScaler>();
  maskScaler->SetReferenceResolution({1080.0f, 1920.0f});
  maskScaler->SetMatchWidthOrHeight(0.5f);
  GameObject* dimmerObject = GameObject::CreateUi("Dimmer", maskCanvasObject);
  // Covers the whole canvas at any screen size, so that only the hole is left undimmed.
  dimmerObject->GetRectTransform()->StretchToParent();
  auto* dimmer = dimmerObject->AddComponent<Image>();
  dimmer->SetColor(kDimmer);
  scene.dimmer = dimmer;
  auto* hole = maskCanvasObject->AddComponent<HoleOverTarget>();
  hole->dimmer = dimmer;
  // The fill's rectangle keeps the full size of the bar whatever the fill amount, so the hole also
  // uncovers the unfilled half.
  hole->target = fill->GetRectTransform();
  return scene;
}

}  // namespace render_test_scene
