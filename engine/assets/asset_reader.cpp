/*
 * Reads the fields of one JSON object into typed variables and turns every mismatch into an
 * AssetError with the file and the field's path. Named reads go through Take, which notes the name
 * as known and treats null like an absent field. Nested objects and list entries get readers of
 * their own with a longer path, and each keeps its own set of known names. The check for unknown
 * keys compares the object with that set, so it must run after all reads.
 */
#include "engine/assets/asset_reader.h"

#include <cmath>
#include <limits>

#include "engine/assets/asset_database.h"
#include "engine/assets/asset_error.h"

namespace engine {
namespace {

// The wording follows how the parser stored the number, not its value: 2.0 is stored as a float,
// so it is "a number with a fraction" and is refused for an integer field.
std::string KindOf(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string:
      return "a text";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number with a fraction";
    default:
      return "an unsupported value";
  }
}

}  // namespace

AssetReader::AssetReader(const AssetDatabase& database, const Json& object, std::string file,
                         std::string path)
    : database_(database), object_(object), file_(std::move(file)), path_(std::move(path)) {
  // The parameters were moved from in the initialiser list, so the message has to use the members.
  // This check also rejects a null list entry.
  if (!object_.is_object()) throw AssetError(file_, path_, "expected an object, found " + KindOf(object_));
}

// Does not mark the field as known, so a field that is only tested here is still reported as
// unknown later.
bool AssetReader::Has(std::string_view field) const {
  auto it = object_.find(field);
  return it != object_.end() && !it->is_null();
}

// For example, "side" inside "shapes[0]" becomes "shapes[0].side", while a field of the asset
// itself has no prefix.
std::string AssetReader::FieldPath(std::string_view field) const {
  if (path_.empty()) return std::string(field);
  return path_ + "." + std::string(field);
}

// Always throws, and callers go on to use the value without a further check. An empty field blames
// the object itself.
void AssetReader::Fail(std::string_view field, const std::string& problem) const {
  throw AssetError(file_, field.empty() ? path_ : FieldPath(field), problem);
}

const Json* AssetReader::Take(std::string_view field, Need need) {
  // Noted before the lookup, so that a key present with a null value still counts as known and is
  // not reported as an unknown field.
  read_.emplace(field);
  auto it = object_.find(field);
  if (it == object_.end() || it->is_null()) {
    if (need == Need::Required) Fail(field, "is required but missing");
    return nullptr;
  }
  return &*it;
}

bool AssetReader::Read(std::string_view field, int32_t& out, Need need) {
  const Json* value = Take(field, need);
  if (!value) return false;
  if (!value->is_number_integer()) Fail(field, "expected an integer, found " + KindOf(*value));
  auto number = value->get<int64_t>();
  // The conversion above wraps for unsigned values beyond the int64_t range: 18446744073709551615
  // becomes -1, which would pass the check below.
  if (value->is_number_unsigned() && value->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
    Fail(field, "the integer is out of range");
  if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
    Fail(field, "the integer is out of range");
  // Written only after all checks, so a refused value leaves the caller's variable as it was.
  out = static_cast<int32_t>(number);
  return true;
}

bool AssetReader::Read(std::string_view field, float& out, Need need) {
  const Json* value = Take(field, need);
  if (!value) return false;
  if (!value->is_number()) Fail(field, "expected a number, found " + KindOf(*value));
  const double number = value->get<double>();
  // Compared as a double, before narrowing: 1e39 is a valid double but exceeds the float maximum
  // of about 3.4e38. The absolute value covers the negative side.
  if (std::abs(number) > static_cast<double>(std::numeric_limits<float>::max()))
    Fail(field, "the number is out of range");
  out = static_cast<float>(number);
  return true;
}

bool AssetReader::Read(std::string_view field, bool& out, Need need) {
  const Json* value = Take(field, need);
  if (!value) return false;
  if (!value->is_boolean()) Fail(field, "expected a boolean, found " + KindOf(*value));
  out = value->get<bool>();
  return true;
}

bool AssetReader::Read(std::string_view field, std::string& out, Need need) {
  const Json* value = Take(field, need);
  if (!value) return false;
  if (!value->is_string()) Fail(field, "expected a text, found " + KindOf(*value));
  out = value->get<std::string>();
  return true;
}

bool AssetReader::Read(std::string_view field, std::vector<std::string>& out, Need need) {
  // Entries are gathered here first, so a bad entry or an absent field leaves the caller's list
  // untouched. An empty array does replace it.
  std::vector<std::string> texts;
  bool present = ForEach(field, need, [&](const std::string& path, const Json& entry) {
    // The path from ForEach is already complete. Going through Fail would put this object's path
    // in front of it a second time.
    if (!entry.is_string()) throw AssetError(file_, path, "expected a text, found " + KindOf(entry));
    texts.push_back(entry.get<std::string>());
  });
  if (present) out = std::move(texts);
  return present;
}

bool AssetReader::ForEach(std::string_view field, Need need,
                          const std::function<void(const std::string&, const Json&)>& each) {
  const Json* value = Take(field, need);
  if (!value) return false;
  if (!value->is_array()) Fail(field, "expected an array, found " + KindOf(*value));
  std::string base = FieldPath(field);
  // Null entries are passed on, not skipped, so the callback decides about them. An empty array
  // makes no calls but still counts as present.
  for (size_t i = 0; i < value->size(); ++i) each(base + "[" + std::to_string(i) + "]", (*value)[i]);
  return true;
}

bool AssetReader::Object(std::string_view field, const std::function<void(AssetReader&)>& read, Need need) {
  const Json* value = Take(field, need);
  if (!value) return false;
  AssetReader nested(database_, *value, file_, FieldPath(field));
  read(nested);
  // Runs after the callback, since only then are all the names it asks for known.
  nested.CheckAllFieldsRead();
  return true;
}

bool AssetReader::Objects(std::string_view field, const std::function<void(AssetReader&)>& read, Need need) {
  return ForEach(field, need, [&](const std::string& path, const Json& entry) {
    AssetReader nested(database_, entry, file_, path);
    read(nested);
    nested.CheckAllFieldsRead();
  });
}

void AssetReader::CheckAllFieldsRead() const {
  for (const auto& [key, value] : object_.items()) {
    (void)value;
    if (!read_.contains(key)) Fail(key, "is not a field of this type");
  }
}

// The result refers into the JSON value, so it must not outlive it.
const std::string& AssetReader::ExpectName(const std::string& path, const Json& value) const {
  if (!value.is_string()) throw AssetError(file_, path, "expected an asset name, found " + KindOf(value));
  const std::string& name = value.get_ref<const std::string&>();
  if (name.empty()) throw AssetError(file_, path, "the asset name is empty");
  return name;
}

const DataAsset* AssetReader::ExpectTypedName(const std::string& path, const Json& value) const {
  if (!value.is_object())
    throw AssetError(file_, path, "expected {\"$type\": …, \"asset\": …}, found " + KindOf(value));
  // Checked before the two keys are looked up, so a misspelt "asset" is reported under the name
  // that was written and not as a missing field.
  for (const auto& [key, entry] : value.items()) {
    (void)entry;
    if (key != AssetReader::kTypeKey && key != "asset")
      throw AssetError(file_, path + "." + key, "is not a field of this type");
  }
  auto type = value.find(AssetReader::kTypeKey);
  if (type == value.end() || !type->is_string())
    throw AssetError(file_, path + "." + AssetReader::kTypeKey, "expected a type name");
  auto asset = value.find("asset");
  if (asset == value.end()) throw AssetError(file_, path + ".asset", "is required but missing");
  const DataAsset* found = Lookup(path + ".asset", ExpectName(path + ".asset", *asset));
  // The type name must match exactly. A file that says "Thing" for the Colour "red" fails, even
  // though the name resolves.
  if (found->TypeName() != type->get<std::string>())
    throw AssetError(
        file_, path + "." + AssetReader::kTypeKey,
        "'" + found->Name() + "' is a " + found->TypeName() + ", not a " + type->get<std::string>());
  return found;
}

// Throws instead of returning null, so callers can use the result directly.
const DataAsset* AssetReader::Lookup(const std::string& path, const std::string& name) const {
  const DataAsset* asset = database_.FindStaged(name);
  if (!asset) throw AssetError(file_, path, "no asset is named '" + name + "'");
  return asset;
}

void AssetReader::WrongType(const std::string& path, const DataAsset& asset, std::type_index expected) const {
  throw AssetError(
      file_, path,
      "'" + asset.Name() + "' is a " + asset.TypeName() + ", expected a " + database_.DisplayName(expected));
}

// The pointer was converted from Base* to void*, so it must be cast back to that same base, whose
// address can differ from the record's own. The caller takes over ownership.
void* AssetReader::Create(std::type_index base, const std::string& path, const Json& value) const {
  if (!value.is_object())
    throw AssetError(file_, path, "expected an object with a \"$type\", found " + KindOf(value));
  auto type = value.find(AssetReader::kTypeKey);
  if (type == value.end() || !type->is_string())
    throw AssetError(file_, path + "." + AssetReader::kTypeKey,
                     "expected the name of a " + database_.DisplayName(base) + " type (" +
                         database_.RecordTypeNames(base) + ")");
  const auto* factory = database_.FindRecordFactory(base, type->get<std::string>());
  if (!factory)
    throw AssetError(file_, path + "." + AssetReader::kTypeKey,
                     "'" + type->get<std::string>() + "' is not a " + database_.DisplayName(base) +
                         " type (" + database_.RecordTypeNames(base) + ")");
  AssetReader nested(database_, value, file_, path);
  // The type was looked up directly and not through this reader, so it has to be marked as known
  // or the record's final check would report it.
  nested.Skip(AssetReader::kTypeKey);
  // The factory gives up ownership only after the record is read and checked, so a throw on the
  // way frees the record.
  void* record = (*factory)(nested);
  return record;
}

}  // namespace engine
