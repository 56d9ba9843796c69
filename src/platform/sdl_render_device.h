#pragma once
// Draws the engine's frames through an SDL renderer: the window's, or a software renderer on a surface for
// screenshots taken without a display.
//
// Pictures are packed into a few large texture pages on first use, so a frame of cells and pieces is one or two
// geometry calls. Texts are rendered once per font, size and string and kept while they are used.
#include "engine/draw_list.h"
#include "engine/render_device.h"
#include "platform/content.h"
#include "platform/image_codec.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace wc::platform {

class SdlRenderDevice : public engine::RenderDevice {
public:
    // Draws with `renderer` (not owned); pictures and fonts come from `content`.
    SdlRenderDevice(SDL_Renderer* renderer, const Content& content);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    glm::ivec2 OutputSize() const override;
    engine::TextureRegion Picture(std::string_view path) override;
    // The image is packed like a content picture; the space of one it replaces is not given back.
    void SupplyPicture(std::string_view name, const engine::Image& image) override;
    engine::TextureRegion Text(std::string_view font, std::string_view text, int pixelHeight) override;
    void Present(const engine::DrawList& list) override;
    // Whether Present also shows the frame in a window (false for a surface).
    void SetShowsFrames(bool shows) { m_ShowsFrames = shows; }

private:
    void WarmPipelines();
    struct Page {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0; // where the next picture goes
        bool atlas = false;
    };
    struct TextEntry {
        engine::TextureRegion region;
        std::uint64_t lastUsed = 0;
    };

    engine::TextureRegion Pack(const Image& image);
    std::uint32_t NewPage(int width, int height, bool atlas, SDL_Texture* texture = nullptr);
    TTF_Font* Font(std::string_view path, int pixelHeight);
    void EvictTexts();

    SDL_Renderer* m_Renderer;
    const Content& m_Content;
    std::vector<Page> m_Pages{Page{}}; // page 0 is "no texture"
    std::vector<std::uint32_t> m_FreePages;
    std::unordered_map<std::string, engine::TextureRegion> m_Pictures;
    std::unordered_map<std::string, TextEntry> m_Texts;
    std::map<std::pair<std::string, int>, TTF_Font*> m_Fonts;
    std::map<std::string, std::vector<std::uint8_t>> m_FontBytes; // TTF reads from memory for the font's life
    std::uint64_t m_Frame = 0;
    bool m_ShowsFrames = true;
    bool m_TtfStarted = false;
};

} // namespace wc::platform
