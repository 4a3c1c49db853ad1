#pragma once

#include <string>
#include <vector>

#include "engine/core/child_list.h"

namespace engine {

class GameObject;

// A loaded set of root objects. Scenes are owned by the SceneManager; a Scene stays valid (reading as
// not loaded) after it is unloaded.
class Scene {
 public:
  const std::string& Name() const { return name_; }
  int Handle() const { return handle_; }
  bool IsLoaded() const { return loaded_; }
  const std::vector<GameObject*>& RootObjects() const { return roots_.Items(); }

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class Transform;
  friend struct Lifecycle;

  Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

  std::string name_;
  int handle_;
  bool loaded_ = false;
  ChildList roots_;
};

}  // namespace engine
