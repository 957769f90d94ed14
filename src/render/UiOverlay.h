// The UI pass: draws a game's UI draw list (UISystem::DrawList) through a CanvasBatch, over the
// scene. Plug it in with `renderer.SetOverlay([&](CanvasBatch& b) { overlay.Draw(b); })`.
//
// What is drawn per item, in the draw list's order:
//  - Image: a colour panel with rounded corners (`cornerRadius` canvas units × the canvas
//    scale), or its emoji icon from the glyph atlas (aspect kept when asked), cut to its fill:
//    horizontal and vertical fills as a shorter quad, radial fills as a fan around the centre.
//    Images naming a sprite draw as colour panels (there is no sprite table yet).
//  - Text: its glyph quads from the glyph atlas, text glyphs in the text colour and emoji in
//    white at the text's alpha.
//  - Items of world-space canvases are projected through the main camera and moved where the
//    draw list placed their canvas (UISystem::PlaceWorldPoint: kept inside the safe area, or
//    shrunk to an edge marker, drawn on a round backdrop with an arrow towards the label's
//    point), drawn screen-aligned over their projected bounds: right for bars and labels that
//    face the camera, which is how world-space canvases are meant to be placed.
// Colours come from the draw list (colour × tint × canvas-group alpha).
//
// The glyph atlas is uploaded as one texture, again whenever its version changes (recreated
// when it grew). The texture belongs to the batch: the overlay must not outlive the batch's
// renderer, and a steady frame allocates nothing once its scratch lists have grown.
#pragma once

#include <cstdint>
#include <vector>

#include "render/CanvasBatch.h"

namespace isle {

class UISystem;
struct UIDrawItem;
struct WorldLabelPlacement;

class UiOverlay {
 public:
  explicit UiOverlay(UISystem& ui) : ui_(ui) {}

  void Draw(CanvasBatch& batch);

  /// The atlas texture of the last Draw (0 before the first glyph).
  CanvasTexture atlasTexture() const { return atlas_; }
  /// Times the atlas was uploaded (created or replaced), for tests.
  int atlasUploads() const { return uploads_; }

 private:
  struct Icon {
    bool found = false;
    int atlasX = 0, atlasY = 0, atlasW = 0, atlasH = 0;
    Vec2 size;
  };
  void SyncAtlas(CanvasBatch& batch);
  void DrawEdgeMarker(CanvasBatch& batch, const WorldLabelPlacement& placed);
  void DrawImage(CanvasBatch& batch, const UIDrawItem& item, const Icon& icon);
  void DrawText(CanvasBatch& batch, const UIDrawItem& item);
  bool ToCanvas(const UIDrawItem& item, Vec2 local, Vec2& out) const;
  bool MapRect(const UIDrawItem& item, float x0, float y0, float x1, float y1, CanvasRect& out) const;

  UISystem& ui_;
  CanvasTexture atlas_ = 0;
  int atlasHeight_ = 0;
  uint64_t atlasVersion_ = 0;
  int uploads_ = 0;
  float screenHeight_ = 0;
  std::vector<Icon> icons_;
  std::vector<Vec2> fan_;
  std::vector<float> angles_;
};

}  // namespace isle
