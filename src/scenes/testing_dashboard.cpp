/*
 * Builds a panel under the given canvas: a tinted card, then a column of empty text lines whose
 * handles go, top line first, to the component on the panel. The panel is switched off only once
 * it is complete, and the caller gets a handle to the component.
 */
#include "scenes/testing_dashboard.h"

#include "devtools/play_test.h"
#include "engine/drawable.h"
#include "scenes/hud_parts.h"

#include <fmt/format.h>
#include <vector>

namespace wc {

namespace {

using namespace engine;

constexpr glm::vec3 DASHBOARD_AT{0, 8.5f, -2};
constexpr glm::vec2 CARD_SIZE{4.6f, 2.1f};
constexpr glm::vec4 CARD_TINT{0.18f, 0.05f, 0.14f, 0.8f};
constexpr int LINES = 4; // runs, fewest moves, most moves, average moves
constexpr float LINE_HEIGHT = 0.38f, LINE_SPACING = 0.45f;
// Offsets from the card's centre. The line positions run 0.68, 0.23, -0.22 and -0.67, about even
// above and below it; the left edge at -2.05 leaves 0.25 inside the card's half width of 2.3.
constexpr float TEXT_LEFT = -2.05f, TEXT_TOP = 0.68f;
constexpr int CARD_ORDER = 18, TEXT_ORDER = 19; // over the display, under its popups (from 20)

} // namespace

Handle<TestingDashboard> BuildTestingDashboard(World& world, GameObject& canvas) {
    GameObject& panel = world.CreateObject("TestingDashboard", &canvas);
    panel.SetLocalPosition(DASHBOARD_AT);
    hud::Sprite(world, panel, "DashboardCard", "panel", {0, 0, 0}, CARD_SIZE, CARD_ORDER).m_Color = CARD_TINT;
    std::vector<Handle<TextRenderer>> lines;
    for (int i = 0; i < LINES; ++i) {
        TextRenderer& line = hud::Text(world, panel, fmt::format("DashboardLine{}", i + 1), "",
                                       {TEXT_LEFT, TEXT_TOP - LINE_SPACING * float(i), 0}, LINE_HEIGHT, TEXT_ORDER,
                                       hud::WHITE, hud::NONE);
        line.m_Align = Align::Left;
        lines.push_back(MakeHandle(line));
    }
    auto& dashboard = panel.AddComponent<TestingDashboard>(std::move(lines));
    panel.SetActive(false);
    return MakeHandle(dashboard);
}

} // namespace wc
