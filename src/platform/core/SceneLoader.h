// Building objects from scene and template files.
//
// A scene file is `{"objects": [ <object>, ... ]}`; a template file is `{"object": <object>}`.
//
//   <object> = {
//     "id": 12,                          optional; what references name ("ref": 12)
//     "name": "Tree", "tag": "ResourceObject", "layer": 9, "active": true,
//     "position": {"x":0,"y":0,"z":0}, "rotation": {"x":0,"y":0,"z":0,"w":1}
//       (or "euler": {"x":0,"y":90,"z":0}, degrees), "scale": {"x":1,"y":1,"z":1},
//     "components": [ {"type": "Rotator", "id": 13, "enabled": true, "fields": {...}} ],
//     "children": [ <object>, ... ]
//   }
//
// An object may instead copy a template: `{"template": "Tree", "id": 14, "name": ..., "position":
// ..., "components": [{"type": "ResourceObject", "index": 0, "fields": {...}}], "children": [...]}`
// sets the given values on the copy; each component entry changes the copy's `index`-th
// component of that type (and may carry an "id"), and children are added to the copy.
//
// Field values follow the JSON record rules; references are `{"ref": id}`, `{"template": name}`
// or null. Everything is checked: unknown members, unknown component types, wrong types,
// duplicate or dangling ids all fail the load, each with `<file>: <JSON path>: <what>`. Integers
// (ids, references, a component's "index", integer fields) must fit the type that holds them.
//
// Limits. A file that would take more than its share of memory or time is refused the same way,
// before it is built any further:
//   - a file holds at most 8 MiB (8,388,608 bytes) of text; a longer one is not even read;
//   - its JSON nests at most 128 levels of arrays and objects (kMaxJsonDepth, Json.h);
//   - objects sit at most 32 levels deep: a root object is level 1, its children level 2, and a
//     template copy counts with the depth of the template's own tree;
//   - one file builds at most 100,000 objects and components together, template copies counted
//     in full (a template copied many times cannot blow a short file up).
// The shipped files stay far inside: at most 190 KB, 14 levels of JSON, objects 7 deep and 2,400
// objects and components (the main level). Time and memory of a load are linear in the size of
// the file and of the templates it copies.
//
// A load can be stopped from outside: a cancel check (SceneManager::SetCancelCheck), asked every
// few hundred units of work and every few thousand parsed values, ends it with
// kReadStoppedMessage as its error; what it had built is then discarded like any failed load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/Json.h"

namespace isle {

class Game;
class GameObject;
class Object;
class Transform;
class Component;

/// The bounds a load holds a file to (see "Limits" above). Tests lower them to show them at work
/// on small files; the game uses the defaults.
struct SceneLimits {
  std::size_t maxFileBytes = std::size_t{8} << 20;
  /// Levels of objects, a root object being level 1.
  int maxObjectDepth = 32;
  /// Objects and components one file builds, copies of templates included.
  std::size_t maxObjects = 100000;
};

class SceneJob {
 public:
  enum class Kind { Scene, Template };
  /// Loads (or finds already loaded) the template named `name`; null with `errors` filled
  /// when it cannot. The scene manager hands its own template cache in.
  using TemplateSource = std::function<GameObject*(const std::string& name, std::vector<std::string>& errors)>;

  /// `cancelled`, when set, is asked at a cheap interval during Step; on true the job fails with
  /// kReadStoppedMessage.
  SceneJob(Game& game, TemplateSource templates, Kind kind, std::string source, Json document,
           SceneLimits limits = {}, std::function<bool()> cancelled = {});

  /// Does up to `budget` units of work (one object or one component each). True when finished,
  /// successfully or not.
  bool Step(int budget);
  bool done() const { return phase_ == Phase::Done; }
  bool failed() const { return !errors_.empty(); }
  /// Fraction of the work done, 0..1.
  float progress() const;
  const std::vector<std::string>& errors() const { return errors_; }
  /// The built root objects (staged, or templates), in file order.
  const std::vector<GameObject*>& roots() const { return roots_; }
  /// Destroys everything this job built (after a failure).
  void Discard();

 private:
  // Where a value sits in the file, kept as a tree of shared prefixes so that a pending object
  // costs the same whatever its depth: node `id` is its parent's location followed by `/key`,
  // then `/index` unless the index is kNoIndex. Node 0 is the root.
  struct PathNode {
    std::size_t parent;
    const char* key;
    std::size_t index;
  };
  static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

  struct PendingObject {
    const Json* entry;
    Transform* parent;
    std::size_t path;
    int depth;  // level of the object, roots being level 1
  };
  struct PendingFields {
    Component* component;
    const Json* fields;
    std::size_t path;
  };
  enum class Phase { Objects, Fields, Done };

  std::size_t Node(std::size_t parent, const char* key, std::size_t index = kNoIndex);
  /// The JSON pointer of node `path`, followed by `/leaf` when given.
  JsonPath PathOf(std::size_t path, std::string_view leaf = {}) const;
  void BuildObject(const PendingObject& p);
  void ReadFields(const PendingFields& p);
  void AddError(std::size_t path, std::string_view leaf, const std::string& what);
  /// Records a limit or a stop and ends the job: nothing more is built.
  void Abort(std::size_t path, std::string_view leaf, const std::string& what);
  bool CheckKeys(const Json& entry, std::size_t path, std::initializer_list<const char*> known);
  /// Reads `entry[key]` as an integer from `min` to `max`, reporting a wrong type or range.
  bool ReadInteger(const Json& entry, std::size_t path, const char* key, std::int64_t min,
                   std::int64_t max, std::int64_t& out);
  void RegisterId(const Json& entry, std::size_t path, Object& target);
  void ApplyCommon(const Json& entry, std::size_t path, GameObject& o);
  /// Counts `units` more objects and components; false (and the job aborted) past the limit.
  bool Take(std::size_t units, std::size_t path);
  bool Cancelled();
  static int CountUnits(const Json& entry);

  friend class FileReferenceResolver;

  Game& game_;
  TemplateSource templates_;
  Kind kind_;
  std::string source_;
  Json document_;
  SceneLimits limits_;
  std::function<bool()> cancelled_;
  Phase phase_ = Phase::Objects;
  std::vector<PathNode> paths_;
  std::vector<PendingObject> objects_;
  size_t nextObject_ = 0;
  std::vector<PendingFields> fields_;
  size_t nextFields_ = 0;
  std::unordered_map<int64_t, Object*> ids_;
  std::vector<GameObject*> roots_;
  std::vector<std::string> errors_;
  int totalUnits_ = 1;
  int doneUnits_ = 0;
  std::size_t built_ = 0;     // objects and components created, copies included
  std::size_t sincePoll_ = 0;  // units of work since the cancel check was last asked
};

}  // namespace isle
