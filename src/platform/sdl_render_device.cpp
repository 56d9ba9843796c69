#include "platform/sdl_render_device.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>
#include <optional>
#include <spdlog/spdlog.h>
#include <vector>

namespace wc::platform {

namespace {
constexpr int ATLAS_SIZE = 2048;
constexpr int PADDING = 2;             // pixels of extruded edge around each packed picture
constexpr std::size_t MAX_TEXTS = 600; // rendered strings kept before the least used go
constexpr std::uint64_t TEXT_KEEP_FRAMES = 120;

// SDL's software renderer draws whole pixels: it cuts every corner down to the pixel it lies in, for its triangles
// and its rectangle copies alike. Two quads that meet at an edge placed apart (1493.9999 on one, 1494 on the other)
// would leave a row of pixels between them, so corners that fall a hair short of a pixel's edge are moved onto it.
constexpr float SNAP_SLACK = 1.f / 64; // pixels: far above float noise at any window size, far under what shows

// Whether the texture runs across a triangle turned a quarter or so: its u more along the screen's y than its x.
bool TextureTurned(const engine::Vertex& a, const engine::Vertex& b, const engine::Vertex& c) {
    const glm::vec2 e1 = b.position - a.position, e2 = c.position - a.position;
    if (e1.x * e2.y - e1.y * e2.x == 0) return false;
    // The gradients of u and v over the screen, each scaled by the same determinant.
    const glm::vec2 du{b.uv.x - a.uv.x, c.uv.x - a.uv.x}, dv{b.uv.y - a.uv.y, c.uv.y - a.uv.y};
    const float dudx = du.x * e2.y - du.y * e1.y, dudy = du.y * e1.x - du.x * e2.x;
    const float dvdx = dv.x * e2.y - dv.y * e1.y, dvdy = dv.y * e1.x - dv.x * e2.x;
    return std::abs(dudy) > std::abs(dudx) || std::abs(dvdx) > std::abs(dvdy);
}

// SDL's software renderer also takes two triangles that share an edge and fill an upright rectangle for a rectangle
// copy, which can mirror the picture but not turn it: a picture on a quad turned a quarter would come out unturned,
// squeezed into the rectangle. Such pairs (and large ones, below) are drawn as four triangles round the middle of
// their shared edge, the same picture on the same points, which it cannot take for a rectangle.
struct TurnedPair {
    int alone, first, second, other; // the first triangle's corner off the shared edge, the edge, the second's
};

// Pairs larger than this on screen are split too: the software renderer's rectangle copy drops a picture stretched
// that far (a dim behind a popup), where its triangles draw it.
constexpr float LARGEST_COPY_PIXELS = 512;

bool Large(const engine::Vertex& a, const engine::Vertex& b, const engine::Vertex& c) {
    const glm::vec2 lo = glm::min(a.position, glm::min(b.position, c.position));
    const glm::vec2 hi = glm::max(a.position, glm::max(b.position, c.position));
    return hi.x - lo.x > LARGEST_COPY_PIXELS || hi.y - lo.y > LARGEST_COPY_PIXELS;
}

// The pair of the batch's triangles from index `i` on, when they share an edge and their texture is turned or they
// are large.
std::optional<TurnedPair> TurnedPairAt(const engine::DrawList& list, const engine::DrawBatch& b, std::uint32_t i) {
    if (b.page == 0 || i + 6 > b.indexCount) return std::nullopt;
    const int* tri = list.indices.data() + b.firstIndex + i;
    const int* next = tri + 3;
    const auto onNext = [&](int v) { return v == next[0] || v == next[1] || v == next[2]; };
    int alone = -1, shared = 0;
    for (int k = 0; k < 3; ++k)
        if (onNext(tri[k]))
            ++shared;
        else
            alone = k;
    const auto at = [&](int index) -> const engine::Vertex& { return list.vertices[std::size_t(index)]; };
    if (shared != 2) return std::nullopt;
    if (!TextureTurned(at(tri[0]), at(tri[1]), at(tri[2])) && !Large(at(tri[0]), at(tri[1]), at(tri[2])))
        return std::nullopt;
    TurnedPair pair{tri[alone], tri[(alone + 1) % 3], tri[(alone + 2) % 3], next[0]};
    for (int k = 0; k < 3; ++k)
        if (next[k] != pair.first && next[k] != pair.second) pair.other = next[k];
    return pair;
}

// SDL's software renderer also fills a triangle that reaches far past the window only in part. A triangle not
// wholly inside the window is cut to it, and the piece left drawn as a fan.
engine::Vertex Between(const engine::Vertex& a, const engine::Vertex& b, float t) {
    engine::Vertex v;
    v.position = a.position + (b.position - a.position) * t;
    v.uv = a.uv + (b.uv - a.uv) * t;
    const auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return std::uint8_t(std::lround(float(x) + (float(y) - float(x)) * t));
    };
    v.r = mix(a.r, b.r);
    v.g = mix(a.g, b.g);
    v.b = mix(a.b, b.b);
    v.a = mix(a.a, b.a);
    return v;
}

bool InsideWindow(glm::vec2 p, glm::vec2 size) {
    return p.x >= 0 && p.y >= 0 && p.x <= size.x && p.y <= size.y;
}

// The polygon cut to the rectangle from `lo` to `hi` (fewer than three points when nothing of it is inside).
std::vector<engine::Vertex> ClipToRect(std::vector<engine::Vertex> polygon, glm::vec2 lo, glm::vec2 hi) {
    for (int edge = 0; edge < 4 && polygon.size() >= 3; ++edge) {
        // The signed distance of a point inside this edge of the rectangle.
        const auto inside = [edge, lo, hi](glm::vec2 p) {
            switch (edge) {
            case 0:
                return p.x - lo.x;
            case 1:
                return p.y - lo.y;
            case 2:
                return hi.x - p.x;
            default:
                return hi.y - p.y;
            }
        };
        std::vector<engine::Vertex> kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const engine::Vertex& a = polygon[i];
            const engine::Vertex& b = polygon[(i + 1) % polygon.size()];
            const float da = inside(a.position), db = inside(b.position);
            if (da >= 0) kept.push_back(a);
            if ((da >= 0) != (db >= 0)) kept.push_back(Between(a, b, da / (da - db)));
        }
        polygon = std::move(kept);
    }
    return polygon;
}

// SDL's software renderer works out each pixel's texture coordinates (and its colours) in 32-bit integers, from a
// corner's coordinate in texels times the triangle's area in its half-pixel units. Past 2^31 that wraps, and it reads
// far outside the texture and crashes: a background stretched over a window of 1750 by 1750 does it. A triangle whose
// product comes near is drawn as its pieces in a grid of squares small enough for any texel of its texture. The two
// halves of a quad, and the four pieces a large pair is split into, have equal areas: they are cut alike and meet.
constexpr double SOFTWARE_PRODUCT_LIMIT = double(1U << 30); // half the 32-bit range: room for its rounding
constexpr double HALF_PIXELS_PER_PIXEL_AREA = 4;            // it works in half pixels on both axes
constexpr int COLOUR_RANGE = 255;                           // colours are interpolated the same way
constexpr int TEXEL_ROUNDING = 2;                           // a coordinate may round up past the texture's side

// The largest coordinate SDL interpolates on a page of that side: its texels, or a colour channel.
double Magnitude(int pageSide) {
    return double(std::max(pageSide, COLOUR_RANGE) + TEXEL_ROUNDING);
}

// Whether the triangle is too large for the software renderer's arithmetic on a page of that side.
bool TooLargeToFill(const std::array<engine::Vertex, 3>& corners, int pageSide) {
    const glm::vec2 e1 = corners[1].position - corners[0].position, e2 = corners[2].position - corners[0].position;
    const double twiceArea = std::abs(double(e1.x) * double(e2.y) - double(e1.y) * double(e2.x));
    return HALF_PIXELS_PER_PIXEL_AREA * twiceArea * Magnitude(pageSide) >= SOFTWARE_PRODUCT_LIMIT;
}

// The side of the grid's squares in pixels: any triangle in one, its corners snapped a pixel outwards, stays clear.
float GridSide(int pageSide) {
    const double side = std::sqrt(SOFTWARE_PRODUCT_LIMIT / (HALF_PIXELS_PER_PIXEL_AREA * Magnitude(pageSide)));
    return float(std::floor(side)) - 2;
}

// Adds the convex polygon to the list as a fan, its corners on whole pixels.
void AddFan(engine::DrawList& list, std::vector<int>& indices, const std::vector<engine::Vertex>& polygon) {
    const int first = int(list.vertices.size());
    for (engine::Vertex v : polygon) {
        v.position = glm::floor(v.position + SNAP_SLACK);
        list.vertices.push_back(v);
    }
    for (int k = 1; k + 1 < int(polygon.size()); ++k)
        indices.insert(indices.end(), {first, first + k, first + k + 1});
}

// Every triangle of the list cut to the window, and those too large for the software renderer to the grid.
// `pageSides` holds the longer side of each page's texture.
void CutToWindow(engine::DrawList& list, glm::vec2 window, const std::vector<int>& pageSides) {
    for (engine::DrawBatch& batch : list.batches) {
        const int pageSide = batch.page < pageSides.size() ? pageSides[batch.page] : 0;
        const float grid = GridSide(pageSide);
        std::vector<int> indices;
        const std::uint32_t end = batch.firstIndex + batch.indexCount - batch.indexCount % 3;
        for (std::uint32_t i = batch.firstIndex; i < end; i += 3) {
            const int* tri = list.indices.data() + i;
            const std::array<engine::Vertex, 3> corners = {list.vertices[std::size_t(tri[0])],
                                                           list.vertices[std::size_t(tri[1])],
                                                           list.vertices[std::size_t(tri[2])]};
            const bool tooLarge = TooLargeToFill(corners, pageSide);
            if (!tooLarge && std::ranges::all_of(corners, [window](const engine::Vertex& v) {
                    return InsideWindow(v.position, window);
                })) {
                indices.insert(indices.end(), tri, tri + 3);
                continue;
            }
            const std::vector<engine::Vertex> cut = ClipToRect({corners.begin(), corners.end()}, {0, 0}, window);
            if (!tooLarge) {
                AddFan(list, indices, cut);
                continue;
            }
            glm::vec2 lo = window, hi{0, 0};
            for (const engine::Vertex& v : cut) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
            }
            const glm::ivec2 first{glm::floor(lo / grid)}, last{glm::ceil(hi / grid)};
            for (int row = first.y; row < last.y; ++row)
                for (int col = first.x; col < last.x; ++col) {
                    const glm::vec2 corner = glm::vec2(float(col), float(row)) * grid;
                    AddFan(list, indices, ClipToRect(cut, corner, corner + grid));
                }
        }
        batch.firstIndex = std::uint32_t(list.indices.size());
        batch.indexCount = std::uint32_t(indices.size());
        list.indices.insert(list.indices.end(), indices.begin(), indices.end());
    }
}

// The list as SDL's software renderer draws it faithfully: its corners on whole pixels, its turned and large pairs
// split, cut to the window, and its largest triangles cut smaller.
void ForSoftware(const engine::DrawList& list, glm::vec2 window, const std::vector<int>& pageSides,
                 engine::DrawList& out) {
    out.vertices = list.vertices;
    for (engine::Vertex& v : out.vertices)
        v.position = glm::floor(v.position + SNAP_SLACK);
    for (const engine::DrawBatch& batch : list.batches) {
        out.batches.push_back({batch.page, std::uint32_t(out.indices.size()), 0});
        const int* tri = list.indices.data() + batch.firstIndex;
        const std::uint32_t end = batch.indexCount - batch.indexCount % 3;
        for (std::uint32_t i = 0; i < end; i += 3) {
            const auto pair = TurnedPairAt(list, batch, i);
            if (!pair) {
                out.indices.insert(out.indices.end(), tri + i, tri + i + 3);
                continue;
            }
            const auto [alone, first, second, other] = *pair;
            const engine::Vertex a = out.vertices[std::size_t(first)], b = out.vertices[std::size_t(second)];
            engine::Vertex middle = a;
            middle.position = (a.position + b.position) / 2.f;
            middle.uv = (a.uv + b.uv) / 2.f;
            const int m = int(out.vertices.size());
            out.vertices.push_back(middle);
            for (const int v : {alone, first, m, first, other, m, other, second, m, second, alone, m})
                out.indices.push_back(v);
            i += 3; // the pair's second triangle is drawn with it
        }
        out.batches.back().indexCount = std::uint32_t(out.indices.size()) - out.batches.back().firstIndex;
    }
    CutToWindow(out, window, pageSides);
}
} // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, const Content& content)
    : m_Renderer(renderer), m_Content(content) {
    // The text library counts its users: each device holds it for as long as its fonts live, so a window's device
    // and a screenshot's never end it under each other.
    if (TTF_Init() != 0)
        spdlog::error("text rendering unavailable: {}", TTF_GetError());
    else
        m_TtfStarted = true;
    WarmPipelines();
}

// A graphics driver may build the program for a kind of drawing the first time it is asked for one, which holds that
// frame up by tens of milliseconds (a software driver takes about 40 for each): the first text of a new width could
// stall a combo's frame. Each kind the frames use (plain colour; pictures and texts in both pixel layouts, of every
// mix of sides that are and are not powers of two) is drawn once here, invisibly, and the target cleared again.
void SdlRenderDevice::WarmPipelines() {
    const SDL_Vertex clear{{0, 0}, {0, 0, 0, 0}, {0, 0}};
    const SDL_Vertex corners[3] = {clear, {{1, 0}, {0, 0, 0, 0}, {1, 0}}, {{0, 1}, {0, 0, 0, 0}, {0, 1}}};
    SDL_RenderGeometry(m_Renderer, nullptr, corners, 3, nullptr, 0);
    // A software driver specialises its programs by whether each side of the texture is a power of two.
    constexpr std::array<glm::ivec2, 4> SIDES{{{1, 1}, {3, 1}, {1, 3}, {3, 3}}};
    for (const Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888})
        for (const glm::ivec2 side : SIDES) {
            SDL_Texture* texture = SDL_CreateTexture(m_Renderer, format, SDL_TEXTUREACCESS_STATIC, side.x, side.y);
            if (!texture) continue;
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(m_Renderer, texture, corners, 3, nullptr, 0);
            SDL_RenderFlush(m_Renderer);
            SDL_DestroyTexture(texture);
        }
    SDL_RenderClear(m_Renderer);
    SDL_RenderFlush(m_Renderer);
}

SdlRenderDevice::~SdlRenderDevice() {
    for (auto& [key, font] : m_Fonts)
        TTF_CloseFont(font);
    for (Page& p : m_Pages)
        if (p.texture) SDL_DestroyTexture(p.texture);
    if (m_TtfStarted) TTF_Quit();
}

glm::ivec2 SdlRenderDevice::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    return {w, h};
}

std::uint32_t SdlRenderDevice::NewPage(int width, int height, bool atlas, SDL_Texture* texture) {
    if (!texture) {
        texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!texture) {
            spdlog::error("cannot make a {}x{} texture: {}", width, height, SDL_GetError());
            return 0;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        if (atlas) { // start transparent, so the gaps between pictures never show
            std::vector<std::uint8_t> clear(std::size_t(width) * std::size_t(height) * 4, 0);
            SDL_UpdateTexture(texture, nullptr, clear.data(), width * 4);
        }
    }
    Page page{texture, width, height, 0, 0, 0, atlas};
    if (!m_FreePages.empty()) {
        const std::uint32_t id = m_FreePages.back();
        m_FreePages.pop_back();
        m_Pages[id] = page;
        return id;
    }
    m_Pages.push_back(page);
    return std::uint32_t(m_Pages.size() - 1);
}

engine::TextureRegion SdlRenderDevice::Pack(const Image& image) {
    const int w = image.width + 2 * PADDING, h = image.height + 2 * PADDING;
    // Extrude the picture's edge pixels into the padding, so filtering at its border never picks up a neighbour.
    std::vector<std::uint8_t> padded(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x - PADDING, 0, image.width - 1),
                      sy = std::clamp(y - PADDING, 0, image.height - 1);
            std::memcpy(&padded[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4],
                        &image.rgba[(std::size_t(sy) * std::size_t(image.width) + std::size_t(sx)) * 4], 4);
        }
    std::uint32_t pageId = 0;
    SDL_Rect at{0, 0, w, h};
    if (w > ATLAS_SIZE / 2 || h > ATLAS_SIZE / 2) {
        pageId = NewPage(w, h, false); // a big picture (a background) has a page of its own
    } else {
        for (std::uint32_t id = 1; id < m_Pages.size() && !pageId; ++id) {
            Page& p = m_Pages[id];
            if (!p.atlas) continue;
            if (p.shelfX + w > p.width) { // next shelf
                p.shelfY += p.shelfHeight;
                p.shelfX = 0;
                p.shelfHeight = 0;
            }
            if (p.shelfY + h <= p.height) pageId = id;
        }
        if (!pageId) pageId = NewPage(ATLAS_SIZE, ATLAS_SIZE, true);
        if (pageId) {
            Page& p = m_Pages[pageId];
            at.x = p.shelfX;
            at.y = p.shelfY;
            p.shelfX += w;
            p.shelfHeight = std::max(p.shelfHeight, h);
        }
    }
    if (!pageId) return {};
    const Page& p = m_Pages[pageId];
    SDL_UpdateTexture(p.texture, &at, padded.data(), w * 4);
    const float pw = float(p.width), ph = float(p.height);
    return {pageId,
            {float(at.x + PADDING) / pw, float(at.y + PADDING) / ph, float(at.x + PADDING + image.width) / pw,
             float(at.y + PADDING + image.height) / ph},
            {image.width, image.height}};
}

engine::TextureRegion SdlRenderDevice::Picture(std::string_view path) {
    std::string key(path);
    if (auto it = m_Pictures.find(key); it != m_Pictures.end()) return it->second;
    engine::TextureRegion region;
    if (auto bytes = m_Content.ReadBytes(path)) {
        if (auto image = DecodeImage(*bytes); image && image->width > 0 && image->height > 0)
            region = Pack(*image);
        else
            spdlog::warn("picture '{}' could not be decoded", path);
    } else {
        spdlog::warn("picture '{}' is missing", path);
    }
    m_Pictures.emplace(std::move(key), region); // a missing picture is asked for once, not every frame
    return region;
}

void SdlRenderDevice::SupplyPicture(std::string_view name, const engine::Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4) {
        spdlog::warn("picture '{}' was given malformed pixels; not shown", name);
        return;
    }
    m_Pictures.insert_or_assign(std::string(name), Pack(image));
}

TTF_Font* SdlRenderDevice::Font(std::string_view path, int pixelHeight) {
    auto key = std::make_pair(std::string(path), pixelHeight);
    if (auto it = m_Fonts.find(key); it != m_Fonts.end()) return it->second;
    auto bytesIt = m_FontBytes.find(key.first);
    if (bytesIt == m_FontBytes.end()) {
        auto bytes = m_Content.ReadBytes(path);
        if (!bytes) spdlog::warn("font '{}' is missing", path);
        bytesIt = m_FontBytes.emplace(key.first, bytes.value_or(std::vector<std::uint8_t>{})).first;
    }
    TTF_Font* font = nullptr;
    if (!bytesIt->second.empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytesIt->second.data(), int(bytesIt->second.size()));
        font = TTF_OpenFontRW(rw, 1, pixelHeight);
        if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    m_Fonts.emplace(std::move(key), font);
    return font;
}

engine::TextureRegion SdlRenderDevice::Text(std::string_view fontPath, std::string_view text, int pixelHeight) {
    std::string key = std::string(fontPath) + '\x1f' + std::to_string(pixelHeight) + '\x1f' + std::string(text);
    if (auto it = m_Texts.find(key); it != m_Texts.end()) {
        it->second.lastUsed = m_Frame;
        return it->second.region;
    }
    engine::TextureRegion region;
    if (TTF_Font* font = Font(fontPath, pixelHeight)) {
        // A text with line breaks ("\n", or "\r\n") is drawn as its lines one under another, each centred.
        std::string lines;
        for (const char c : text)
            if (c != '\r') lines.push_back(c);
        const bool broken = lines.find('\n') != std::string::npos;
        if (broken) TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
        constexpr SDL_Color WHITE{255, 255, 255, 255};
        if (SDL_Surface* s = broken ? TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), WHITE, 0)
                                    : TTF_RenderUTF8_Blended(font, lines.c_str(), WHITE)) {
            SDL_Texture* texture = SDL_CreateTextureFromSurface(m_Renderer, s);
            if (texture) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                region = {NewPage(s->w, s->h, false, texture), {0, 0, 1, 1}, {s->w, s->h}};
            }
            SDL_FreeSurface(s);
        }
    }
    if (m_Texts.size() >= MAX_TEXTS) EvictTexts();
    m_Texts.emplace(std::move(key), TextEntry{region, m_Frame});
    return region;
}

void SdlRenderDevice::EvictTexts() {
    for (auto it = m_Texts.begin(); it != m_Texts.end();) {
        // A text handed out for the frame being built stays: its page must not be freed and given to another.
        const std::uint64_t unused = m_Frame - it->second.lastUsed;
        if (unused > TEXT_KEEP_FRAMES || (unused > 0 && m_Texts.size() >= MAX_TEXTS)) {
            if (const std::uint32_t page = it->second.region.page) {
                SDL_DestroyTexture(m_Pages[page].texture);
                m_Pages[page] = Page{};
                m_FreePages.push_back(page);
            }
            it = m_Texts.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderDevice::Present(const engine::DrawList& list) {
    ++m_Frame;
    const auto c = list.clearColor;
    SDL_SetRenderDrawColor(m_Renderer, Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), 255);
    SDL_RenderClear(m_Renderer);
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(m_Renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    engine::DrawList faithful;
    int width = 0, height = 0;
    if (software) {
        SDL_GetRendererOutputSize(m_Renderer, &width, &height);
        std::vector<int> pageSides;
        pageSides.reserve(m_Pages.size());
        for (const Page& p : m_Pages)
            pageSides.push_back(std::max(p.width, p.height));
        ForSoftware(list, {float(width), float(height)}, pageSides, faithful);
    }
    const engine::DrawList& drawn = software ? faithful : list;
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(drawn.vertices.data());
    for (const engine::DrawBatch& b : drawn.batches) {
        if (b.indexCount == 0) continue;
        SDL_Texture* texture = b.page < m_Pages.size() ? m_Pages[b.page].texture : nullptr;
        SDL_RenderGeometry(m_Renderer, texture, vertices, int(drawn.vertices.size()),
                           drawn.indices.data() + b.firstIndex, int(b.indexCount));
    }
    if (m_ShowsFrames) SDL_RenderPresent(m_Renderer);
}

} // namespace wc::platform
