#pragma once

namespace engine {
class Transform;
}

namespace Tessmor::Brackenkit {

// Layout helpers for transforms.
class TransformExtension {
 public:
  TransformExtension() = delete;

  // From `t` up to the root, rebuilds at once the layout of every rect that carries a content-size
  // fitter, innermost first, so a changed label resizes every box that wraps it.
  static void RefreshHierarchySize(engine::Transform& t);
};

}  // namespace Tessmor::Brackenkit
