// The parts models are made of: one component per procedural shape, each drawn in a flat
// colour. A model is an ordinary object tree (a tree's trunk and crown, a house's walls and
// roof are child objects with one shape each), so the same parts are posed, shown and hidden
// like any other object.
//
//   BoxShape, CylinderShape, ConeShape, SphereShape, CapsuleShape
//                   instanced primitives (few draw calls for thousands of parts)
//   CloudShape      a soft white cloud mass (a cluster of puffs) hiding land below it
//   TerrainShape    a heightfield with optional per-point colours
//   WaterShape      an animated water plane
//
// Each shape sits at its object's transform: the primitives are centred on it (a box of size
// (2, 1, 2) reaches from y -0.5 to 0.5), the terrain and water are laid out from it.
//
// While enabled and active, every shape is listed in the game's `ShapeSet` (kept with the
// game's class-wide state), which is what the renderer walks each frame; shapes join in
// OnEnable and leave in OnDisable, so the set never holds a disabled or destroyed shape.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Record.h"
#include "platform/graphics/MeshBuilder.h"

namespace isle {

class MeshShape;
class CloudShape;
class TerrainShape;
class WaterShape;

/// The shapes of one game that are enabled and active, in no particular order.
struct ShapeSet {
  std::vector<MeshShape*> parts;
  std::vector<CloudShape*> clouds;
  std::vector<TerrainShape*> terrains;
  std::vector<WaterShape*> waters;
};

/// The fields every instanced primitive shares.
class MeshShape : public Component {
 public:
  /// Flat colour of the part.
  Color color{0.8f, 0.8f, 0.8f, 1};
  /// Colour at the top of the part; the colour blends from `color` at the bottom to this at
  /// the top (a vertical tint). None: the part is one flat colour.
  std::optional<Color> topColor;
  /// Whether the part casts a shadow from the sun.
  bool castShadows = true;

  static void Describe(FieldList<MeshShape>& f) {
    f.Add("color", &MeshShape::color).Add("topColor", &MeshShape::topColor).Add("castShadows", &MeshShape::castShadows);
  }

  /// The cached unit mesh this part is drawn with.
  virtual PrimitiveKey mesh() const = 0;
  /// The scale that turns the unit mesh into this part, before the object's transform.
  virtual Vec3 meshScale() const = 0;
  /// Local-to-world matrix of the drawn mesh (object transform, then meshScale).
  Mat4 MeshMatrix() const;

  void OnEnable() override;
  void OnDisable() override;
};

class BoxShape : public MeshShape {
 public:
  /// Edge lengths, metres.
  Vec3 size{1, 1, 1};
  static void Describe(FieldList<BoxShape>& f) {
    MeshShape::Describe(f);
    f.Add("size", &BoxShape::size);
  }
  PrimitiveKey mesh() const override { return {PrimitiveKind::Box, 0, 0}; }
  Vec3 meshScale() const override { return size; }
};

class CylinderShape : public MeshShape {
 public:
  /// Metres.
  float radius = 0.5f;
  float height = 1;
  /// Faces around the axis (3..64); low numbers give the faceted low-poly look.
  int segments = 10;
  static void Describe(FieldList<CylinderShape>& f) {
    MeshShape::Describe(f);
    f.Add("radius", &CylinderShape::radius).Add("height", &CylinderShape::height).Add("segments", &CylinderShape::segments);
  }
  PrimitiveKey mesh() const override;
  Vec3 meshScale() const override { return {2 * radius, height, 2 * radius}; }
};

/// A cone standing on its base: base disc at -height/2, apex at +height/2.
class ConeShape : public MeshShape {
 public:
  float radius = 0.5f;
  float height = 1;
  int segments = 10;
  static void Describe(FieldList<ConeShape>& f) {
    MeshShape::Describe(f);
    f.Add("radius", &ConeShape::radius).Add("height", &ConeShape::height).Add("segments", &ConeShape::segments);
  }
  PrimitiveKey mesh() const override;
  Vec3 meshScale() const override { return {2 * radius, height, 2 * radius}; }
};

class SphereShape : public MeshShape {
 public:
  float radius = 0.5f;
  int segments = 12;
  static void Describe(FieldList<SphereShape>& f) {
    MeshShape::Describe(f);
    f.Add("radius", &SphereShape::radius).Add("segments", &SphereShape::segments);
  }
  PrimitiveKey mesh() const override;
  Vec3 meshScale() const override { return {2 * radius, 2 * radius, 2 * radius}; }
};

/// A capsule along y; `height` is the whole length including both caps (at least 2 radii).
class CapsuleShape : public MeshShape {
 public:
  float radius = 0.5f;
  float height = 2;
  int segments = 12;
  static void Describe(FieldList<CapsuleShape>& f) {
    MeshShape::Describe(f);
    f.Add("radius", &CapsuleShape::radius).Add("height", &CapsuleShape::height).Add("segments", &CapsuleShape::segments);
  }
  PrimitiveKey mesh() const override;
  Vec3 meshScale() const override { return {2 * radius, 2 * radius, 2 * radius}; }
};

/// One puff of a cloud mass, in the cloud object's local space (metres).
struct CloudPuff {
  Vec3 center;
  float radius = 1;
};

/// A soft cloud mass: puffs scattered over an ellipsoid of `size`, the big ones low in the
/// middle, drawn bright, soft and slightly see-through. The layout depends on `seed` only.
class CloudShape : public Component {
 public:
  /// Extent of the mass, metres (x and z across, y up).
  Vec3 size{8, 3, 8};
  /// Number of puffs (1..64).
  int puffs = 9;
  int seed = 1;
  Color color{1, 1, 1, 1};
  /// 0..1: how much of the land behind shows through the puffs' soft edges.
  float softness = 0.5f;
  /// Gentle drift up and down, metres.
  float bob = 0.15f;

  static void Describe(FieldList<CloudShape>& f) {
    f.Add("size", &CloudShape::size).Add("puffs", &CloudShape::puffs).Add("seed", &CloudShape::seed)
        .Add("color", &CloudShape::color).Add("softness", &CloudShape::softness).Add("bob", &CloudShape::bob);
  }

  /// The puffs of this mass (local space), deterministic for the fields' values.
  std::vector<CloudPuff> Puffs() const;
  /// The same into `out` (cleared first; no allocation once it has grown).
  void Puffs(std::vector<CloudPuff>& out) const;

  void OnEnable() override;
  void OnDisable() override;
};

/// A heightfield terrain laid out from its object's position: point (c, r) sits at
/// origin + (c * spacing, heights[r * columns + c], r * spacing) in the object's space.
class TerrainShape : public Component {
 public:
  Vec3 origin;
  /// Distance between grid points, metres.
  float spacing = 1;
  /// Grid points along x and along z (at least 2 each).
  int columns = 2;
  int rows = 2;
  /// Row-major heights, metres; missing ones are 0.
  std::vector<float> heights;
  /// Optional row-major colours per point; missing ones are `color`.
  std::vector<Color> colors;
  Color color{0.45f, 0.75f, 0.35f, 1};
  bool castShadows = true;

  static void Describe(FieldList<TerrainShape>& f) {
    f.Add("origin", &TerrainShape::origin).Add("spacing", &TerrainShape::spacing)
        .Add("columns", &TerrainShape::columns).Add("rows", &TerrainShape::rows)
        .Add("heights", &TerrainShape::heights).Add("colors", &TerrainShape::colors)
        .Add("color", &TerrainShape::color).Add("castShadows", &TerrainShape::castShadows);
  }

  HeightfieldDesc Desc() const;
  /// Grows whenever the grid is changed through `MarkChanged`; the renderer rebuilds its mesh
  /// when it differs from the one it built.
  uint64_t revision() const { return revision_; }
  /// Call after changing heights or colours at run time.
  void MarkChanged() { ++revision_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t revision_ = 1;
};

/// A water plane centred on its object, in the xz plane, with gentle waves.
class WaterShape : public Component {
 public:
  /// Extent along x and z, metres.
  Vec2 size{100, 100};
  Color color{0.2f, 0.6f, 0.85f, 0.85f};
  /// Colour of the wave crests and glancing views.
  Color crestColor{0.6f, 0.9f, 1.0f, 1};
  /// Wave height (crest to rest), metres, and wavelength, metres.
  float waveHeight = 0.12f;
  float waveLength = 6;
  /// Metres per second.
  float waveSpeed = 0.8f;

  static void Describe(FieldList<WaterShape>& f) {
    f.Add("size", &WaterShape::size).Add("color", &WaterShape::color).Add("crestColor", &WaterShape::crestColor)
        .Add("waveHeight", &WaterShape::waveHeight).Add("waveLength", &WaterShape::waveLength)
        .Add("waveSpeed", &WaterShape::waveSpeed);
  }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace isle
