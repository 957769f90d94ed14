/*
 * Looks up component types by name or by C++ type through two maps whose pointers refer to entries
 * owned by types_. Both lookups return null for an unknown type, which Register relies on to
 * detect duplicates before it stores anything.
 */
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace isle {

const ComponentType* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::string TypeRegistry::NameList() const {
  std::vector<std::string> names;
  for (const auto& t : types_) names.push_back(t->name);
  // Sorted so that the text does not depend on registration order.
  std::sort(names.begin(), names.end());
  std::string out;
  for (const auto& n : names) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

bool TypeRegistry::RefuseDuplicate(std::string_view name, const ComponentType& first) {
#ifndef NDEBUG
  // A string_view need not end in a null character, so its length is passed as the precision.
  std::fprintf(stderr,
               "TypeRegistry: component type \"%.*s\" registered twice (already registered as \"%s\"); "
               "register each type once, in the registration file of the folder that holds it\n",
               int(name.size()), name.data(), first.name.c_str());
#endif
  assert(false && "TypeRegistry::Register: a component type registered twice (named on the line above)");
  return false;
}

// One static instance serves the types without a Describe, so their fields pointer is non-null and
// outlives the registry's entries.
const RecordInfo& TypeRegistry::Empty() {
  static const RecordInfo empty{};
  return empty;
}

}  // namespace isle
