#pragma once

#include <cstdint>
#include <unordered_map>

namespace engine {

class GameObject;
class RectTransform;

// Runs the layout of a branch of UI: every layout element works out its sizes (children first), then
// every controller sets sizes and positions (parents first), horizontally and then vertically.
class LayoutRebuilder {
 public:
  // Lays out the branch at `layoutRoot` now.
  static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);

  // The frame's layout pass below `root`: rebuilds each layout whose inputs (sizes asked for, active
  // children, rect sizes, settings) changed since it was last laid out here, so code may move laid-out
  // children between changes (a tween, say) without the layout snapping them back every frame. The
  // map holds what each layout looked like when last laid out; roots no longer found are dropped.
  static void RebuildChanged(GameObject& root, std::unordered_map<int32_t, uint64_t>& signatures);
};

}  // namespace engine
