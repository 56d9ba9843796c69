#include "drawn_frame.h"

#include "board.h"
#include "engine/camera.h"
#include "engine/drawable.h"
#include "engine/world.h"
#include "platform/content.h"
#include "platform/folders.h"
#include "platform/image_codec.h"
#include "platform/window.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <spdlog/spdlog.h>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace wc::bench {

namespace {

constexpr double DRAWN_GOAL = 2;                                        // within twice the floor
constexpr int WINDOW_WIDTH = DRAWN_WIDTH, WINDOW_HEIGHT = DRAWN_HEIGHT; // the design's own size
// The window's flags, as the player's window has them, so that the floor draws into the same kind of window.
constexpr Uint32 WINDOW_FLAGS = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

// SDL's video drivers that start without any display to show a window on.
constexpr std::array<std::string_view, 3> DRIVERS_WITHOUT_DISPLAY = {"offscreen", "dummy", "evdev"};

constexpr int PIECE_KINDS = 6;
constexpr std::string_view BACKGROUND_PICTURE = "pictures/background.png";
constexpr std::array<std::string_view, 2> CELL_PICTURES = {"pictures/cell_dark.png", "pictures/cell_light.png"};
constexpr std::array<std::string_view, PIECE_KINDS> PIECE_PICTURES = {"pictures/piece_0.png", "pictures/piece_1.png",
                                                                      "pictures/piece_2.png", "pictures/piece_3.png",
                                                                      "pictures/piece_4.png", "pictures/piece_5.png"};
constexpr int BACKGROUND_ORDER = -1, CELL_ORDER = 0, PIECE_ORDER = 1; // sorting orders: back to front
constexpr int PICTURE_PIXELS = 128;                                   // a cell's or a piece's picture is square

// The kind of the piece on a cell: a pattern that mixes every kind over the board.
int PieceKind(int row, int column) {
    return (row * 2 + column) % PIECE_KINDS;
}

// --- pictures ---

std::uint32_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16 | std::uint32_t(a) << 24;
}

platform::Image FilledImage(int width, int height) {
    return {width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
}

void SetPixel(platform::Image& image, int x, int y, std::uint32_t rgba) {
    const std::size_t at = (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4;
    for (std::size_t i = 0; i < 4; ++i)
        image.rgba[at + i] = std::uint8_t(rgba >> (8 * i));
}

// A round cake of one colour with a soft edge, transparent around it.
platform::Image MakePiece(int kind) {
    constexpr std::array<std::array<std::uint8_t, 3>, PIECE_KINDS> COLOURS = {
        {{70, 130, 230}, {230, 80, 90}, {250, 200, 60}, {90, 190, 100}, {170, 90, 210}, {250, 150, 60}}};
    constexpr float RADIUS = 54;
    platform::Image image = FilledImage(PICTURE_PIXELS, PICTURE_PIXELS);
    const float centre = float(PICTURE_PIXELS) / 2;
    for (int y = 0; y < PICTURE_PIXELS; ++y)
        for (int x = 0; x < PICTURE_PIXELS; ++x) {
            const float distance = std::hypot(float(x) + 0.5f - centre, float(y) + 0.5f - centre);
            const float cover = std::clamp(RADIUS - distance, 0.f, 1.f);
            const auto& c = COLOURS[std::size_t(kind)];
            SetPixel(image, x, y, Pack(c[0], c[1], c[2], std::uint8_t(std::lround(cover * 255))));
        }
    return image;
}

// An opaque cell face with a darker seam at its edge, where it meets its neighbours.
platform::Image MakeCell(bool light) {
    constexpr int SEAM = 2;
    platform::Image image = FilledImage(PICTURE_PIXELS, PICTURE_PIXELS);
    const std::uint32_t face = light ? Pack(120, 80, 150, 255) : Pack(90, 55, 115, 255);
    const std::uint32_t seam = Pack(40, 20, 55, 255);
    for (int y = 0; y < PICTURE_PIXELS; ++y)
        for (int x = 0; x < PICTURE_PIXELS; ++x) {
            const bool edge = std::min({x, y, PICTURE_PIXELS - 1 - x, PICTURE_PIXELS - 1 - y}) < SEAM;
            SetPixel(image, x, y, edge ? seam : face);
        }
    return image;
}

// An opaque sky from plum at the top to rose at the bottom, the size of the design.
platform::Image MakeBackground() {
    platform::Image image = FilledImage(WINDOW_WIDTH, WINDOW_HEIGHT);
    for (int y = 0; y < WINDOW_HEIGHT; ++y) {
        const float t = float(y) / float(WINDOW_HEIGHT - 1);
        const std::uint32_t rgba =
            Pack(std::uint8_t(60 + 150 * t), std::uint8_t(30 + 70 * t), std::uint8_t(90 + 40 * t), 255);
        for (int x = 0; x < WINDOW_WIDTH; ++x)
            SetPixel(image, x, y, rgba);
    }
    return image;
}

// The content the drawn board reads its pictures from: the built game's, or, when the build has not made them, plain
// pictures made here in a scratch folder of our own (removed again at the end), so the figure is measured anyway.
class BoardContent {
public:
    explicit BoardContent(const char* argv0) {
        m_Content = std::make_unique<platform::Content>(platform::DefaultContentDir(), std::nullopt, argv0);
        if (HasAllPictures()) return;
        m_Content.reset(); // one content at a time
        m_Scratch = std::filesystem::temp_directory_path() / fmt::format("wobblecrest-bench-{}", getpid());
        std::filesystem::create_directories(m_Scratch / "pictures");
        bool written = platform::WritePng(m_Scratch / BACKGROUND_PICTURE, MakeBackground());
        for (std::size_t i = 0; i < CELL_PICTURES.size(); ++i)
            written = platform::WritePng(m_Scratch / CELL_PICTURES[i], MakeCell(i == 1)) && written;
        for (int kind = 0; kind < PIECE_KINDS; ++kind)
            written = platform::WritePng(m_Scratch / PIECE_PICTURES[std::size_t(kind)], MakePiece(kind)) && written;
        if (!written) spdlog::warn("could not write every picture to {}", m_Scratch.string());
        m_Content = std::make_unique<platform::Content>(m_Scratch, std::nullopt, argv0);
    }
    BoardContent(const BoardContent&) = delete;
    BoardContent& operator=(const BoardContent&) = delete;
    ~BoardContent() {
        m_Content.reset();
        std::error_code ignored;
        if (!m_Scratch.empty()) std::filesystem::remove_all(m_Scratch, ignored);
    }

    const platform::Content& Get() const { return *m_Content; }
    // Whether the pictures were made here rather than by the build.
    bool MadeHere() const { return !m_Scratch.empty(); }

private:
    bool HasAllPictures() const {
        bool all = m_Content->Exists(BACKGROUND_PICTURE);
        for (const std::string_view p : CELL_PICTURES)
            all = all && m_Content->Exists(p);
        for (const std::string_view p : PIECE_PICTURES)
            all = all && m_Content->Exists(p);
        return all;
    }

    std::filesystem::path m_Scratch;
    std::unique_ptr<platform::Content> m_Content;
};

// --- ours: the engine ---

engine::SpriteRenderer& AddSprite(engine::World& world, std::string name, glm::vec3 position, std::string_view picture,
                                  glm::vec2 size, int sortingOrder) {
    engine::GameObject& object = world.CreateObject(std::move(name));
    object.SetLocalPosition(position);
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.m_Picture = std::string(picture);
    sprite.m_Size = size;
    sprite.m_SortingOrder = sortingOrder;
    return sprite;
}

void BuildDrawnBoard(engine::World& world, engine::Scene&) {
    world.CreateObject("camera").AddComponent<engine::Camera>();
    AddSprite(world, "background", {0, 0, 0}, BACKGROUND_PICTURE,
              {2 * engine::DESIGN_HALF_WIDTH, 2 * engine::DESIGN_HALF_HEIGHT}, BACKGROUND_ORDER);
    for (int row = 0; row < BOARD_SIDE; ++row)
        for (int column = 0; column < BOARD_SIDE; ++column)
            AddSprite(world, "cell", CellCentre(row, column), CELL_PICTURES[std::size_t((row + column) % 2)],
                      glm::vec2(CELL_UNITS), CELL_ORDER);
    for (int row = 0; row < BOARD_SIDE; ++row)
        for (int column = 0; column < BOARD_SIDE; ++column)
            AddSprite(world, "piece", CellCentre(row, column), PIECE_PICTURES[std::size_t(PieceKind(row, column))],
                      glm::vec2(CELL_UNITS), PIECE_ORDER);
}

std::string RendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return "none";
    return info.name;
}

struct Timing {
    double msPerFrame = 0;
    std::string renderer;
    glm::ivec2 output{0};
    std::string failed; // why it could not be drawn; empty when it was
};

Timing Failed(std::string why) {
    Timing timing;
    timing.failed = std::move(why);
    return timing;
}

// Draws `plan.warmUpFrames`, then times `plan.frames` calls of `frame`.
template <class Frame> double TimeFrames(const DrawnPlan& plan, Frame&& frame) {
    for (int f = 0; f < plan.warmUpFrames; ++f)
        frame();
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < plan.frames; ++f)
        frame();
    return Milliseconds(std::chrono::steady_clock::now() - start) / plan.frames;
}

Timing TimeEngine(const DrawnPlan& plan, const char* argv0) {
    const BoardContent content(argv0);
    if (content.MadeHere()) fmt::print("drawn frame: the build's pictures are missing; drawing plain ones made here\n");
    platform::Window window("wobblecrest-bench", WINDOW_WIDTH, WINDOW_HEIGHT, content.Get());
    if (!window.Valid()) return Failed("no window");
    Timing timing;
    timing.renderer = RendererName(SDL_GetRenderer(window.Handle()));
    timing.output = window.Device().OutputSize();
    engine::World world({.seed = 1, .headless = false});
    world.RegisterScene("board", BuildDrawnBoard);
    world.LoadScene("board");
    world.SetScreenSize(timing.output);
    world.SetRenderDevice(&window.Device());
    timing.msPerFrame = TimeFrames(plan, [&] { world.Step(FRAME_SECONDS); });
    world.SetRenderDevice(nullptr);
    return timing;
}

// --- the floor: plain SDL copies of the same quads ---

// A texture of one colour, filled from memory.
SDL_Texture* SolidTexture(SDL_Renderer* renderer, int width, int height, std::uint32_t argb, SDL_BlendMode blend) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return nullptr;
    const std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), argb);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * int(sizeof(std::uint32_t)));
    SDL_SetTextureBlendMode(texture, blend);
    return texture;
}

// Where the cells, then the pieces, land in a window of that size, as the engine's camera would place them.
std::vector<SDL_FRect> BoardQuads(glm::ivec2 output) {
    const float w = float(output.x), h = float(output.y);
    const float pixelsPerUnit = std::min(w / (2 * engine::DESIGN_HALF_WIDTH), h / (2 * engine::DESIGN_HALF_HEIGHT));
    const float side = CELL_UNITS * pixelsPerUnit;
    std::vector<SDL_FRect> quads;
    for (int layer = 0; layer < 2; ++layer)
        for (int row = 0; row < BOARD_SIDE; ++row)
            for (int column = 0; column < BOARD_SIDE; ++column) {
                const glm::vec3 c = CellCentre(row, column);
                quads.push_back(
                    {w / 2 + c.x * pixelsPerUnit - side / 2, h / 2 - c.y * pixelsPerUnit - side / 2, side, side});
            }
    return quads;
}

Timing TimeFloor(const DrawnPlan& plan) {
    constexpr std::uint32_t BACKGROUND_ARGB = 0xFF603060, PIECE_ARGB = 0xC0804080;
    SDL_Window* window = SDL_CreateWindow("wobblecrest-bench floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_FLAGS);
    if (!window) return Failed(fmt::format("no window: {}", SDL_GetError()));
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    Timing timing;
    timing.renderer = RendererName(renderer);
    SDL_Texture* background = nullptr;
    SDL_Texture* piece = nullptr;
    if (renderer) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        timing.output = {w, h};
        background = SolidTexture(renderer, WINDOW_WIDTH, WINDOW_HEIGHT, BACKGROUND_ARGB, SDL_BLENDMODE_NONE);
        piece = SolidTexture(renderer, PICTURE_PIXELS, PICTURE_PIXELS, PIECE_ARGB, SDL_BLENDMODE_BLEND);
    }
    if (background && piece) {
        const std::vector<SDL_FRect> quads = BoardQuads(timing.output);
        timing.msPerFrame = TimeFrames(plan, [&] {
            SDL_RenderCopy(renderer, background, nullptr, nullptr);
            for (const SDL_FRect& quad : quads)
                SDL_RenderCopyF(renderer, piece, nullptr, &quad);
            SDL_RenderPresent(renderer);
        });
    } else {
        timing.failed = fmt::format("cannot draw: {}", SDL_GetError());
    }
    if (piece) SDL_DestroyTexture(piece);
    if (background) SDL_DestroyTexture(background);
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return timing;
}

} // namespace

bool StartDrawing() {
    // Both draw through SDL's OpenGL renderer. Naming a driver turns SDL's batching of draw calls off unless it is
    // asked for; the player's window gets it by default, so both keep it. Frames are not paced by the display here.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver ||
        std::ranges::find(DRIVERS_WITHOUT_DISPLAY, std::string_view(driver)) != DRIVERS_WITHOUT_DISPLAY.end()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    return true;
}

void StopDrawing() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double DrawnFloorMs(const DrawnPlan& plan, std::string& why) {
    const Timing floor = TimeFloor(plan);
    why = floor.failed;
    return floor.msPerFrame;
}

Figure MeasureDrawnFrame(const DrawnPlan& plan, const char* argv0) {
    Figure figure;
    figure.name = "drawn frame";
    figure.unit = "ms";
    figure.goal = DRAWN_GOAL;
    if (!StartDrawing()) {
        figure.skipped = "no display";
        return figure;
    }
    const Timing floor = TimeFloor(plan);
    const Timing ours = floor.failed.empty() ? TimeEngine(plan, argv0) : Timing{};
    StopDrawing();
    if (!floor.failed.empty() || !ours.failed.empty()) {
        figure.skipped = floor.failed.empty() ? ours.failed : floor.failed;
        return figure;
    }
    const std::string renderer =
        ours.renderer == floor.renderer ? ours.renderer : fmt::format("{}, floor {}", ours.renderer, floor.renderer);
    fmt::print("drawn frame: renderer {}, {}x{} pixels\n", renderer, ours.output.x, ours.output.y);
    figure.name = fmt::format("drawn frame ({} cells, {} pieces, background, {}x{}, {})", BOARD_CELLS, BOARD_CELLS,
                              ours.output.x, ours.output.y, renderer);
    figure.ours = ours.msPerFrame;
    figure.floor = floor.msPerFrame;
    return figure;
}

} // namespace wc::bench
