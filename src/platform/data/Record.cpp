/*
 * Reads and writes records through a table of type-erased fields. Reading looks up each JSON
 * member by name, while writing walks the table. Both keep the member's name on the context path
 * while its codec runs.
 */
#include "platform/data/Record.h"

namespace isle {

const FieldInfo* RecordInfo::Find(std::string_view name) const {
  for (const FieldInfo& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

std::string RecordInfo::NameList() const {
  if (fields.empty()) return "(none)";
  std::string out;
  for (const FieldInfo& f : fields) {
    if (!out.empty()) out += ", ";
    out += f.name;
  }
  return out;
}

bool ReadRecord(const RecordInfo& info, const Json& value, void* object, JsonReadContext& ctx) {
  if (!value.is_object()) {
    ctx.TypeError("an object", value);
    return false;
  }
  bool ok = true;
  // A failed member doesn't end the loop, so one pass can report several problems, and fields read
  // before or after it keep their new values.
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& key = it.key();
    JsonPathScope at(ctx.path, key);
    const FieldInfo* field = info.Find(key);
    if (!field) {
      if (ctx.Strict()) {
        ctx.Error("unknown member \"" + key + "\"; known members: " + info.NameList());
        ok = false;
      }
      continue;
    }
    if (!field->read(it.value(), object, ctx)) ok = false;
  }
  return ok;
}

Json WriteRecord(const RecordInfo& info, const void* object, JsonWriteContext& ctx) {
  Json out = Json::object();
  for (const FieldInfo& f : info.fields) {
    JsonPathScope at(ctx.path, f.name);
    out[f.name] = f.write(object, ctx);
  }
  return out;
}

}  // namespace isle
