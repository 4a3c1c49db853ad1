#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/data_asset.h"
#include "engine/assets/template_reference.h"
#include "engine/io/json.h"

namespace engine {

class AssetDatabase;

// Whether a field must be present. An optional field that is absent (or null) keeps the value it had.
enum class Need { Optional, Required };

// Reads one JSON object of a data asset (the asset itself or a record nested in it). Every read checks
// the kind of the value and every reference resolves by name, or the read fails with an AssetError that
// names the file and the field. Reads return true when the field was present.
class AssetReader {
 public:
  // The key that names the concrete type of an asset file or of a record in an interface-typed field.
  // The "$" keeps it apart from fields that are themselves called "type".
  static constexpr const char* kTypeKey = "$type";

  AssetReader(const AssetDatabase& database, const Json& object, std::string file, std::string path);

  const std::string& File() const { return file_; }
  // Where this object sits in its asset ("" for the asset itself, "stages[1]" for a nested one).
  const std::string& Path() const { return path_; }
  // True when the object holds the field with a value other than null.
  bool Has(std::string_view field) const;

  bool Read(std::string_view field, int32_t& out, Need need = Need::Optional);
  bool Read(std::string_view field, float& out, Need need = Need::Optional);
  bool Read(std::string_view field, bool& out, Need need = Need::Optional);
  bool Read(std::string_view field, std::string& out, Need need = Need::Optional);
  bool Read(std::string_view field, std::vector<std::string>& out, Need need = Need::Optional);
  // A template by name; the name is resolved when it is used (see TemplateReference).
  template <class T>
  bool Read(std::string_view field, TemplateReference<T>& out, Need need = Need::Optional) {
    std::string name;
    if (!Read(field, name, need)) return false;
    out = TemplateReference<T>(std::move(name));
    return true;
  }

  // An asset by name, which must be (or implement) a T.
  template <class T>
  bool Reference(std::string_view field, T*& out, Need need = Need::Optional) {
    const Json* value = Take(field, need);
    if (!value) return false;
    out = Cast<T>(FieldPath(field), ExpectName(FieldPath(field), *value));
    return true;
  }
  // An array of asset names, each of which must be (or implement) a T.
  template <class T>
  bool References(std::string_view field, std::vector<T*>& out, Need need = Need::Optional) {
    return ForEach(field, need, [&](const std::string& path, const Json& entry) {
      out.push_back(Cast<T>(path, ExpectName(path, entry)));
    });
  }
  // An array of references that name their concrete type, each entry {"$type": …, "asset": …}: the named
  // asset must be of exactly that registered type and be (or implement) a T.
  template <class T>
  bool TypedReferences(std::string_view field, std::vector<T*>& out, Need need = Need::Optional) {
    return ForEach(field, need, [&](const std::string& path, const Json& entry) {
      out.push_back(Cast<T>(path, ExpectTypedName(path, entry)));
    });
  }

  // A nested record read by `read`.
  bool Object(std::string_view field, const std::function<void(AssetReader&)>& read,
              Need need = Need::Optional);
  // An array of nested records, each read by `read`.
  bool Objects(std::string_view field, const std::function<void(AssetReader&)>& read,
               Need need = Need::Optional);

  // A record of an interface or base type, written as an object whose "$type" names its concrete type
  // (a record type registered for Base).
  template <class Base>
  bool Polymorphic(std::string_view field, std::unique_ptr<Base>& out, Need need = Need::Optional) {
    const Json* value = Take(field, need);
    if (!value) return false;
    out.reset(static_cast<Base*>(Create(typeid(Base), FieldPath(field), *value)));
    return true;
  }
  template <class Base>
  bool PolymorphicList(std::string_view field, std::vector<std::unique_ptr<Base>>& out,
                       Need need = Need::Optional) {
    return ForEach(field, need, [&](const std::string& path, const Json& entry) {
      std::unique_ptr<Base> record(static_cast<Base*>(Create(typeid(Base), path, entry)));
      out.push_back(std::move(record));
    });
  }

  // Fails the load with a message that names the file and the field.
  [[noreturn]] void Fail(std::string_view field, const std::string& problem) const;
  // Fails when the object holds a field that no read asked for (a misspelt or unknown field).
  void CheckAllFieldsRead() const;
  // Marks a field as handled without reading it.
  void Skip(std::string_view field) { read_.emplace(field); }

 private:
  std::string FieldPath(std::string_view field) const;
  // The field's value, or nullptr when it is absent or null (failing when it is required).
  const Json* Take(std::string_view field, Need need);
  bool ForEach(std::string_view field, Need need,
               const std::function<void(const std::string&, const Json&)>& each);
  const std::string& ExpectName(const std::string& path, const Json& value) const;
  const DataAsset* ExpectTypedName(const std::string& path, const Json& value) const;
  const DataAsset* Lookup(const std::string& path, const std::string& name) const;
  template <class T>
  T* Cast(const std::string& path, const std::string& name) const {
    return Cast<T>(path, Lookup(path, name));
  }
  template <class T>
  T* Cast(const std::string& path, const DataAsset* asset) const {
    auto* typed = dynamic_cast<T*>(const_cast<DataAsset*>(asset));
    if (!typed) WrongType(path, *asset, typeid(T));
    return typed;
  }
  [[noreturn]] void WrongType(const std::string& path, const DataAsset& asset,
                              std::type_index expected) const;
  // Creates and reads a record registered for `base` (all of its fields checked); returns it as a
  // pointer to the base, which the caller owns.
  void* Create(std::type_index base, const std::string& path, const Json& value) const;

  const AssetDatabase& database_;
  const Json& object_;
  std::string file_;
  std::string path_;
  std::set<std::string, std::less<>> read_;
};

}  // namespace engine
