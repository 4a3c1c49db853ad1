/*
 * Changes the outline's look by copying one of its profiles, and keeps the outline in the
 * component registry while it is active.
 */
#include "engine/world/outline.h"

#include "engine/world/component_registry.h"

namespace engine {

bool Outline::SelectProfile(int index) {
  if (index < 0 || index >= int(profiles_.size())) return false;
  current_ = profiles_[size_t(index)];
  return true;
}

bool Outline::SelectProfile(std::string_view name) {
  // Of profiles sharing a name, the first in the list wins.
  for (const OutlineProfile& profile : profiles_)
    if (profile.name == name) {
      current_ = profile;
      return true;
    }
  return false;
}

void Outline::OnActivated() {
  ComponentRegistry<Outline>::Join(this);
}
void Outline::OnDeactivated() {
  ComponentRegistry<Outline>::Leave(this);
}

}  // namespace engine
