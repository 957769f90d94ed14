/*
 * Stores validated sound definitions and builds their clips on request. Loading runs from file to
 * text to parsed definitions, and each accepted one goes through Add. Clip builds and caches the
 * samples, while MadeClip just looks in that cache.
 */
#include "platform/audio/SoundBank.h"

#include "platform/core/Log.h"
#include "platform/data/JsonRecord.h"
#include "platform/store/Files.h"

namespace isle {

bool SoundBank::LoadFile(const std::filesystem::path& path, Log& log) {
  std::optional<std::string> text = Files::ReadText(path, &log);
  if (!text) return false;
  return LoadText(*text, path.string(), log);
}

bool SoundBank::LoadText(std::string_view text, std::string_view source, Log& log) {
  JsonReadContext ctx(ReadMode::Strict, std::string(source));
  ctx.log = &log;
  std::optional<SoundDefinitionFile> file = FromJson<SoundDefinitionFile>(text, ctx);
  // The whole file is validated before the first Add, so one bad definition keeps out the good
  // ones beside it.
  if (!file || !ValidateSoundDefinitions(*file, ctx)) return false;
  bool ok = true;
  // Add stands left of && so that it still runs for later sounds after one has been refused.
  for (const SoundDefinition& def : file->sounds) ok = Add(def, log) && ok;
  return ok;
}

bool SoundBank::Add(const SoundDefinition& definition, Log& log) {
  if (byName_.count(definition.name)) {
    log.Error("SoundBank: a sound named \"" + definition.name + "\" is already defined; the second is ignored");
    return false;
  }
  // Wrapped as a one-sound file to reuse the same checks, which direct callers of Add have not
  // been through.
  SoundDefinitionFile one{{definition}};
  JsonReadContext ctx(ReadMode::Strict, "sound \"" + definition.name + "\"");
  ctx.log = &log;
  if (!ValidateSoundDefinitions(one, ctx)) return false;
  auto entry = std::make_unique<Entry>();
  entry->definition = definition;
  // The map holds a plain pointer to the heap entry, which stays put when entries_ grows.
  byName_.emplace(definition.name, entry.get());
  entries_.push_back(std::move(entry));
  return true;
}

const AudioClip* SoundBank::Clip(std::string_view name) {
  auto it = byName_.find(std::string(name));
  if (it == byName_.end()) return nullptr;
  Entry& e = *it->second;
  // The silent flag counts at the moment of making; clips already made keep their samples.
  if (!e.clip) e.clip = std::make_unique<AudioClip>(silent_ ? SilentSound(e.definition, sampleRate_)
                                                            : SynthesizeSound(e.definition, sampleRate_));
  return e.clip.get();
}

const AudioClip* SoundBank::MadeClip(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second->clip.get();
}

bool SoundBank::Contains(std::string_view name) const { return byName_.count(std::string(name)) > 0; }

std::vector<std::string> SoundBank::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& e : entries_) names.push_back(e->definition.name);
  return names;
}

}  // namespace isle
