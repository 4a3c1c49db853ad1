#pragma once

#include <string>

#include "engine/core/template.h"

namespace engine {

// An authored reference to a template by its registered name. Templates are C++ builders registered by
// the content code, possibly after the data assets are loaded, so the name is kept as written and
// resolved each time it is used: a name that is not (yet) registered resolves to an empty template.
template <class T>
class TemplateReference {
 public:
  TemplateReference() = default;
  explicit TemplateReference(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  // True when a name was authored.
  bool IsSet() const { return !name_.empty(); }

  // The registered template, or nullptr while none of that name is registered.
  const TemplateAsset* Asset() const { return name_.empty() ? nullptr : TemplateAsset::Find(name_); }
  // The template as a typed handle; empty while unresolved.
  Template<T> Get() const { return Template<T>(Asset()); }

  bool operator==(const TemplateReference&) const = default;

 private:
  std::string name_;
};

}  // namespace engine
