#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_error.h"
#include "engine/assets/data_asset.h"

namespace engine {

class AssetReader;

// The data-asset loader and owner. Asset classes and the record classes of interface-typed fields are
// registered by type name; a load reads every JSON file of a folder (one asset a file, named by its
// stem), resolves references by name and checks every type, field and reference. A load either succeeds
// whole or throws an AssetError and leaves the database as it was, so nothing runs half-configured.
class AssetDatabase {
 public:
  // One JSON text as it would be read from a file.
  struct SourceText {
    std::string file;
    std::string text;
  };

  AssetDatabase();
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  // Registers an asset class under the type name that its files give as "$type".
  template <class T>
  void RegisterType(const std::string& typeName) {
    static_assert(std::is_base_of_v<DataAsset, T>, "an asset type derives from DataAsset");
    assetFactories_[typeName] = [] { return std::unique_ptr<DataAsset>(std::make_unique<T>()); };
    displayNames_[typeid(T)] = typeName;
  }
  // Gives an interface or base type the name that error messages use for it.
  template <class T>
  void RegisterInterface(const std::string& name) {
    displayNames_[typeid(T)] = name;
  }
  // Registers a record class T (with a `Read(AssetReader&)` member) as a concrete type of the
  // interface-typed fields of type Base.
  template <class Base, class T>
  void RegisterRecord(const std::string& typeName) {
    static_assert(std::is_base_of_v<Base, T>, "a record type implements its base");
    recordFactories_[typeid(Base)][typeName] = [](AssetReader& reader) -> void* {
      auto record = std::make_unique<T>();
      record->Read(reader);
      FinishRecord(reader);
      return static_cast<void*>(static_cast<Base*>(record.release()));
    };
    displayNames_.try_emplace(typeid(T), typeName);
  }

  // Checks a load's assets as a whole once they are all read, before they are kept; throws AssetError.
  using Validator = std::function<void(const std::vector<DataAsset*>& loaded)>;

  // Loads every "*.json" file below `folder` (subfolders included, in path order).
  void LoadFolder(const std::string& folder, const Validator& validate = {});
  // Loads the given texts as if they were files.
  void LoadTexts(const std::vector<SourceText>& sources, const Validator& validate = {});

  // The asset of that name, or nullptr.
  DataAsset* Find(std::string_view name) const;
  // The asset of that name when it is a T, else nullptr.
  template <class T>
  T* Find(std::string_view name) const {
    return dynamic_cast<T*>(Find(name));
  }
  // Every asset that is a T, in load order.
  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> out;
    for (const auto& asset : assets_)
      if (auto* typed = dynamic_cast<T*>(asset.get())) out.push_back(typed);
    return out;
  }
  size_t Count() const { return assets_.size(); }

  // The name of a type for messages: its registered name, or its C++ name.
  std::string DisplayName(std::type_index type) const;

 private:
  friend class AssetReader;
  using RecordFactory = std::function<void*(AssetReader&)>;

  // Checks that a record's reader read every field of the record.
  static void FinishRecord(AssetReader& reader);
  // The registered record type names of a base, for messages.
  std::string RecordTypeNames(std::type_index base) const;
  const RecordFactory* FindRecordFactory(std::type_index base, const std::string& typeName) const;
  DataAsset* FindStaged(std::string_view name) const;

  std::unordered_map<std::string, std::function<std::unique_ptr<DataAsset>()>> assetFactories_;
  std::unordered_map<std::type_index, std::map<std::string, RecordFactory>> recordFactories_;
  std::unordered_map<std::type_index, std::string> displayNames_;
  std::vector<std::unique_ptr<DataAsset>> assets_;
  std::map<std::string, DataAsset*, std::less<>> byName_;
  // Assets of the load under way, visible to its references before the load is committed.
  const std::map<std::string, DataAsset*, std::less<>>* staged_ = nullptr;
};

}  // namespace engine
