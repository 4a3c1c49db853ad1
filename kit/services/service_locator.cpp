/*
 * Keeps the registry's one map in a function-local static, created on the first call that needs
 * it.
 */
#include "kit/services/service_locator.h"

namespace Tessmor::Brackenkit {

std::unordered_map<std::type_index, ServiceLocator::Entry>& ServiceLocator::Services() {
  static std::unordered_map<std::type_index, Entry> services;
  return services;
}

void ServiceLocator::Clear() {
  Services().clear();
}

}  // namespace Tessmor::Brackenkit
