/*
 * Loads data assets from JSON files and finds them by name. LoadFolder collects and reads the
 * files, then LoadTexts works in two passes: it parses the texts and creates their assets, then
 * lets the assets read their fields, so that references between files work in either direction.
 * New assets stay in local containers until the second pass and the optional validator have
 * succeeded, so a failure there leaves the database as it was. Parse and read failures are
 * reported as AssetError with the file and, where known, the field.
 */
#include "engine/assets/asset_database.h"

#include <cxxabi.h>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/assets/asset_reader.h"
#include "engine/io/files.h"
#include "engine/io/json.h"

namespace engine {
namespace {

// The line of a byte offset, counted from 1, for parse messages.
size_t LineOf(const std::string& text, size_t byte) {
  byte = std::min(byte, text.size());
  return 1 + static_cast<size_t>(
                 std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(byte), '\n'));
}

// Follows the parser through the text so that a failure can name the field it stopped in: one entry
// per open object (the key read last) or array (the position of the element being read).
class FieldTracker {
 public:
  // In {"stages": [{}, {"requiredPoints": 1e999}]} the end of the first object moves the array's
  // index to 1, and the number fails while the last key is requiredPoints, which gives
  // stages[1].requiredPoints.
  bool OnEvent(Json::parse_event_t event, const Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        frames_.push_back({false, {}, 0});
        break;
      case Json::parse_event_t::array_start:
        frames_.push_back({true, {}, 0});
        break;
      case Json::parse_event_t::key:
        if (!frames_.empty() && parsed.is_string()) frames_.back().key = parsed.get<std::string>();
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        if (!frames_.empty()) frames_.pop_back();
        // A closed object or array is itself an element of the one around it, so its own frame has
        // to be popped first.
        ElementDone();
        break;
      case Json::parse_event_t::value:
        ElementDone();
        break;
    }
    // True keeps the parsed value; false would make the library drop it from the result.
    return true;
  }

  // The field being read, for example "stages[1].requiredPoints"; "" at the top.
  std::string Field() const {
    std::string field;
    for (const Frame& frame : frames_) {
      if (frame.array) {
        field += "[" + std::to_string(frame.index) + "]";
      } else if (!frame.key.empty()) {
        field += (field.empty() ? "" : ".") + frame.key;
      }
    }
    return field;
  }

 private:
  struct Frame {
    bool array;
    std::string key;
    size_t index;
  };

  void ElementDone() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }

  std::vector<Frame> frames_;
};

// Parses one asset file. Every failure of the JSON library becomes an AssetError naming the file, and
// the field where the failure is tied to a value (a number too large for a double, for example).
Json ParseAssetText(const AssetDatabase::SourceText& source) {
  // Declared outside the try block so that the handlers can still ask where parsing stopped. The
  // specific exceptions are caught before Json::exception, their base, which would otherwise take
  // them.
  FieldTracker tracker;
  try {
    return Json::parse(source.text, [&tracker](int, Json::parse_event_t event, Json& parsed) {
      return tracker.OnEvent(event, parsed);
    });
  } catch (const Json::parse_error& e) {
    throw AssetError(
        source.file, "",
        "is not valid JSON (line " + std::to_string(LineOf(source.text, e.byte)) + "): " + e.what());
  } catch (const Json::out_of_range& e) {
    throw AssetError(source.file, tracker.Field(), std::string("the number is out of range: ") + e.what());
  } catch (const Json::exception& e) {
    throw AssetError(source.file, tracker.Field(), std::string("cannot be read: ") + e.what());
  }
}

std::string Demangle(const char* name) {
  int status = 0;
  char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = status == 0 && readable ? readable : name;
  // The demangler allocates the buffer with malloc, so it is freed here after the copy; on failure
  // it is null, which free accepts, and the raw name is returned.
  std::free(readable);
  return out;
}

}  // namespace

AssetDatabase::AssetDatabase() = default;
AssetDatabase::~AssetDatabase() = default;

void AssetDatabase::LoadFolder(const std::string& folder, const Validator& validate) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error))
    throw AssetError(folder, "", "the asset folder does not exist");
  std::vector<std::string> files;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path().string());
  }
  // With an error code a failed step of the iterator ends the loop instead of throwing, so the
  // error is checked afterwards.
  if (error) throw AssetError(folder, "", "the asset folder cannot be read: " + error.message());
  // Directory order is unspecified; sorting fixes the load order, and with it which file a name
  // clash is blamed on.
  std::sort(files.begin(), files.end());

  std::vector<SourceText> sources;
  sources.reserve(files.size());
  for (const auto& file : files) {
    try {
      sources.push_back({file, Files::ReadAllText(file)});
    } catch (const std::exception& e) {
      throw AssetError(file, "", std::string("the file cannot be read: ") + e.what());
    }
  }
  LoadTexts(sources, validate);
}

void AssetDatabase::LoadTexts(const std::vector<SourceText>& sources, const Validator& validate) {
  struct Pending {
    const SourceText* source;
    Json json;
    std::unique_ptr<DataAsset> asset;
  };
  std::vector<Pending> pending;
  pending.reserve(sources.size());
  // Starts from the names already loaded, so new files can refer to earlier assets and clash with
  // them too.
  auto staged = byName_;

  // First every asset is created, so that references may point at assets of files read later.
  for (const auto& source : sources) {
    Json json = ParseAssetText(source);
    if (!json.is_object()) throw AssetError(source.file, "", "expected one asset object");
    auto type = json.find(AssetReader::kTypeKey);
    if (type == json.end() || !type->is_string())
      throw AssetError(source.file, AssetReader::kTypeKey, "expected an asset type name");
    auto factory = assetFactories_.find(type->get<std::string>());
    if (factory == assetFactories_.end())
      throw AssetError(source.file, AssetReader::kTypeKey,
                       "'" + type->get<std::string>() + "' is not an asset type");

    std::string name = std::filesystem::path(source.file).stem().string();
    if (auto clash = staged.find(name); clash != staged.end())
      throw AssetError(source.file, "",
                       "the asset name '" + name + "' is also used by " + clash->second->SourceFile());
    auto asset = factory->second();
    asset->name_ = name;
    asset->typeName_ = type->get<std::string>();
    asset->sourceFile_ = source.file;
    // The raw pointer stays valid while ownership moves to `pending` and later to assets_, since
    // moving a unique_ptr does not move the asset.
    staged.emplace(name, asset.get());
    pending.push_back({&source, std::move(json), std::move(asset)});
  }

  // Then every asset reads its fields, with references resolved among all of them.
  staged_ = &staged;
  // staged_ points at a local map, so it must be cleared on both ways out: in the catch block and
  // after it.
  try {
    for (auto& item : pending) {
      AssetReader reader(*this, item.json, item.source->file, "");
      reader.Skip(AssetReader::kTypeKey);
      try {
        item.asset->Read(reader);
      } catch (const Json::exception& e) {
        // A reader of an asset type that went to the JSON library itself: still the loader's error.
        throw AssetError(item.source->file, "", std::string("cannot be read: ") + e.what());
      }
      reader.CheckAllFieldsRead();
    }
    // Runs before anything is committed and sees just the assets of this load; an exception from
    // it rejects the whole load.
    if (validate) {
      std::vector<DataAsset*> loaded;
      loaded.reserve(pending.size());
      for (auto& item : pending) loaded.push_back(item.asset.get());
      validate(loaded);
    }
  } catch (...) {
    staged_ = nullptr;
    throw;
  }
  staged_ = nullptr;

  for (auto& item : pending) assets_.push_back(std::move(item.asset));
  byName_ = std::move(staged);
}

DataAsset* AssetDatabase::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

// During a load this also sees assets whose fields are still being read, while Find keeps to the
// committed names. Outside a load both give the same answer.
DataAsset* AssetDatabase::FindStaged(std::string_view name) const {
  const auto& names = staged_ ? *staged_ : byName_;
  auto it = names.find(name);
  return it == names.end() ? nullptr : it->second;
}

std::string AssetDatabase::DisplayName(std::type_index type) const {
  auto it = displayNames_.find(type);
  return it != displayNames_.end() ? it->second : Demangle(type.name());
}

std::string AssetDatabase::RecordTypeNames(std::type_index base) const {
  auto it = recordFactories_.find(base);
  if (it == recordFactories_.end() || it->second.empty()) return "none registered";
  std::string names;
  for (const auto& [name, factory] : it->second) {
    (void)factory;
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names;
}

// Null means that either the base or the type name is unknown. The pointer leads into
// recordFactories_ and should not be kept across changes to it.
const AssetDatabase::RecordFactory* AssetDatabase::FindRecordFactory(std::type_index base,
                                                                     const std::string& typeName) const {
  auto it = recordFactories_.find(base);
  if (it == recordFactories_.end()) return nullptr;
  auto factory = it->second.find(typeName);
  return factory == it->second.end() ? nullptr : &factory->second;
}

void AssetDatabase::FinishRecord(AssetReader& reader) {
  reader.CheckAllFieldsRead();
}

}  // namespace engine
