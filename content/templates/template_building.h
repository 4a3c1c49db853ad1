#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/world/mesh_renderer.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Tessmor::Glimmerfold {

// The colours the stage screens share: pale text, gold highlights and dark plates and labels.
namespace StageColors {
inline constexpr glm::vec4 kPale{0.93f, 0.92f, 0.98f, 1.0f};
inline constexpr glm::vec4 kGold{0.96f, 0.8f, 0.35f, 1.0f};
inline constexpr glm::vec4 kDark{0.08f, 0.07f, 0.14f, 1.0f};
}  // namespace StageColors

// A flat-coloured quad or box under `parent`, at `at` and of `size` in the parent's space, drawn at
// sorting order `order`.
engine::MeshRenderer* MakeMesh(engine::GameObject* parent, const std::string& name, glm::vec3 at, glm::vec3 size,
                               glm::vec4 color, engine::MeshShape shape, int order = 0);

// A world-space canvas under `parent`: `canvasSize` canvas units shown `worldWidth` units wide, at
// `at` in the parent's space.
engine::RectTransform* MakeWorldCanvas(engine::GameObject* parent, const std::string& name, glm::vec2 canvasSize,
                                       float worldWidth, glm::vec3 at);

// A stage's own screen canvas under `parent`, scaled from the portrait reference layout like the scene's
// canvases and drawn over them at sorting order 12.
engine::GameObject* MakeStageScreenCanvas(engine::GameObject* parent, const std::string& name);

}  // namespace Tessmor::Glimmerfold
