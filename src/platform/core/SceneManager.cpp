/*
 * Runs scene loads in three ways: at once, at the end of the frame, or in slices of work per
 * frame. All of them check the text, wrap it in a job and hand the finished job to Finish, which
 * either swaps the scene or discards the job and keeps the current one. Templates are built by the
 * same kind of job and cached; a running job calls back into LoadTemplate, so template loads can
 * nest. Failures of loads requested during play also set fatal_.
 */
#include "platform/core/SceneManager.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Game.h"
#include "platform/core/SceneLoader.h"
#include "platform/store/Files.h"

namespace isle {

namespace {

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

bool ValidName(std::string_view name) {
  // Names come from data and code; they never climb out of the data folder.
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  // A slash inside a name is allowed, so "trees/oak" reaches a subfolder while "/oak" is refused.
  // The cast is needed because isalnum is undefined for negative char values.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ' || c == '/'))
      return false;
  return name.front() != '/';
}

std::string TooLarge(std::uintmax_t size, std::size_t limit) {
  return "the file holds " + std::to_string(size) + " bytes; scene and template files hold at most " +
         std::to_string(limit);
}

}  // namespace

SceneManager::SceneManager(Game& game) : game_(game), dataFolder_(ISLE_SOURCE_DATA_DIR) {}

SceneManager::~SceneManager() = default;

std::string SceneManager::ScenePath(std::string_view name) const {
  return dataFolder_ + "/scenes/" + std::string(name) + ".json";
}

std::string SceneManager::TemplatePath(std::string_view name) const {
  return dataFolder_ + "/templates/" + std::string(name) + ".json";
}

bool SceneManager::SceneExists(std::string_view name) const {
  return ValidName(name) && std::filesystem::is_regular_file(ScenePath(name));
}

std::unique_ptr<SceneJob> SceneManager::MakeJob(SceneJob::Kind kind, const std::string& source,
                                                std::string_view text, std::vector<std::string>& errors) {
  // Checked here as well as in ReadDataFile, because LoadFromText brings in text that never was a
  // file.
  if (text.size() > limits_.maxFileBytes) {
    errors.push_back(source + ": " + TooLarge(text.size(), limits_.maxFileBytes));
    return nullptr;
  }
  JsonReadContext ctx(ReadMode::Strict, source);
  ctx.cancelled = cancelled_;
  std::optional<Json> doc = ParseJson(text, ctx);
  if (!doc) {
    // Replaces whatever the list held, so callers must pass one without messages they still need.
    errors = ctx.errors;
    return nullptr;
  }
  // Nested templates go through this manager, so they share its cache and its check for templates
  // that contain themselves. The capture means a job must not outlive the manager.
  auto templates = [this](const std::string& name, std::vector<std::string>& errors) {
    return LoadTemplate(name, errors);
  };
  return std::make_unique<SceneJob>(game_, templates, kind, source, std::move(*doc), limits_, cancelled_);
}

std::optional<std::string> SceneManager::ReadDataFile(const std::string& path, const std::string& missing,
                                                      std::vector<std::string>& errors) const {
  std::error_code ec;
  // The error code form does not throw. When the size cannot be told, as for a missing file, the
  // read below is still tried, and its failure gives the "missing" message.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > limits_.maxFileBytes) {
    errors.push_back(FileName(path) + ": " + TooLarge(size, limits_.maxFileBytes));
    return std::nullopt;
  }
  std::optional<std::string> text = Files::ReadText(path);
  if (!text) errors.push_back(missing);
  return text;
}

void SceneManager::Fail(const std::vector<std::string>& errors) {
  errors_ = errors;
  for (const auto& e : errors) game_.log().Error(e);
}

bool SceneManager::Finish(SceneJob& job, const std::string& name) {
  if (job.failed()) {
    std::vector<std::string> errors = job.errors();
    job.Discard();
    Fail(errors);
    return false;
  }
  // The old scene goes only now that the new one is fully built and still staged. Name and count
  // are set before activation, so code run by it already sees the new scene.
  game_.UnloadSceneObjects();
  active_ = name;
  ++loadCount_;
  for (GameObject* root : job.roots()) game_.ActivateStaged(*root);
  errors_.clear();
  return true;
}

bool SceneManager::LoadFromText(const std::string& name, std::string_view text, const std::string& source) {
  std::vector<std::string> errors;
  auto job = MakeJob(SceneJob::Kind::Scene, source, text, errors);
  if (!job) {
    Fail(errors);
    return false;
  }
  while (!job->Step(1 << 20)) {
  }
  return Finish(*job, name);
}

bool SceneManager::LoadNow(const std::string& name) {
  if (!ValidName(name)) {
    Fail({"scene '" + name + "' is not a valid scene name"});
    return false;
  }
  std::string path = ScenePath(name);
  std::vector<std::string> errors;
  std::optional<std::string> text = ReadDataFile(path, "scene '" + name + "' not found (no file " + path + ")", errors);
  if (!text) {
    Fail(errors);
    return false;
  }
  return LoadFromText(name, *text, FileName(path));
}

// Only the name is kept: a second call in the same frame replaces the first, and a bad name comes
// to light in EndOfFrame.
void SceneManager::LoadScene(const std::string& name) { pendingLoad_ = name; }

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name) {
  auto load = std::make_shared<AsyncLoad>();
  load->scene_ = name;
  std::vector<std::string> errors;
  std::string path = ScenePath(name);
  const std::string missing = "scene '" + name + "' not found (no file " + path + ")";
  std::optional<std::string> text;
  if (ValidName(name))
    text = ReadDataFile(path, missing, errors);
  else
    errors.push_back(missing);
  // Reading and parsing have already happened in this call; only the building is spread over
  // frames. A running load is given up only once the new job exists, and its record is marked done
  // and failed so that nobody waits on it forever.
  if (auto job = text ? MakeJob(SceneJob::Kind::Scene, FileName(path), *text, errors) : nullptr) {
    if (asyncJob_) asyncJob_->Discard();  // a newer request replaces an unfinished one
    if (asyncLoad_) asyncLoad_->failed_ = true, asyncLoad_->done_ = true;
    asyncJob_ = std::move(job);
    asyncLoad_ = load;
    return load;
  }
  Fail(errors);
  fatal_ = errors.empty() ? "scene load failed" : errors.front();
  load->failed_ = true;
  load->done_ = true;
  return load;
}

void SceneManager::EndOfFrame() {
  if (!pendingLoad_.empty()) {
    std::string name = std::move(pendingLoad_);
    // Emptied before the load runs, so that a scene requested while the new one is activated stays
    // pending for the next frame.
    pendingLoad_.clear();
    if (!LoadNow(name)) fatal_ = errors_.empty() ? "scene load failed" : errors_.front();
    return;
  }
  if (asyncJob_) {
    bool finished = asyncJob_->Step(asyncBudget_);
    // The last tenth is the activation, which happens in one go.
    asyncLoad_->progress_ = 0.9f * asyncJob_->progress();
    if (finished) {
      // Both are moved out before Finish, leaving the members null, so an asynchronous load
      // requested during activation neither discards this job nor is overwritten by it.
      std::unique_ptr<SceneJob> job = std::move(asyncJob_);
      std::shared_ptr<AsyncLoad> load = std::move(asyncLoad_);
      if (Finish(*job, load->scene_)) {
        load->progress_ = 1.0f;
      } else {
        load->failed_ = true;
        fatal_ = errors_.empty() ? "scene load failed" : errors_.front();
      }
      load->done_ = true;
    }
  }
}

GameObject* SceneManager::Template(const std::string& name) {
  std::vector<std::string> errors;
  GameObject* t = LoadTemplate(name, errors);
  for (const auto& e : errors) game_.log().Error(e);
  return t;
}

GameObject* SceneManager::LoadTemplate(const std::string& name, std::vector<std::string>& errors) {
  // A cached handle that no longer tests true falls through, and the template is loaded again.
  // Failed templates are not cached, so the next request reads the file anew.
  if (auto it = templates_.find(name); it != templates_.end() && it->second) return it->second.get();
  if (!ValidName(name)) {
    errors.push_back("template '" + name + "' is not a valid template name");
    return nullptr;
  }
  // If A holds a copy of B and B one of A, loading A enters A, then B, and the inner request for A
  // is caught here instead of recursing without end.
  if (loadingTemplates_.count(name)) {
    errors.push_back("template '" + name + "' contains itself");
    return nullptr;
  }
  std::string path = TemplatePath(name);
  std::optional<std::string> text =
      ReadDataFile(path, "template '" + name + "' not found (no file " + path + ")", errors);
  if (!text) return nullptr;
  loadingTemplates_.insert(name);
  // A separate list, because MakeJob may overwrite the one it is given and errors can already hold
  // messages of the caller.
  std::vector<std::string> parseErrors;
  auto job = MakeJob(SceneJob::Kind::Template, FileName(path), *text, parseErrors);
  GameObject* root = nullptr;
  if (!job) {
    errors.insert(errors.end(), parseErrors.begin(), parseErrors.end());
  } else {
    // Runs to the end in one go, even when an asynchronous load asked for the template, so its
    // first use is not held to the frame's budget.
    while (!job->Step(1 << 20)) {
    }
    if (job->failed()) {
      errors.insert(errors.end(), job->errors().begin(), job->errors().end());
      job->Discard();
    } else if (!job->roots().empty()) {
      root = job->roots().front();
      templates_[name] = Handle<GameObject>(root);
    }
  }
  // Reached on success and failure alike, since the returns above come before the insert. A name
  // left behind would make a later retry report that the template contains itself.
  loadingTemplates_.erase(name);
  return root;
}

}  // namespace isle
