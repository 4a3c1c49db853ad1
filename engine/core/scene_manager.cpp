/*
 * Creates, fills and empties scenes, and decides which one receives new root objects. Both load
 * paths make a scene, mark it loaded and run its builder through Build, while asynchronous
 * requests wait in a queue that Step advances. Unloading clears the loaded flag and destroys the
 * roots but keeps the Scene in scenes_, so pointers to it stay usable as long as the manager
 * lives. The persistent scene is passed over wherever an active or named scene is picked.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/template.h"

namespace engine {

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
  builders_[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) const {
  return builders_.count(name) > 0;
}

Scene* SceneManager::NewScene(const std::string& name) {
  // The constructor is private to Scene's friends, which make_unique is not, hence the plain new.
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(name, nextHandle_++)));
  return scenes_.back().get();
}

Scene& SceneManager::SceneForNewObjects() {
  if (active_ && active_->loaded_) return *active_;
  for (auto& scene : scenes_)
    if (scene->loaded_ && scene.get() != persistent_) {
      active_ = scene.get();
      return *active_;
    }
  Scene* scene = NewScene("Untitled");
  scene->loaded_ = true;
  active_ = scene;
  return *scene;
}

Scene* SceneManager::PersistentScene() {
  if (!persistent_) {
    persistent_ = NewScene(kPersistentSceneName);
    persistent_->loaded_ = true;
  }
  return persistent_;
}

void SceneManager::Build(Scene& scene, const std::string& name) {
  Scene* previousActive = active_;
  // New objects of the builder go to the scene being built.
  active_ = &scene;
  {
    // This scope closes before the active scene is restored and SceneLoaded is published, so
    // unless an outer build is open, roots made by created callbacks also land in this scene.
    BuildScope build;
    // Names are checked when a load is requested and registrations are never removed, so at()
    // finds the builder.
    builders_.at(name)(scene);
  }
  // When no loaded scene was active before, as with a first asynchronous load, the new scene keeps
  // the role.
  active_ = previousActive && previousActive->loaded_ ? previousActive : &scene;
  sceneLoaded_.OnNext(&scene);
}

Scene* SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Error("Scene '{0}' couldn't be loaded because it has not been registered", name);
    return nullptr;
  }
  Scene* scene = NewScene(name);
  scene->loaded_ = true;
  if (!active_ || !active_->loaded_) active_ = scene;
  Build(*scene, name);
  return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Error("Scene '{0}' couldn't be loaded because it has not been registered", name);
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->name_ = name;
  pending_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
  if (!scene || !scene->loaded_ || scene == persistent_) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  op->unload_ = true;
  op->scene_ = scene;
  op->name_ = scene->name_;
  pending_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  // An unknown name becomes a null scene, which the other overload answers with a null operation.
  return UnloadSceneAsync(GetSceneByName(name));
}

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->loaded_ || scene == persistent_) return false;
  active_ = scene;
  return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (const auto& scene : scenes_)
    if (scene->loaded_ && scene->name_ == name && scene.get() != persistent_) return scene.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& scene : scenes_)
    if (scene->loaded_ && scene.get() != persistent_) out.push_back(scene.get());
  return out;
}

void SceneManager::FinishUnload(Scene& scene) {
  // The scene stops being loaded (and active) before its objects go, so that anything their destroyed
  // callbacks create lands in a living scene rather than in this one.
  scene.loaded_ = false;
  if (active_ == &scene) {
    active_ = nullptr;
    for (auto& other : scenes_)
      if (other->loaded_ && other.get() != persistent_) {
        active_ = other.get();
        break;
      }
  }
  // A copy, because destroying the roots changes the scene's own list during the loop.
  auto roots = scene.roots_.Items();
  for (GameObject* root : roots) Lifecycle::DestroyNow(*root);
}

void SceneManager::Step() {
  // Unloads run as soon as they are asked; loads one at a time, in order.
  for (auto it = pending_.begin(); it != pending_.end();) {
    // Keeps the operation alive after the erase, since the caller may not have held on to it.
    auto op = *it;
    if (!op->unload_) {
      ++it;
      continue;
    }
    it = pending_.erase(it);
    // Two unloads of one scene can be queued while it is loaded; the second finds it unloaded and
    // simply completes.
    if (op->scene_ && op->scene_->loaded_) FinishUnload(*op->scene_);
    op->progress_ = 1.0f;
    op->done_ = true;
  }
  if (pending_.empty()) return;
  auto op = pending_.front();
  if (op->steps_ < 3) {
    ++op->steps_;
    op->progress_ = 0.3f * static_cast<float>(op->steps_);
    return;
  }
  // A load held here stays at the front, so later loads wait behind it while unloads still run.
  if (!op->allowActivation_) return;
  pending_.pop_front();
  Scene* scene = NewScene(op->name_);
  scene->loaded_ = true;
  // Set before Build, so SceneLoaded subscribers can already read GetScene() although IsDone() is
  // still false.
  op->scene_ = scene;
  Build(*scene, op->name_);
  op->progress_ = 1.0f;
  op->done_ = true;
}

void SceneManager::UnloadAll() {
  // Dropped operations are not completed: their IsDone() stays false.
  pending_.clear();
  // By index: objects created while the scenes go may open a new scene, which is unloaded in turn.
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i]->loaded_) FinishUnload(*scenes_[i]);
  active_ = nullptr;
}

}  // namespace engine
