#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/rx/subject.h"

namespace engine {

// Builds the objects of a scene. It runs inside a build: created callbacks follow when it returns, in
// creation order, so the builder may set every component's fields first.
using SceneBuilder = std::function<void(Scene& scene)>;

// The progress of an asynchronous scene load or unload.
class AsyncOperation {
 public:
  // 0 … 0.9 while loading; 0.9 once ready and waiting for activation; 1 when done.
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  // A load that is ready waits at 0.9 until activation is allowed.
  bool AllowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  Scene* GetScene() const { return scene_; }

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  int steps_ = 0;
  bool done_ = false;
  bool allowActivation_ = true;
  bool unload_ = false;
  std::string name_;
  Scene* scene_ = nullptr;
};

// Loads scenes additively by name, unloads them, and keeps the active scene (where new root objects go).
class SceneManager {
 public:
  // The name of the scene that keeps objects across loads.
  static constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

  SceneManager();
  ~SceneManager();

  void Register(const std::string& name, SceneBuilder builder);
  bool IsRegistered(const std::string& name) const;

  // Loads a scene now, additively, and returns it (nullptr for an unknown name, logged).
  Scene* LoadScene(const std::string& name);
  // Starts an additive load. Each frame's load step advances it: progress 0.3, 0.6, 0.9 (ready); the
  // scene is built in the step after that in which activation is allowed. Loads run one at a time, in
  // the order asked.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Starts unloading: the scene's objects are destroyed in the next load step.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

  Scene* GetActiveScene() const { return active_; }
  bool SetActiveScene(Scene* scene);
  // A loaded scene by name, or nullptr.
  Scene* GetSceneByName(const std::string& name) const;
  bool IsLoaded(const std::string& name) const { return GetSceneByName(name) != nullptr; }
  // Loaded scenes in load order (the persistent scene, when it exists, is not among them).
  std::vector<Scene*> LoadedScenes() const;
  Scene* PersistentScene();

  // Published after a scene has been built.
  Observable<Scene*> SceneLoaded() const { return sceneLoaded_.AsObservable(); }

  // The scene new root objects go to: the active scene, made on demand when none is loaded.
  Scene& SceneForNewObjects();

  // Advances pending loads and unloads; the frame loop calls it once per frame.
  void Step();
  // Destroys every scene's objects (application shutdown).
  void UnloadAll();

 private:
  Scene* NewScene(const std::string& name);
  void Build(Scene& scene, const std::string& name);
  void FinishUnload(Scene& scene);

  std::map<std::string, SceneBuilder> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // every scene ever made, loaded or not
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  std::deque<std::shared_ptr<AsyncOperation>> pending_;
  Subject<Scene*> sceneLoaded_;
  int nextHandle_ = 1;
};

}  // namespace engine
