#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/world/outline_profile.h"

namespace engine {

// Draws a highlight ring around the screen silhouette of everything its object (and its children)
// renders in the world, on top of the world. Its look comes from a profile: one loaded directly, or one
// of its own profiles chosen by index or name. Disabled, it draws nothing.
class Outline : public Component {
 public:
  const std::vector<OutlineProfile>& Profiles() const { return profiles_; }
  void SetProfiles(std::vector<OutlineProfile> profiles) { profiles_ = std::move(profiles); }

  // Takes on the look of `profile`.
  void LoadProfile(const OutlineProfile& profile) { current_ = profile; }
  // Takes on one of its own profiles; false (and no change) for an index or name it does not have.
  bool SelectProfile(int index);
  bool SelectProfile(std::string_view name);
  const OutlineProfile& CurrentProfile() const { return current_; }

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  std::vector<OutlineProfile> profiles_;
  OutlineProfile current_;
};

}  // namespace engine
