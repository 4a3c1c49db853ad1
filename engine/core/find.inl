#pragma once

#include "engine/core/application.h"
#include "engine/core/scene_manager.h"

namespace engine {

template <class T>
T* FindFirstObjectByType() {
  auto* app = Application::TryCurrent();
  if (!app) return nullptr;
  std::vector<Scene*> scenes = app->Scenes().LoadedScenes();
  if (auto* persistent = app->Scenes().PersistentScene()) scenes.push_back(persistent);
  for (Scene* scene : scenes) {
    for (GameObject* root : scene->RootObjects()) {
      for (T* candidate : root->GetComponentsInChildren<T>(false)) {
        auto* component = dynamic_cast<Component*>(candidate);
        if (component && component->IsActiveAndEnabled()) return candidate;
      }
    }
  }
  return nullptr;
}

}  // namespace engine
