/*
 * Runs layout over a tree of UI objects, either on demand or only where a hash of the inputs has
 * changed. Calculate climbs from children to parents gathering sizes, and Control descends from
 * parents to children applying them; both run for widths before heights. For the per-frame pass,
 * FindRoots picks the topmost layouts, Sign hashes what each one reads, and the caller's map
 * carries the hashes from one pass to the next.
 */
#include "engine/ui/layout_rebuilder.h"

#include <bit>
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_utility.h"

namespace engine {
namespace {

// Components that are disabled or on inactive objects are left out; an item that is not a
// Component has no such state and counts as enabled.
template <class T>
std::vector<T*> Enabled(const GameObject& object) {
  std::vector<T*> out;
  for (T* item : object.GetComponents<T>()) {
    auto* component = dynamic_cast<Component*>(item);
    if (!component || component->IsActiveAndEnabled()) out.push_back(item);
  }
  return out;
}

bool HasGroup(const GameObject& object) {
  return !Enabled<ILayoutGroup>(object).empty();
}

void Calculate(RectTransform* rect, const std::function<void(ILayoutElement&)>& action) {
  if (!rect || !rect->GetGameObject().ActiveInHierarchy()) return;
  GameObject& object = rect->GetGameObject();
  std::vector<ILayoutElement*> elements = Enabled<ILayoutElement>(object);
  // A branch without layout elements or groups has nothing to tell its parent.
  if (elements.empty() && !HasGroup(object)) return;
  // Children go first because a group adds up sizes its children must already have worked out.
  for (GameObject* child : object.Children()) Calculate(child->GetRectTransform(), action);
  for (ILayoutElement* element : elements) action(*element);
}

void Control(RectTransform* rect, const std::function<void(ILayoutController&)>& action) {
  if (!rect || !rect->GetGameObject().ActiveInHierarchy()) return;
  GameObject& object = rect->GetGameObject();
  std::vector<ILayoutController*> controllers = Enabled<ILayoutController>(object);
  // The descent ends at an object without controllers, so a layout nested below a plain rect is
  // not reached from above. FindRoots lists it as a root of its own.
  if (controllers.empty()) return;
  // Controllers of their own rect first, then those that arrange the children inside it.
  for (ILayoutController* c : controllers)
    if (dynamic_cast<ILayoutSelfController*>(c)) action(*c);
  for (ILayoutController* c : controllers)
    if (!dynamic_cast<ILayoutSelfController*>(c)) action(*c);
  for (GameObject* child : object.Children()) Control(child->GetRectTransform(), action);
}

void Mix(uint64_t& hash, uint64_t value) {
  // The running hash feeds into each step, so the order of the values matters as well as the
  // values: swapping two siblings changes the result.
  hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
}
void Mix(uint64_t& hash, float value) {
  Mix(hash, uint64_t(std::bit_cast<uint32_t>(value)));
}
void Mix(uint64_t& hash, glm::vec2 value) {
  Mix(hash, value.x);
  Mix(hash, value.y);
}

// Everything a layout reads, over the part of the branch a rebuild visits.
void Sign(RectTransform* rect, uint64_t& hash) {
  if (!rect) return;
  GameObject& object = rect->GetGameObject();
  Mix(hash, uint64_t(uint32_t(object.GetInstanceID())));
  Mix(hash, uint64_t(object.ActiveInHierarchy()));
  // A hidden object adds only its id and its inactive state, so changes inside it cause no rebuild
  // until it is shown.
  if (!object.ActiveInHierarchy()) return;
  // Size, anchors, pivot and scale are hashed, but the anchored position is left out on purpose:
  // hashing it would make every move of a child trigger a rebuild that undoes the move.
  Mix(hash, rect->Size());
  Mix(hash, rect->AnchorMin());
  Mix(hash, rect->AnchorMax());
  Mix(hash, rect->Pivot());
  Mix(hash, glm::vec2(rect->LocalScale()));
  for (ILayoutController* controller : Enabled<ILayoutController>(object))
    Mix(hash, uint64_t(controller->LayoutSettingsVersion()) + 1);
  std::vector<ILayoutElement*> elements = Enabled<ILayoutElement>(object);
  bool group = HasGroup(object);
  if (elements.empty() && !group) return;
  // A group's own sizes come from its children, which are hashed further down, so the sizes asked
  // for are read only from objects without a group.
  if (!group && !elements.empty())
    for (int axis = 0; axis < 2; ++axis) {
      Mix(hash, LayoutUtility::GetMinSize(*rect, axis));
      Mix(hash, LayoutUtility::GetPreferredSize(*rect, axis));
      Mix(hash, LayoutUtility::GetFlexibleSize(*rect, axis));
    }
  Mix(hash, uint64_t(object.Children().size()));
  for (GameObject* child : object.Children()) Sign(child->GetRectTransform(), hash);
}

void FindRoots(GameObject& object, std::vector<RectTransform*>& roots) {
  if (!object.ActiveInHierarchy()) return;
  RectTransform* rect = object.GetRectTransform();
  if (rect && !Enabled<ILayoutController>(object).empty()) {
    GameObject* parent = object.Parent();
    // A rect whose parent has a group is laid out as part of that parent's branch. Parents are
    // listed before their descendants, so outer layouts are rebuilt first.
    if (!parent || !HasGroup(*parent)) roots.push_back(rect);
  }
  for (GameObject* child : object.Children()) FindRoots(*child, roots);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
  Calculate(&layoutRoot, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
  Control(&layoutRoot, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
  Calculate(&layoutRoot, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
  Control(&layoutRoot, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

void LayoutRebuilder::RebuildChanged(GameObject& root, std::unordered_map<int32_t, uint64_t>& signatures) {
  std::vector<RectTransform*> roots;
  FindRoots(root, roots);
  std::unordered_map<int32_t, uint64_t> seen;
  for (RectTransform* layoutRoot : roots) {
    uint64_t signature = 0;
    // Signed inside the loop rather than up front, so a nested root sees the size an outer root
    // has just given it.
    Sign(layoutRoot, signature);
    int32_t id = layoutRoot->GetInstanceID();
    auto it = signatures.find(id);
    if (it == signatures.end() || it->second != signature) {
      ForceRebuildLayoutImmediate(*layoutRoot);
      // The rebuild itself changes sizes and anchors that the hash covers. Storing the earlier
      // hash would make the next pass see a difference and rebuild again for nothing.
      signature = 0;
      Sign(layoutRoot, signature);
    }
    seen[id] = signature;
  }
  // Layouts that are gone are forgotten.
  signatures.swap(seen);
}

}  // namespace engine
