// Fuzz target: the save reader. One input is the text of a save file ("player.save"); it is read into
// a SaveData as the game reads it at start-up. A file that cannot be read is a thrown std::exception
// (the game logs it and keeps the file aside); anything else (a crash, a sanitizer report, a leak) is
// a fault. A file that is read must write back to a file that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "engine/io/json.h"
#include "game/shell/save_data.h"
#include "kit/services/read_write_helper.h"

using Tessmor::Brackenkit::ReadWriteHelper;
using Tessmor::Glimmerfold::SaveData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string text(reinterpret_cast<const char*>(bytes), size);
  std::optional<SaveData> data;
  try {
    data = ReadWriteHelper::Deserialize<SaveData>(text);
  } catch (const std::exception&) {
    return 0;  // unreadable: the game sets the file aside and keeps its state
  }
  if (!data) return 0;
  std::string written = ReadWriteHelper::Serialize(*data, engine::JsonFormatting::Indented);
  std::optional<SaveData> again = ReadWriteHelper::Deserialize<SaveData>(written);
  if (!again || engine::Json(*again) != engine::Json(*data)) std::abort();  // a save that changes on reload
  return 0;
}
