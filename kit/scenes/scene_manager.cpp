/*
 * Loads and unloads scenes as awaitable steps through one shared helper component. The static
 * LoadScene finds or makes the helper via Instance and awaits its Load, which runs LoadSteps as a
 * routine of that helper. Unloading and switching the active scene go straight to the engine's
 * scene manager and need no helper. The helper's scene-loaded subscription lasts from OnCreated to
 * OnDestroyed.
 */
#include "kit/scenes/scene_manager.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/routines.h"

namespace Tessmor::Brackenkit {

engine::Ref<SceneManager> SceneManager::_instance;

SceneManager& SceneManager::Instance() {
  // The reference reads empty once the helper is destroyed, so the next call searches again
  // instead of returning a dead object.
  if (SceneManager* live = _instance.Get()) return *live;
  SceneManager* found = engine::FindFirstObjectByType<SceneManager>();
  if (!found) {
    auto* object = engine::GameObject::Create("SceneManager");
    engine::DontDestroyOnLoad(object);
    found = object->AddComponent<SceneManager>();
  }
  _instance = found;
  return *found;
}

// A duplicate leaves before subscribing; otherwise each load would be logged once per helper.
void SceneManager::OnCreated() {
  if (&Instance() != this) {
    engine::StopRoutines(*this);
    engine::StopRoutines(GetGameObject());
    engine::Destroy(&GetGameObject());
    return;
  }
  sceneLoaded_ = engine::Application::Current().Scenes().SceneLoaded().Subscribe(
      [](engine::Scene* const& scene) { engine::Log::Info("Scene Loaded: {0}", scene->Name()); });
}

void SceneManager::OnDestroyed() {
  sceneLoaded_.Dispose();
}

engine::Task<void> SceneManager::Load(std::string name) {
  return engine::StartRoutine(*this, [this, &name] { return LoadSteps(std::move(name)); });
}

// The name is taken by value, so the coroutine keeps its own string while it is suspended.
engine::Task<void> SceneManager::LoadSteps(std::string name) {
  auto operation = engine::Application::Current().Scenes().LoadSceneAsync(name);
  if (!operation) co_return;
  operation->SetAllowSceneActivation(true);
  // Named, not a temporary inside the co_await: g++ 12 destroys such temporaries twice.
  auto loaded = [operation] { return operation->IsDone(); };
  co_await engine::WaitUntil(loaded);
}

engine::Task<void> SceneManager::LoadScene(std::string name) {
  co_await Instance().Load(std::move(name));
}

engine::Task<void> SceneManager::UnloadScene(std::string name) {
  auto& scenes = engine::Application::Current().Scenes();
  if (!scenes.IsLoaded(name)) co_return;
  auto operation = scenes.UnloadSceneAsync(name);
  if (!operation) co_return;
  auto unloaded = [operation] { return operation->IsDone(); };  // named: see LoadSteps
  co_await engine::WaitUntil(unloaded);
}

void SceneManager::SetActiveScene(const std::string& name) {
  auto& scenes = engine::Application::Current().Scenes();
  // An unknown name needs no check of its own: the engine call returns false for it and the
  // warning follows.
  if (!scenes.SetActiveScene(scenes.GetSceneByName(name)))
    engine::Log::Warning("Cannot make {0} the active scene: it is not loaded", name);
}

}  // namespace Tessmor::Brackenkit
