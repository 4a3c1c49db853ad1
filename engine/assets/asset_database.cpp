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

std::string Demangle(const char* name) {
  int status = 0;
  char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = status == 0 && readable ? readable : name;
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
  if (error) throw AssetError(folder, "", "the asset folder cannot be read: " + error.message());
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
  auto staged = byName_;

  // First every asset is created, so that references may point at assets of files read later.
  for (const auto& source : sources) {
    Json json;
    try {
      json = ParseJson(source.text);
    } catch (const Json::parse_error& e) {
      throw AssetError(
          source.file, "",
          "is not valid JSON (line " + std::to_string(LineOf(source.text, e.byte)) + "): " + e.what());
    }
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
    staged.emplace(name, asset.get());
    pending.push_back({&source, std::move(json), std::move(asset)});
  }

  // Then every asset reads its fields, with references resolved among all of them.
  staged_ = &staged;
  try {
    for (auto& item : pending) {
      AssetReader reader(*this, item.json, item.source->file, "");
      reader.Skip(AssetReader::kTypeKey);
      item.asset->Read(reader);
      reader.CheckAllFieldsRead();
    }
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
