/*
 * Turns each visible component into `DrawItem`s in world or canvas units, leaving sorting,
 * clipping and the move to pixels to the draw list. Sprites, rectangles and text go through
 * `AddQuad`, while meshes hand in one item per triangle. Layer and canvas are looked up through
 * the object's parents at each call, so moving an object under another parent takes effect the
 * next time it is collected. A picture or text the device has no texture for adds nothing.
 */
#include "engine/drawable.h"

#include "engine/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace wc::engine {

namespace {

// Draw layers are not looked at here, which is why an object lifted by one still counts as placed
// in world units.
const Canvas* CanvasOf(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->Parent())
        if (const auto* c = p->GetComponent<Canvas>()) return c;
    return nullptr;
}

// The layer set by the nearest canvas or enabled draw layer at or above the object; 0 (the world) for none.
int LayerOf(const GameObject& o) {
    // The nearest setting wins, and on one object a canvas goes before a draw layer. A disabled
    // draw layer is passed over and the search goes on to the parent.
    for (const GameObject* p = &o; p; p = p->Parent()) {
        if (const auto* c = p->GetComponent<Canvas>()) return DrawKey::CanvasLayer(c->m_SortingOrder);
        if (const auto* l = p->GetComponent<DrawLayer>(); l && l->Enabled())
            return DrawKey::CanvasLayer(l->m_CanvasSortingOrder);
    }
    return 0;
}

// Appends a quad of `size` units around the pivot, through the object's world matrix.
void AddQuad(const Drawable& d, DrawContext& ctx, TextureRegion texture, glm::vec2 size, glm::vec2 pivot,
             glm::vec4 color, glm::vec2 offset, bool flipX, int mask) {
    const glm::mat4 m = d.Object().WorldMatrix();
    // The offset is in local units too, so the object's matrix scales and turns it with the quad.
    // Size (2, 1) with pivot 0.5 and no offset runs from (-1, -0.5) to (1, 0.5).
    const glm::vec2 lo = -pivot * size + offset, hi = lo + size;
    const glm::vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    DrawItem item;
    item.key = d.Key();
    item.texture = texture;
    item.color = color;
    item.mask = mask;
    item.canvas = d.OnCanvas();
    const glm::vec4 uv = texture.uv;
    // A flip swaps only the texture's left and right; the corners stay put, so the pivot does not
    // mirror with the picture.
    const float u0 = flipX ? uv.z : uv.x, u1 = flipX ? uv.x : uv.z;
    const glm::vec2 uvs[4] = {{u0, uv.w}, {u1, uv.w}, {u1, uv.y}, {u0, uv.y}}; // v grows downwards in pictures
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 w = m * glm::vec4(local[i], 0, 1);
        item.corners[i] = {w.x, w.y};
        item.uvs[i] = uvs[i];
    }
    ctx.items.push_back(item);
}

} // namespace

bool Drawable::OnCanvas() const {
    return CanvasOf(Object()) != nullptr;
}

DrawKey Drawable::Key() const {
    // Every quad of one drawable gets this same key, with creation order settling ties between
    // drawables.
    return {LayerOf(Object()), m_SortingOrder, Object().Position().z, CreationOrder()};
}

void SpriteRenderer::Collect(DrawContext& ctx) {
    const TextureRegion texture = ctx.device.Picture(m_Picture);
    if (!texture) return;
    // A picture 200 pixels wide comes out 2 units wide at 100 pixels a unit, before the object's
    // scale.
    const glm::vec2 size = m_NativeSize ? glm::vec2(texture.pixels) / DESIGN_PIXELS_PER_UNIT : m_Size;
    AddQuad(*this, ctx, texture, size, m_Pivot, m_Color, {0, 0}, m_FlipX, m_Mask);
}

void SpriteRenderer::Warm(RenderDevice& device) {
    // Asks for the same picture as `Collect` and drops the answer; only the loading matters.
    if (!m_Picture.empty()) device.Picture(m_Picture);
}

void MeshRenderer::Warm(RenderDevice& device) {
    if (!m_Picture.empty()) device.Picture(m_Picture);
}

void MeshRenderer::Collect(DrawContext& ctx) {
    const TextureRegion texture = ctx.device.Picture(m_Picture);
    if (!texture) return;
    const glm::mat4 m = Object().WorldMatrix();
    const glm::vec4 uv = texture.uv;
    // The shorter of the two lists sets the limit, so an index that passes the check below can be
    // read from both.
    const auto vertexCount = int(std::min(m_Vertices.size(), m_Uvs.size()));
    DrawItem item;
    item.key = Key();
    item.texture = texture;
    item.color = m_Color;
    item.mask = m_Mask;
    item.canvas = OnCanvas();
    item.cornerCount = 3;
    // One or two indices left over at the end make no triangle and are not read.
    for (std::size_t t = 0; t + 3 <= m_Triangles.size(); t += 3) {
        bool whole = true;
        for (std::size_t i = 0; i < 3; ++i) {
            const int v = m_Triangles[t + i];
            if (v < 0 || v >= vertexCount) {
                whole = false;
                break;
            }
            const glm::vec4 w = m * glm::vec4(m_Vertices[std::size_t(v)], 0, 1);
            const glm::vec2 local = m_Uvs[std::size_t(v)];
            item.corners[i] = {w.x, w.y};
            // Maps the mesh's 0 to 1 into the picture's part of its page: a local y of 0 gives
            // `uv.w`, the bottom, and 1 gives `uv.y`, the top.
            item.uvs[i] = {uv.x + (uv.z - uv.x) * local.x, uv.w + (uv.y - uv.w) * local.y}; // v grows downwards
        }
        // The item is used again for each triangle. Corners left by a broken one do no harm, as a
        // whole triangle overwrites all three.
        if (whole) ctx.items.push_back(item);
    }
}

void RectRenderer::Collect(DrawContext& ctx) {
    AddQuad(*this, ctx, {}, m_Size, m_Pivot, m_Color, {0, 0}, false, 0);
}

void TextRenderer::Collect(DrawContext& ctx) {
    // Render at the size the text has on screen, so that it stays sharp in any window.
    const float scale = std::abs(Object().LossyScale().y);
    // A height of 0.6 at scale 1 and 100 pixels a unit asks for 60 pixels. Tiny text is held to 1,
    // never 0.
    const int pixels = std::max(1, int(std::lround(m_Height * scale * ctx.worldView.pixelsPerUnit)));
    const TextureRegion texture = ctx.device.Text(m_Font, m_Text, pixels);
    if (!texture) return;
    // `m_Height` is one line's: a text of several lines stands that many times as tall.
    const auto lines = 1 + std::count(m_Text.begin(), m_Text.end(), '\n');
    // Two lines of height 0.6 in a texture 120 pixels tall give 0.01 units a pixel. The object's
    // scale is left out, since `AddQuad` applies it through the matrix.
    const float unitsPerPixel = m_Height * float(lines) / float(texture.pixels.y);
    const glm::vec2 size = glm::vec2(texture.pixels) * unitsPerPixel;
    const float pivotX = m_Align == Align::Left ? 0.f : m_Align == Align::Right ? 1.f : 0.5f;
    // The four copies share the text's key, so they have to go into the list ahead of it to lie
    // behind.
    if (m_OutlineColor.a > 0) {
        const float o = m_Height * 0.06f; // a soft drop outline keeps light text readable on busy backgrounds
        for (const glm::vec2 d : {glm::vec2{o, -o}, glm::vec2{-o, -o}, glm::vec2{o, o}, glm::vec2{-o, o}})
            AddQuad(*this, ctx, texture, size, {pivotX, 0.5f}, m_OutlineColor, d, false, 0);
    }
    AddQuad(*this, ctx, texture, size, {pivotX, 0.5f}, m_Color, {0, 0}, false, 0);
}

} // namespace wc::engine
