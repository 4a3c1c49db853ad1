/*
 * Creates the basic objects that stage templates are put together from: coloured meshes, canvases
 * in the world and a stage's screen canvas. Each function hangs a new object under the given
 * parent and returns a pointer the caller can go on configuring.
 */
#include "content/templates/template_building.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "content/scenes/scene_building.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "kit/ui/canvas_helper.h"

namespace Tessmor::Glimmerfold {

engine::MeshRenderer* MakeMesh(engine::GameObject* parent, const std::string& name, glm::vec3 at, glm::vec3 size,
                               glm::vec4 color, engine::MeshShape shape, int order) {
  auto* object = engine::GameObject::Create(name, parent);
  object->GetTransform().SetLocalPosition(at);
  // The size becomes the object's scale, so anything parented to the mesh would be stretched with
  // it.
  object->GetTransform().SetLocalScale(size);
  auto* mesh = object->AddComponent<engine::MeshRenderer>();
  mesh->SetShape(shape);
  mesh->SetColor(color);
  mesh->SetSortingOrder(order);
  return mesh;
}

engine::RectTransform* MakeWorldCanvas(engine::GameObject* parent, const std::string& name, glm::vec2 canvasSize,
                                       float worldWidth, glm::vec3 at) {
  auto* object = engine::GameObject::CreateUi(name, parent);
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  canvas->SetSortingOrder(5);
  engine::RectTransform* rect = object->GetRectTransform();
  rect->SetSizeDelta(canvasSize);
  // One factor for both axes keeps the proportions: 400 x 200 canvas units at a worldWidth of 2
  // give 0.005, so the canvas is 2 x 1 world units. The canvas width must not be zero.
  rect->SetLocalScale(glm::vec3(worldWidth / canvasSize.x));
  rect->SetLocalPosition(at);
  return rect;
}

engine::GameObject* MakeStageScreenCanvas(engine::GameObject* parent, const std::string& name) {
  auto* object = engine::GameObject::CreateUi(name, parent);
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(12);
  auto* scaler = object->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution(scenes::kReferenceResolution);
  // Weighs width and height equally, so neither alone sets the scale on a screen of another shape
  // than the reference.
  scaler->SetMatchWidthOrHeight(0.5f);
  object->AddComponent<Brackenkit::CanvasHelper>()->alwaysUseMainCamera = true;
  return object;
}

}  // namespace Tessmor::Glimmerfold
