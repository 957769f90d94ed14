// An ordered store of resource records, one entry per kind, with a kind-to-position index that
// is rebuilt lazily: the list alone is saved and set by level data, and the first operation
// after that rebuilds the index.
//
// Each owner (an inventory, a building, a production module, the reward slot) has its own
// store; stores are never shared. Entries whose amount drops to 0 stay in the list.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/data/Record.h"
#include "resources/ResourceBase.h"

namespace isle {

class ResourceStore {
 public:
  /// The entries in insertion order; each kind at most once.
  std::vector<ResourceBase> resourcesList;

  /// The live entry list (not a copy).
  std::vector<ResourceBase>& Resources();
  /// Sum of all amounts (0 when empty). Does not need the index.
  int32_t TotalAmount() const;

  /// Adds to the entry of the record's kind, or appends a copy of the record.
  void AddAmount(const ResourceBase& resource);
  void AddAmount(const std::vector<ResourceBase>& resources);
  /// False (and nothing changes) when the kind is absent or holds less than asked.
  bool RemoveAmount(const ResourceBase& resource);
  /// Checks every record in order against the stored amount of its kind (absent counts as 0;
  /// records of one kind are checked one by one, not summed) and takes nothing unless all pass.
  /// Then removes each record in order, ignoring the single results, and returns true.
  bool RemoveAmount(const std::vector<ResourceBase>& resources);
  /// Sets the amount of the entry of the record's kind, or appends a copy.
  void SetAmount(const ResourceBase& resource);
  void SetAmount(const std::vector<ResourceBase>& resources);
  /// The stored amount, 0 when the kind is absent.
  int32_t GetAmount(ResourceType resourceName);
  int32_t GetAmount(const ResourceBase& resource) { return GetAmount(resource.name); }
  /// Removes the kind's entry (later entries move up) and reindexes; nothing when absent.
  void RemoveType(const ResourceBase& resource);
  void RemoveType(ResourceType resourceName);
  /// A new store with copies of all entries in the same order.
  ResourceStore GetCopy() const;
  /// Empties the list and the index.
  void Clear();

  /// Whether the index has been built since the store was created or its list was read.
  bool IsInited() const { return isInited; }

  static void Describe(FieldList<ResourceStore>& f) { f.Add("resourcesList", &ResourceStore::resourcesList); }

 private:
  friend struct JsonCodec<ResourceStore, void>;

  void EnsureIndex();
  void RebuildIndex();
  /// Position of the kind's entry, or -1.
  int IndexOf(ResourceType kind) const;

  std::unordered_map<ResourceType, int> resourcesDictionary;
  bool isInited = false;
};

/// A store read from data gets its index rebuilt on first use, like a newly created one.
template <>
struct JsonCodec<ResourceStore, void> {
  static Json Write(const ResourceStore& v, JsonWriteContext& ctx) {
    return WriteRecord(RecordInfoOf<ResourceStore>(), &v, ctx);
  }
  static bool Read(const Json& j, ResourceStore& v, JsonReadContext& ctx) {
    bool ok = ReadRecord(RecordInfoOf<ResourceStore>(), j, &v, ctx);
    v.isInited = false;
    return ok;
  }
};

}  // namespace isle
