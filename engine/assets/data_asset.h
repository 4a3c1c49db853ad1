#pragma once

#include <string>

#include "engine/core/object.h"

namespace engine {

class AssetReader;

// Base of every authored data asset. An asset is loaded from one JSON file, is named by the file's stem,
// and is owned by its AssetDatabase for the whole run; others refer to it by plain pointer and compare
// it by identity.
class DataAsset : public Object {
 public:
  DataAsset() = default;

  // The asset's name: the stem of its file, unique in its database.
  const std::string& Name() const { return name_; }
  // The type name under which its class is registered (the file's "$type").
  const std::string& TypeName() const { return typeName_; }
  // The file it was read from.
  const std::string& SourceFile() const { return sourceFile_; }

  // Reads the authored fields; every field the file holds must be read here.
  virtual void Read(AssetReader& reader) = 0;

 private:
  friend class AssetDatabase;

  std::string name_;
  std::string typeName_;
  std::string sourceFile_;
};

}  // namespace engine
