#pragma once

namespace Tessmor::Glimmerfold {

class IVisuals;

// A model object that can be shown by an on-screen visual.
class IWithVisuals {
 public:
  virtual ~IWithVisuals() = default;
  // A new visual for the object, or nullptr when none can be made (no level is running).
  virtual IVisuals* GetVisuals() = 0;
};

}  // namespace Tessmor::Glimmerfold
