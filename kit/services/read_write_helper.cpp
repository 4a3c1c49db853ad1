/*
 * Joins path parts and writes finished bytes for the helper's templates.
 */
#include "kit/services/read_write_helper.h"

#include "engine/io/paths.h"

namespace Tessmor::Brackenkit {

std::string ReadWriteHelper::PathPart(const char* part) {
  if (!part) throw std::invalid_argument("A path part is missing");
  return std::string(part);
}

std::string ReadWriteHelper::Join(const std::vector<std::string>& parts) {
  return engine::Paths::Combine(parts);
}

// Takes both strings by value so the task owns them after the caller has returned.
engine::Task<bool> ReadWriteHelper::WriteBytes(std::string path, std::string bytes) {
  co_await engine::Files::WriteAllBytesAsync(std::move(path), std::move(bytes));
  co_return true;
}

}  // namespace Tessmor::Brackenkit
