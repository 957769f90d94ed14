// Feeds arbitrary text to the scene loader: as a scene file, and, when the text names an
// "object" member, also as a template file whose copy is then placed in the scene. Every game
// type is registered and the shipped templates (data/templates) are reachable by name, so a
// text can name any component, field or template the real levels use.
//
// The loader must answer every text with a loaded scene or a list of errors. A crash, a leak,
// undefined behaviour or an exception leaving the loader is a finding.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Json.h"

namespace {

void LoadAsTemplate(isle::Game& game, std::string_view text) {
  isle::JsonReadContext ctx(isle::ReadMode::Strict, "fuzz_template.json");
  std::optional<isle::Json> doc = isle::ParseJson(text, ctx);
  if (!doc) return;
  isle::SceneManager& scenes = game.scenes();
  auto templates = [&scenes](const std::string& name, std::vector<std::string>& errors) {
    return scenes.LoadTemplate(name, errors);
  };
  isle::SceneJob job(game, templates, isle::SceneJob::Kind::Template, "fuzz_template.json", std::move(*doc));
  while (!job.Step(1 << 20)) {
  }
  if (job.failed()) {
    job.Discard();
    return;
  }
  // What the game does with a template: copies it into play.
  if (!job.roots().empty()) game.Instantiate(*job.roots().front());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  isle::Game game;
  game.log().SetQuiet(true);
  isle::RegisterGameTypes(game.types());
  game.scenes().SetDataFolder(ISLE_SOURCE_DATA_DIR);
  game.scenes().LoadFromText("Fuzz", text, "fuzz.json");
  if (text.find("\"object\"") != std::string_view::npos) LoadAsTemplate(game, text);
  return 0;
}
