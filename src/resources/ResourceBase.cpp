/*
 * Builds the text form of a resource; if kind 42 had no identifier, 3 of it would read "42: 3".
 */
#include "resources/ResourceBase.h"

namespace isle {

std::string ResourceTypeName(ResourceType type) {
  std::string_view named = EnumName(type);
  if (!named.empty()) return std::string(named);
  return std::to_string(static_cast<int>(type));
}

std::string ResourceBase::ToString() const { return ResourceTypeName(name) + ": " + std::to_string(amount); }

}  // namespace isle
