/*
 * Builds the objects of one quest row under the caller's parent and gives a UIQuest on the row
 * handles to the bar, the progress text and the description. Both texts start empty and the bar
 * starts with no width, so a fresh row shows just its card and its track.
 */
#include "scenes/quest_row.h"

#include "scenes/hud_parts.h"
#include "screens/layout_rect.h"
#include "screens/ui_quest.h"

namespace wc::hud {

namespace {

using namespace engine;

constexpr glm::vec3 DESCRIPTION_AT{-3.7f, 0.35f, 0};
constexpr float DESCRIPTION_HEIGHT = 0.46f;
constexpr glm::vec3 TRACK_AT{-0.7f, -0.3f, 0};
constexpr glm::vec2 TRACK_SIZE{UIQuest::FULL_WIDTH + 0.2f, 0.5f};
// The fill starts 0.1 inside the track's left edge only while UIQuest::FULL_WIDTH is 6, as -0.7 -
// 6 / 2 = -3.7; another width needs FILL_LEFT moved with it.
constexpr float FILL_LEFT = -3.7f, FILL_HEIGHT = 0.32f, FILL_CAP = 0.16f, FILL_CAP_UV = 21.f / 256;
constexpr glm::vec3 PROGRESS_AT{3.7f, -0.3f, 0};
constexpr float PROGRESS_HEIGHT = 0.4f;
constexpr int CARD_ORDER = 0, TRACK_ORDER = 1, FILL_ORDER = 2, TEXT_ORDER = 3;

} // namespace

Handle<UIQuest> BuildQuestRow(World& world, GameObject& parent, int order) {
    GameObject& row = world.CreateObject("QuestRow", &parent);
    Sprite(world, row, "Card", "panel", {0, 0, 0}, {QUEST_ROW_WIDTH, QUEST_ROW_HEIGHT}, order + CARD_ORDER);
    TextRenderer& description =
        Text(world, row, "Description", "", DESCRIPTION_AT, DESCRIPTION_HEIGHT, order + TEXT_ORDER, BERRY, NONE);
    description.m_Align = Align::Left;
    Sprite(world, row, "Track", "score_bar_track", TRACK_AT, TRACK_SIZE, order + TRACK_ORDER);
    GameObject& fill = world.CreateObject("Progress", &row);
    fill.SetLocalPosition({FILL_LEFT, TRACK_AT.y, 0});
    auto& mesh = fill.AddComponent<MeshRenderer>();
    mesh.m_Picture = Picture("score_bar_fill");
    mesh.m_SortingOrder = order + FILL_ORDER;
    // Width 0 to begin with, and hung by its left edge at mid height, so a wider bar grows to the
    // right from FILL_LEFT.
    auto& bar = fill.AddComponent<LayoutRect>(glm::vec2{0, FILL_HEIGHT}, glm::vec2{0, 0.5f});
    bar.m_CapWidth = FILL_CAP;
    bar.m_CapUv = FILL_CAP_UV;
    TextRenderer& progress =
        Text(world, row, "ProgressText", "", PROGRESS_AT, PROGRESS_HEIGHT, order + TEXT_ORDER, DARK_BERRY, NONE);
    progress.m_Align = Align::Right;

    auto& quest = row.AddComponent<UIQuest>();
    quest.m_ImageProgress = MakeHandle(bar);
    quest.m_TextProgress = MakeHandle(progress);
    quest.m_TextDescription = MakeHandle(description);
    return MakeHandle(quest);
}

} // namespace wc::hud
