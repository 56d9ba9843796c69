#include "platform/sdl_render_device.h"

#include <algorithm>
#include <cstring>
#include <spdlog/spdlog.h>

namespace wc::platform {

namespace {
constexpr int ATLAS_SIZE = 2048;
constexpr int PADDING = 2;             // pixels of extruded edge around each packed picture
constexpr std::size_t MAX_TEXTS = 600; // rendered strings kept before the least used go
constexpr std::uint64_t TEXT_KEEP_FRAMES = 120;
} // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, const Content& content)
    : m_Renderer(renderer), m_Content(content) {
    // The text library counts its users: each device holds it for as long as its fonts live, so a window's device
    // and a screenshot's never end it under each other.
    if (TTF_Init() != 0)
        spdlog::error("text rendering unavailable: {}", TTF_GetError());
    else
        m_TtfStarted = true;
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
        const std::string line(text);
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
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
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.vertices.data());
    for (const engine::DrawBatch& b : list.batches) {
        if (b.indexCount == 0) continue;
        SDL_Texture* texture = b.page < m_Pages.size() ? m_Pages[b.page].texture : nullptr;
        SDL_RenderGeometry(m_Renderer, texture, vertices, int(list.vertices.size()), list.indices.data() + b.firstIndex,
                           int(b.indexCount));
    }
    if (m_ShowsFrames) SDL_RenderPresent(m_Renderer);
}

} // namespace wc::platform
