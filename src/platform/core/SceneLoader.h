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
// duplicate or dangling ids all fail the load, each with `<file>: <JSON path>: <what>`.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/Json.h"

namespace isle {

class Game;
class GameObject;
class Object;
class Transform;
class Component;

class SceneJob {
 public:
  enum class Kind { Scene, Template };
  /// Loads (or finds already loaded) the template named `name`; null with `errors` filled
  /// when it cannot. The scene manager hands its own template cache in.
  using TemplateSource = std::function<GameObject*(const std::string& name, std::vector<std::string>& errors)>;

  SceneJob(Game& game, TemplateSource templates, Kind kind, std::string source, Json document);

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
  struct PendingObject {
    const Json* entry;
    Transform* parent;
    std::vector<std::string> path;
  };
  struct PendingFields {
    Component* component;
    const Json* fields;
    std::vector<std::string> path;
  };
  enum class Phase { Objects, Fields, Done };

  void BuildObject(const PendingObject& p);
  void ReadFields(const PendingFields& p);
  void AddError(const std::vector<std::string>& path, const std::string& what);
  bool CheckKeys(const Json& entry, const std::vector<std::string>& path,
                 std::initializer_list<const char*> known);
  void RegisterId(const Json& entry, const std::vector<std::string>& path, Object& target);
  void ApplyCommon(const Json& entry, const std::vector<std::string>& path, GameObject& o);
  static int CountUnits(const Json& entry);

  friend class FileReferenceResolver;

  Game& game_;
  TemplateSource templates_;
  Kind kind_;
  std::string source_;
  Json document_;
  Phase phase_ = Phase::Objects;
  std::vector<PendingObject> objects_;
  size_t nextObject_ = 0;
  std::vector<PendingFields> fields_;
  size_t nextFields_ = 0;
  std::unordered_map<int64_t, Object*> ids_;
  std::vector<GameObject*> roots_;
  std::vector<std::string> errors_;
  int totalUnits_ = 1;
  int doneUnits_ = 0;
};

}  // namespace isle
