/*
 * Carries Dear ImGui's frames into the engine: it feeds the widgets size, time and input, and
 * later turns their finished triangles into the engine's own vertices, indices and batches. The
 * constructor makes the context and hands the font atlas to the world as a picture, which `Draw`
 * looks up by name. Each frame runs `NewFrame`, the widgets, then `EndFrame`; `Draw` comes after
 * that and reads the result without changing the layer.
 */
#include "devtools/imgui_layer.h"

#include "engine/image.h"
#include "engine/input.h"
#include "engine/render_device.h"

#include <algorithm>
#include <array>
#include <imgui.h>
#include <spdlog/spdlog.h>

namespace wc {

namespace {

// Set by the constructor and cleared by the destructor; the pointer does not own the layer.
ImGuiLayer* s_Current = nullptr;
constexpr float SMALLEST_FRAME = 1.0f / 1000; // the widgets refuse a frame of no time
constexpr int MAX_CLIPPED = 12;               // corners a triangle cut by a rectangle can have

using engine::DrawList;
using engine::Vertex;

// The widgets' colours for the editor: the game's berry and cream.
void Style() {
    ImGui::StyleColorsLight();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 6;
    style.FrameRounding = 4;
    style.GrabRounding = 4;
    style.WindowBorderSize = 1;
    style.ItemSpacing = {6, 5};
    ImVec4* colors = style.Colors;
    const ImVec4 berry{0.62f, 0.17f, 0.36f, 1}, berryLight{0.80f, 0.34f, 0.53f, 1}, cream{1.0f, 0.96f, 0.92f, 0.97f};
    colors[ImGuiCol_WindowBg] = cream;
    colors[ImGuiCol_TitleBg] = berry;
    colors[ImGuiCol_TitleBgActive] = berry;
    colors[ImGuiCol_TitleBgCollapsed] = berryLight;
    colors[ImGuiCol_Text] = {0.22f, 0.08f, 0.15f, 1};
    colors[ImGuiCol_Button] = {0.98f, 0.82f, 0.88f, 1};
    colors[ImGuiCol_ButtonHovered] = {0.95f, 0.68f, 0.79f, 1};
    colors[ImGuiCol_ButtonActive] = berryLight;
    colors[ImGuiCol_FrameBg] = {1, 1, 1, 1};
    colors[ImGuiCol_FrameBgHovered] = {0.99f, 0.90f, 0.94f, 1};
    colors[ImGuiCol_Header] = {0.98f, 0.82f, 0.88f, 1};
    colors[ImGuiCol_HeaderHovered] = {0.95f, 0.68f, 0.79f, 1};
    colors[ImGuiCol_HeaderActive] = berryLight;
    colors[ImGuiCol_CheckMark] = berry;
    colors[ImGuiCol_SliderGrab] = berryLight;
    colors[ImGuiCol_Separator] = {0.85f, 0.70f, 0.77f, 1};
}

Vertex ToVertex(const ImDrawVert& v, glm::vec2 origin, glm::vec2 scale, glm::vec4 uv) {
    const ImU32 c = v.col; // red in the lowest byte
    const glm::vec2 texel{uv.x + v.uv.x * (uv.z - uv.x), uv.y + v.uv.y * (uv.w - uv.y)};
    return {(glm::vec2(v.pos.x, v.pos.y) - origin) * scale,
            std::uint8_t(c & 0xFF),
            std::uint8_t((c >> 8) & 0xFF),
            std::uint8_t((c >> 16) & 0xFF),
            std::uint8_t((c >> 24) & 0xFF),
            texel};
}

// `rect` is left, top, width and height. Points on the edge count as inside, so a widget that
// exactly fills its clip area is not cut.
bool Inside(glm::vec2 p, glm::vec4 rect) {
    return p.x >= rect.x && p.y >= rect.y && p.x <= rect.x + rect.z && p.y <= rect.y + rect.w;
}

// The triangle's part inside the rectangle as a fan of new corners; their colours cut as the positions are.
void AddClipped(DrawList& out, const std::array<Vertex, 3>& t, glm::vec4 rect) {
    const glm::vec2 points[3] = {t[0].position, t[1].position, t[2].position};
    const glm::vec2 uvs[3] = {t[0].uv, t[1].uv, t[2].uv};
    // `ClipToRect` carries one pair of values along with the positions, so the four colour
    // channels travel as two pairs in two further runs.
    const glm::vec2 rg[3] = {{t[0].r, t[0].g}, {t[1].r, t[1].g}, {t[2].r, t[2].g}};
    const glm::vec2 ba[3] = {{t[0].b, t[0].a}, {t[1].b, t[1].a}, {t[2].b, t[2].a}};
    glm::vec2 outPoints[MAX_CLIPPED], outUvs[MAX_CLIPPED], outRg[MAX_CLIPPED], outBa[MAX_CLIPPED];
    const int n = engine::DrawBuilder::ClipToRect(points, uvs, 3, rect, outPoints, outUvs);
    // Fewer than three corners have no area: nothing is added.
    if (n < 3) return;
    engine::DrawBuilder::ClipToRect(points, rg, 3, rect, outPoints, outRg);
    engine::DrawBuilder::ClipToRect(points, ba, 3, rect, outPoints, outBa);
    const int base = int(out.vertices.size());
    // Adding a half before the cut to a whole number rounds to nearest: 127.6 becomes 128.
    const auto byte = [](float v) { return std::uint8_t(std::clamp(v + 0.5f, 0.f, 255.f)); };
    for (int i = 0; i < n; ++i)
        out.vertices.push_back(
            {outPoints[i], byte(outRg[i].x), byte(outRg[i].y), byte(outBa[i].x), byte(outBa[i].y), outUvs[i]});
    // Five corners give the triangles 0-1-2, 0-2-3 and 0-3-4: nine indices, the 3 * (5 - 2) added
    // to the batch below. The caller must already have opened that batch.
    for (int i = 1; i + 1 < n; ++i) {
        out.indices.push_back(base);
        out.indices.push_back(base + i);
        out.indices.push_back(base + i + 1);
    }
    out.batches.back().indexCount += std::uint32_t(3 * (n - 2));
}

} // namespace

ImGuiLayer::ImGuiLayer(engine::World& world, std::optional<std::vector<std::uint8_t>> font)
    : m_World(world), m_Font(std::move(font)) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // the panels open where the tool puts them, every time
    io.LogFilename = nullptr;
    Style();
    if (m_Font && !m_Font->empty()) {
        ImFontConfig config;
        // The bytes stay in `m_Font`, so the atlas must not free them.
        config.FontDataOwnedByAtlas = false;
        config.OversampleH = 2;
        if (!io.Fonts->AddFontFromMemoryTTF(m_Font->data(), int(m_Font->size()), FONT_PIXELS, &config))
            spdlog::warn("the editor's type could not be read: it uses the toolkit's own");
    }
    // Without a game font, or when it could not be added, the atlas still needs one font to build
    // from.
    if (io.Fonts->Fonts.empty()) io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    // The pixels belong to the atlas, so they are copied, four bytes each.
    engine::Image atlas{width, height, std::vector<std::uint8_t>(pixels, pixels + std::size_t(width * height * 4))};
    world.SupplyPicture(FONT_PICTURE, std::move(atlas));
    io.Fonts->SetTexID(nullptr); // one texture: the atlas, found by name when drawn
    s_Current = this;
}

// The context goes first: `m_Font` is destroyed after this body, so the atlas never outlives the
// bytes it points to.
ImGuiLayer::~ImGuiLayer() {
    if (s_Current == this) s_Current = nullptr;
    ImGui::DestroyContext();
}

ImGuiLayer* ImGuiLayer::Current() {
    return s_Current;
}

// Stands in for a platform back-end. It must set the size and time before `ImGui::NewFrame`, and
// it passes on the first mouse button and typed text alone.
void ImGuiLayer::FeedFromEngine() {
    ImGuiIO& io = ImGui::GetIO();
    const glm::ivec2 screen = m_World.ScreenSize();
    io.DisplaySize = {float(std::max(screen.x, 1)), float(std::max(screen.y, 1))};
    io.DisplayFramebufferScale = {1, 1};
    io.DeltaTime = std::max(m_World.Time().unscaledDeltaTime, SMALLEST_FRAME);
    const engine::Input& input = m_World.GetInput();
    io.MousePos = {input.PointerScreen().x, input.PointerScreen().y};
    io.MouseDown[0] = input.PointerHeld();
    if (!input.TextTyped().empty()) io.AddInputCharactersUTF8(input.TextTyped().c_str());
}

void ImGuiLayer::NewFrame() {
    // ImGui needs one frame closed before the next begins, so a frame left open is ended here.
    if (m_InFrame) EndFrame();
    if (m_PlatformNewFrame) {
        m_PlatformNewFrame();
        // The renderer's pixels may be more than the window's points (a high-density display).
        ImGuiIO& io = ImGui::GetIO();
        const glm::ivec2 pixels = m_World.ScreenSize();
        // A window of no size would divide by zero. Otherwise 2560 pixels over 1280 points give a
        // scale of 2.
        if (io.DisplaySize.x > 0 && io.DisplaySize.y > 0)
            io.DisplayFramebufferScale = {float(pixels.x) / io.DisplaySize.x, float(pixels.y) / io.DisplaySize.y};
        io.DeltaTime = std::max(io.DeltaTime, SMALLEST_FRAME);
    } else {
        FeedFromEngine();
    }
    ImGui::NewFrame();
    m_InFrame = true;
}

void ImGuiLayer::EndFrame() {
    if (!m_InFrame) return;
    ImGui::Render();
    m_InFrame = false;
    m_HasFrame = true;
}

bool ImGuiLayer::WantsMouse() const {
    // ImGui works this out in its `NewFrame`, so the answer belongs to the latest frame begun.
    return ImGui::GetIO().WantCaptureMouse;
}

bool ImGuiLayer::WantsKeys() const {
    return ImGui::GetIO().WantCaptureKeyboard;
}

void ImGuiLayer::Draw(engine::RenderDevice& device, DrawList& list) const {
    const ImDrawData* data = ImGui::GetDrawData();
    // Between `NewFrame` and `EndFrame` the draw data is not valid, so a draw at that moment adds
    // no widgets.
    if (!m_HasFrame || !data || !data->Valid) return;
    const engine::TextureRegion atlas = device.Picture(FONT_PICTURE);
    if (!atlas) return;
    const glm::vec2 origin{data->DisplayPos.x, data->DisplayPos.y};
    const glm::vec2 scale{data->FramebufferScale.x, data->FramebufferScale.y};
    // Joins the last batch when it uses the atlas's page already, otherwise opens an empty one at
    // the current end of the indices. Every triangle below counts towards this batch.
    if (list.batches.empty() || list.batches.back().page != atlas.page)
        list.batches.push_back({atlas.page, std::uint32_t(list.indices.size()), 0});
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList& widgets = *data->CmdLists[l];
        for (const ImDrawCmd& cmd : widgets.CmdBuffer) {
            if (cmd.UserCallback) continue; // the editor draws nothing of its own inside the widgets
            // ImGui gives the clip area as two corners in display units; it is brought to the same
            // pixels as the vertices, then turned into a corner and a size.
            const glm::vec2 clipMin = (glm::vec2(cmd.ClipRect.x, cmd.ClipRect.y) - origin) * scale;
            const glm::vec2 clipMax = (glm::vec2(cmd.ClipRect.z, cmd.ClipRect.w) - origin) * scale;
            if (clipMax.x <= clipMin.x || clipMax.y <= clipMin.y) continue;
            const glm::vec4 rect{clipMin.x, clipMin.y, clipMax.x - clipMin.x, clipMax.y - clipMin.y};
            for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
                std::array<Vertex, 3> t;
                for (unsigned k = 0; k < 3; ++k) {
                    const ImDrawIdx index = widgets.IdxBuffer[int(cmd.IdxOffset + i + k)];
                    // Indices count from the command's own vertex offset, so both offsets are
                    // needed to find the corner.
                    t[k] = ToVertex(widgets.VtxBuffer[int(cmd.VtxOffset + index)], origin, scale, atlas.uv);
                }
                // The clip area is applied to the triangles themselves, as a batch carries no clip
                // rectangle here. Those wholly inside are copied without the cost of cutting.
                if (Inside(t[0].position, rect) && Inside(t[1].position, rect) && Inside(t[2].position, rect)) {
                    const int base = int(list.vertices.size());
                    for (const Vertex& v : t)
                        list.vertices.push_back(v);
                    list.indices.insert(list.indices.end(), {base, base + 1, base + 2});
                    list.batches.back().indexCount += 3;
                } else {
                    AddClipped(list, t, rect);
                }
            }
        }
    }
}

} // namespace wc
