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
