// Fuzz target: the content loader. One input is the text of one data-asset file; it is loaded by an
// asset database with every asset and record type of the game registered, as the game loads
// content/assets/*.json. A broken file is an engine::AssetError naming the file; any other exception,
// a crash, a sanitizer report or a leak is a fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "content/game_content.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/asset_error.h"
#include "engine/core/log.h"

namespace {

// A database with every game type registered. A refused load leaves a database as it was, so one is
// kept across inputs and made afresh only after a load that was kept.
std::unique_ptr<engine::AssetDatabase> FreshDatabase() {
  auto database = std::make_unique<engine::AssetDatabase>();
  Tessmor::Glimmerfold::RegisterGameAssetTypes(*database);
  return database;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static std::unique_ptr<engine::AssetDatabase> database = [] {
    engine::Log::SetConsoleEnabled(false);
    return FreshDatabase();
  }();
  try {
    database->LoadTexts({{"Fuzzed.json", std::string(reinterpret_cast<const char*>(bytes), size)}});
    database = FreshDatabase();
  } catch (const engine::AssetError&) {
    // refused, as a broken content file is
  }
  return 0;
}
