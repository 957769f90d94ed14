#include "render/UiOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Angles.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"

namespace isle {

namespace {

// Where a ray from the centre of a half-size (hw, hh) box at `angle` (radians, 0 = right,
// counter-clockwise, y up) leaves the box.
Vec2 BoxEdge(Vec2 centre, float hw, float hh, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  float tx = std::abs(c) > 1e-6f ? hw / std::abs(c) : 1e30f;
  float ty = std::abs(s) > 1e-6f ? hh / std::abs(s) : 1e30f;
  float t = std::min(tx, ty);
  return {centre.x + c * t, centre.y + s * t};
}

}  // namespace

void UiOverlay::Draw(CanvasBatch& batch) {
  screenHeight_ = batch.screenSize().y;
  const std::vector<UIDrawItem>& items = ui_.DrawList();
  // Glyphs first: shaping a text or looking up an emoji may rasterise into the atlas, which
  // is then uploaded once before any quad refers to it.
  icons_.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    icons_[i] = Icon{};
    if (const auto* text = dynamic_cast<const Text*>(items[i].graphic)) {
      text->shaped();
      continue;
    }
    const auto* image = dynamic_cast<const Image*>(items[i].graphic);
    if (!image || image->emoji.empty()) continue;
    AtlasRegion r;
    Vec2 size;
    if (ui_.text().EmojiGlyph(image->emoji, r, size)) icons_[i] = Icon{true, r.x, r.y, r.width, r.height, size};
  }
  SyncAtlas(batch);
  const Canvas* markedCanvas = nullptr;
  for (size_t i = 0; i < items.size(); ++i) {
    const UIDrawItem& item = items[i];
    if (item.worldSpace && item.canvas != markedCanvas &&
        item.canvas->placement().kind == WorldLabelPlacement::Kind::EdgeMarker) {
      markedCanvas = item.canvas;
      DrawEdgeMarker(batch, item.canvas->placement());
    }
    if (item.color.a <= 0) continue;
    if (dynamic_cast<const Text*>(item.graphic))
      DrawText(batch, item);
    else if (dynamic_cast<const Image*>(item.graphic))
      DrawImage(batch, item, icons_[i]);
  }
}

void UiOverlay::DrawEdgeMarker(CanvasBatch& batch, const WorldLabelPlacement& placed) {
  // A dark rounded backdrop around the shrunken label and an arrow on its rim, towards the
  // label's point; together they reach about 0.65 of the label's longer side past it (the
  // room UISystem keeps free around a marker). Screen pixels y up in `placed`; the batch's y
  // runs down.
  const Rect& b = placed.bounds;
  const float pad = std::max(4.0f, 0.25f * std::max(b.width, b.height));
  const float side = std::max(b.width, b.height) + 2 * pad;
  const Vec2 c = b.center();
  const CanvasRect back{c.x - side / 2, screenHeight_ - c.y - side / 2, side, side};
  const Color shade{0.08f, 0.12f, 0.2f, 0.8f};
  batch.FillRect(back, shade, side / 2);
  const Vec2 dir{std::cos(placed.arrowAngle), -std::sin(placed.arrowAngle)};
  const Vec2 across{-dir.y, dir.x};
  const Vec2 centre{c.x, screenHeight_ - c.y};
  const float r = side / 2;
  Vec2 tri[3] = {centre + dir * (r + pad * 1.6f), centre + dir * (r - 1) + across * (pad * 1.3f),
                 centre + dir * (r - 1) - across * (pad * 1.3f)};
  float x0 = tri[0].x, x1 = tri[0].x, y0 = tri[0].y, y1 = tri[0].y;
  for (const Vec2& p : tri) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  batch.DrawFan(0, CanvasRect{x0, y0, std::max(x1 - x0, 1.0f), std::max(y1 - y0, 1.0f)}, tri, 3, {0, 0}, {1, 1},
                Color{1.0f, 0.86f, 0.35f, 0.95f}, 0);
}

void UiOverlay::SyncAtlas(CanvasBatch& batch) {
  const GlyphAtlas& atlas = ui_.text().atlas();
  if (atlas.version() == 0) return;  // nothing rasterised yet
  if (atlas_ && atlas.height() == atlasHeight_ && atlas.version() == atlasVersion_) return;
  if (atlas_ && atlas.height() == atlasHeight_) {
    batch.UpdateTexture(atlas_, 0, 0, atlas.width(), atlas.height(), atlas.pixels().data());
  } else {
    if (atlas_) batch.DestroyTexture(atlas_);
    atlas_ = batch.CreateTexture(atlas.width(), atlas.height(), atlas.pixels().data(), true);
    atlasHeight_ = atlas.height();
  }
  atlasVersion_ = atlas.version();
  ++uploads_;
  ui_.text().atlas().ClearDirty();
}

bool UiOverlay::ToCanvas(const UIDrawItem& item, Vec2 local, Vec2& out) const {
  Vec3 w = item.world.MultiplyPoint({local.x, local.y, 0});
  Vec2 screen{w.x, w.y};
  if (item.worldSpace && !ui_.PlaceWorldPoint(*item.canvas, w, screen)) return false;
  out = {screen.x, screenHeight_ - screen.y};
  return true;
}

bool UiOverlay::MapRect(const UIDrawItem& item, float x0, float y0, float x1, float y1, CanvasRect& out) const {
  Vec2 p[4];
  if (!ToCanvas(item, {x0, y0}, p[0]) || !ToCanvas(item, {x0, y1}, p[1]) || !ToCanvas(item, {x1, y1}, p[2]) ||
      !ToCanvas(item, {x1, y0}, p[3]))
    return false;
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Vec2& q : p) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  out = {minX, minY, maxX - minX, maxY - minY};
  return out.width > 0 && out.height > 0;
}

void UiOverlay::DrawImage(CanvasBatch& batch, const UIDrawItem& item, const Icon& icon) {
  const auto& image = static_cast<const Image&>(*item.graphic);
  if (!image.emoji.empty() && !icon.found) return;  // an emoji the font lacks draws nothing
  const Rect full = item.rect;
  if (full.width <= 0 || full.height <= 0) return;
  const Vec2 iconSize = icon.found ? icon.size : Vec2{};
  // The aspect-fitted box (the whole icon) and the part of it the fill shows.
  Rect box = full;
  if (image.preserveAspect && icon.found && iconSize.x > 0 && iconSize.y > 0) {
    float k = std::min(full.width / iconSize.x, full.height / iconSize.y);
    box = Rect(full.x + (full.width - iconSize.x * k) * 0.5f, full.y + (full.height - iconSize.y * k) * 0.5f,
               iconSize.x * k, iconSize.y * k);
  }
  const Rect drawn = image.DrawnRect(full, iconSize);
  if (drawn.width <= 0 || drawn.height <= 0) return;

  CanvasRect whole;
  if (!MapRect(item, box.xMin(), box.yMin(), box.xMax(), box.yMax(), whole)) return;
  const float pixelsPerUnit = whole.width / box.width;
  const float radius = icon.found ? 0 : image.cornerRadius * pixelsPerUnit;

  // Texture coordinates of the whole box (top-left, bottom-right).
  CanvasTexture texture = 0;
  Vec2 uv0{0, 0}, uv1{1, 1};
  if (icon.found && atlas_) {
    const float aw = static_cast<float>(ui_.text().atlas().width());
    const float ah = static_cast<float>(atlasHeight_);
    texture = atlas_;
    uv0 = {icon.atlasX / aw, icon.atlasY / ah};
    uv1 = {(icon.atlasX + icon.atlasW) / aw, (icon.atlasY + icon.atlasH) / ah};
  } else if (icon.found) {
    return;
  }

  const bool radial = image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Radial360;
  if (!radial) {
    CanvasRect r;
    if (!MapRect(item, drawn.xMin(), drawn.yMin(), drawn.xMax(), drawn.yMax(), r)) return;
    if (!texture) {
      batch.FillRect(r, item.color, radius);
      return;
    }
    // The drawn part's share of the box, y measured from the top as textures are.
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    Vec2 a{lerp(uv0.x, uv1.x, (drawn.xMin() - box.xMin()) / box.width),
           lerp(uv0.y, uv1.y, (box.yMax() - drawn.yMax()) / box.height)};
    Vec2 b{lerp(uv0.x, uv1.x, (drawn.xMax() - box.xMin()) / box.width),
           lerp(uv0.y, uv1.y, (box.yMax() - drawn.yMin()) / box.height)};
    batch.DrawImage(texture, r, a, b, item.color, 0);
    return;
  }

  // Radial: a fan from the centre along the box's edge, through every corner it passes, so
  // each triangle lies on one edge and the cut is exact.
  const float fill = image.clampedFill();
  if (fill <= 0) return;
  static constexpr float kOriginAngle[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
  const float start = kOriginAngle[std::clamp(image.fillOrigin, 0, 3)];
  const float dir = image.fillClockwise ? -1.0f : 1.0f;
  const float sweep = fill * 2 * kPi;
  const Vec2 c = box.center();
  const float hw = box.width / 2, hh = box.height / 2;
  angles_.clear();
  angles_.push_back(0);
  const float corners[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
  for (float corner : corners) {
    float rel = std::fmod((corner - start) * dir, 2 * kPi);
    if (rel < 0) rel += 2 * kPi;
    if (rel > 0 && rel < sweep) angles_.push_back(rel);
  }
  angles_.push_back(sweep);
  std::sort(angles_.begin(), angles_.end());
  fan_.clear();
  Vec2 p;
  if (!ToCanvas(item, c, p)) return;
  fan_.push_back(p);
  for (float rel : angles_) {
    if (!ToCanvas(item, BoxEdge(c, hw, hh, start + dir * rel), p)) return;
    fan_.push_back(p);
  }
  batch.DrawFan(texture, whole, fan_.data(), static_cast<int>(fan_.size()), uv0, uv1, item.color, radius);
}

void UiOverlay::DrawText(CanvasBatch& batch, const UIDrawItem& item) {
  const auto& text = static_cast<const Text&>(*item.graphic);
  const ShapedText& shaped = text.shaped();
  if (shaped.glyphs.empty() || !atlas_) return;
  const float aw = static_cast<float>(ui_.text().atlas().width());
  const float ah = static_cast<float>(atlasHeight_);
  const Color white{1, 1, 1, item.color.a};
  for (const GlyphQuad& g : shaped.glyphs) {
    if (g.atlas.width <= 0 || g.atlas.height <= 0) continue;
    CanvasRect r;
    const float x0 = item.rect.x + g.quad.x, y0 = item.rect.y + g.quad.y;
    if (!MapRect(item, x0, y0, x0 + g.quad.width, y0 + g.quad.height, r)) continue;
    Vec2 uv0{g.atlas.x / aw, g.atlas.y / ah};
    Vec2 uv1{(g.atlas.x + g.atlas.width) / aw, (g.atlas.y + g.atlas.height) / ah};
    batch.DrawImage(atlas_, r, uv0, uv1, g.color ? white : item.color, 0);
  }
}

}  // namespace isle
