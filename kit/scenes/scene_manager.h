#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable.h"
#include "engine/tasks/task.h"

namespace Tessmor::Brackenkit {

// The kit's scene helper: at most one lives (it survives scene loads), it logs every scene load, and it
// offers step routines that load and unload scenes additively.
class SceneManager : public engine::Component {
 public:
  // A step routine of this helper: loads the scene additively, activation allowed, and waits, checking
  // once per frame, until the load is done. An unknown scene ends it at once (the engine logs it).
  engine::Task<void> Load(std::string name);

  // Runs Load on the live helper (made when there is none) and waits until it is done.
  static engine::Task<void> LoadScene(std::string name);
  // Unloads a loaded scene and waits until that is done; a scene that is not loaded ends it at once.
  static engine::Task<void> UnloadScene(std::string name);
  // Makes the loaded scene `name` the active one; a scene that is not loaded is left alone with a warning.
  static void SetActiveScene(const std::string& name);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  // The live helper: the kept one, else the first active one, else a new one that survives loads.
  static SceneManager& Instance();
  engine::Task<void> LoadSteps(std::string name);

  static engine::Ref<SceneManager> _instance;
  engine::Disposable sceneLoaded_;
};

}  // namespace Tessmor::Brackenkit
