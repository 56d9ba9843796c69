#include "engine/backdrop.h"

#include "engine/camera.h"

#include <algorithm>
#include <cmath>

namespace wc::engine {

namespace {

// SDL's software renderer misplaces the rows of a picture across a triangle that is both tall and wide (a whole
// background comes out rolled over on a tall window), so the picture is handed in as strips no taller than this.
constexpr float STRIP_HEIGHT = 2;

} // namespace

void BackdropRenderer::Warm(RenderDevice& device) {
    if (!m_Picture.empty()) device.Picture(m_Picture);
}

void BackdropRenderer::Collect(DrawContext& ctx) {
    const TextureRegion texture = ctx.device.Picture(m_Picture);
    if (!texture || m_Size.x <= 0 || m_Size.y <= 0) return;
    const View& view = ctx.worldView;
    const glm::vec2 seen0 = view.centre - view.halfExtents, seen1 = view.centre + view.halfExtents;
    const glm::vec3 at = Object().Position();
    const glm::vec2 art0 = glm::vec2(at.x, at.y) - m_Size / 2.f, art1 = art0 + m_Size;
    const glm::vec4 uv = texture.uv; // v grows downwards: uv.y is the picture's top row, uv.w its bottom
    // The middle of the outermost rows, so that filtering never reaches past them.
    const float halfRow = (uv.w - uv.y) / 2 / float(std::max(texture.pixels.y, 1));
    struct Band {
        float y0, y1, v0, v1; // world heights and the picture's rows drawn there, bottom first
    };
    const Band bands[3] = {
        {std::min(seen0.y, art0.y), art0.y, uv.w - halfRow, uv.w - halfRow}, // the bottom row, run on downwards
        {art0.y, art1.y, uv.w, uv.y},                                        // the picture
        {art1.y, std::max(seen1.y, art1.y), uv.y + halfRow, uv.y + halfRow}, // the top row, run on upwards
    };
    DrawItem item;
    item.key = Key();
    item.texture = texture;
    item.color = m_Color;
    const int first = int(std::floor((seen0.x - art0.x) / m_Size.x));
    const int last = int(std::floor((seen1.x - art0.x) / m_Size.x));
    for (int copy = first; copy <= last; ++copy) {
        const float x0 = art0.x + float(copy) * m_Size.x, x1 = x0 + m_Size.x;
        const bool mirrored = copy % 2 != 0;
        const float u0 = mirrored ? uv.z : uv.x, u1 = mirrored ? uv.x : uv.z;
        for (const Band& band : bands) {
            const int strips = int(std::ceil((band.y1 - band.y0) / STRIP_HEIGHT));
            for (int strip = 0; strip < strips; ++strip) {
                const float t0 = float(strip) / float(strips), t1 = float(strip + 1) / float(strips);
                const float y0 = std::lerp(band.y0, band.y1, t0), y1 = std::lerp(band.y0, band.y1, t1);
                const float v0 = std::lerp(band.v0, band.v1, t0), v1 = std::lerp(band.v0, band.v1, t1);
                item.corners[0] = {x0, y0};
                item.corners[1] = {x1, y0};
                item.corners[2] = {x1, y1};
                item.corners[3] = {x0, y1};
                item.uvs[0] = {u0, v0};
                item.uvs[1] = {u1, v0};
                item.uvs[2] = {u1, v1};
                item.uvs[3] = {u0, v1};
                ctx.items.push_back(item);
            }
        }
    }
}

} // namespace wc::engine
