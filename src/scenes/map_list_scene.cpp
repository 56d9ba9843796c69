/*
 * Builds and runs the two map scenes, the main levels and the event levels, as a paged grid of
 * level buttons. BuildMapList counts the levels that have files, makes at most one page of buttons
 * and hands them to a LevelList as slots. Turning a page makes no objects: Refresh writes the new
 * numbers, tints and stars into the same slots. A tap carries a slot index, which Play turns into
 * a level, stores in the Refrigerator and leaves for the play scene.
 */
#include "scenes/map_list_scene.h"

#include "core/game_manager.h"
#include "core/global_config.h"
#include "core/refrigerator.h"
#include "core/sound_manager.h"
#include "engine/backdrop.h"
#include "engine/camera.h"
#include "engine/drawable.h"
#include "engine/ui/control.h"
#include "scenes/hud_parts.h"
#include "scenes/settings_templates.h"
#include "screens/scene_switch.h"
#include "screens/ui_popup.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <memory>
#include <string>

namespace wc {

namespace {

using namespace engine;
using hud::Picture;

constexpr const char* MAIN_MAP = "ProgMap";
constexpr const char* EVENT_MAP = "ProgMapEvent1";
constexpr const char* PLAY_SCENE = "PlayScene";

constexpr int COLUMNS = 4, ROWS = 5, PAGE = COLUMNS * ROWS;
constexpr float COLUMN_GAP = 2.2f, ROW_GAP = 2.25f, TOP_ROW_Y = 4.5f;
constexpr float LEVEL_BUTTON = 1.75f, LEVEL_STAR = 0.5f;
constexpr glm::vec4 LOCKED_TINT{0.62f, 0.56f, 0.6f, 1}, REACHED_TINT{1, 1, 1, 1};
constexpr glm::vec2 WIDE_BUTTON{4.2f, 1.4f}, PAGE_BUTTON{1.5f, 1.2f};

// One level button of the page, with its number and its three stars.
struct Slot {
    // Handles rather than references, because the list keeps them for the scene's life and tests
    // each one before use.
    Handle<GameObject> button;
    Handle<SpriteRenderer> face;
    Handle<Control> control;
    Handle<TextRenderer> number;
    Handle<GameObject> glow;
    std::array<Handle<SpriteRenderer>, 3> stars;
};

// The list of one map: which page shows, what each button shows, and where a tap leads.
class LevelList : public Component {
public:
    LevelList(bool isEvent, int levelCount) : m_IsEvent(isEvent), m_LevelCount(levelCount) {}

    std::vector<Slot> m_Slots;
    Handle<TextRenderer> m_PageText;
    Handle<GameObject> m_PagePrev, m_PageNext;

    void Start() override {
        World& world = GetWorld();
        // The name comes from the component's own object, so one class serves both maps.
        world.SetActiveScene(Object().GetScene().Name());
        // The count belongs to the class, not to one popup, so it can outlast the scene in which
        // it was raised and has to start afresh here.
        UIPopup::ResetPopupCount();
        if (SoundManager* sound = SoundManager::Instance();
            sound && Refrigerator::Instance().PreviousScene() == PLAY_SCENE)
            sound->FadeFromGameToProgMap();
        // Opens the page that holds the player's newest level: frontier 23 of 60 gives (23 - 1) /
        // 20 = page 1, counted from 0. A frontier past the end is held to the last level. The
        // inner max keeps the upper bound at 1 or more when there are no levels, as std::clamp
        // needs bounds in order.
        m_Page = (std::clamp(Frontier(), 1, std::max(1, m_LevelCount)) - 1) / PAGE;
        Refresh();
    }

    // The highest level the player may start on this map.
    int Frontier() const {
        const GameManager* gm = GameManager::Instance();
        if (!gm) return 1;
        return m_IsEvent ? gm->GetCurrentLevelEvent() : gm->GetCurrentLevel();
    }

    void TurnPage(int by) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
        m_Page = std::clamp(m_Page + by, 0, LastPage());
        Refresh();
    }

    void Play(int slot) {
        // The reverse of the numbering in Refresh: page 2, slot 4 is 2 * 20 + 4 + 1 = level 45.
        // Both must change together, or a button would start a level other than the one it shows.
        const int level = m_Page * PAGE + slot + 1;
        // The limits are checked again here, so Play holds to them whatever state the button is
        // in.
        if (m_Leaving || level > Frontier() || level > m_LevelCount) return;
        m_Leaving = true; // a second tap while the level loads starts nothing more
        World& world = GetWorld();
        Refrigerator& fridge = Refrigerator::Instance();
        if (const Camera* camera = world.MainCamera()) fridge.previousCameraPos = camera->Object().Position();
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
        // The level and the map kind travel in the Refrigerator, not as arguments of SwitchScene,
        // so they must be set before the switch begins.
        fridge.SetLevelToPlay(level);
        fridge.SetIsEvent(m_IsEvent);
        SwitchScene(world, PLAY_SCENE, SwitchMode::OnTop);
    }

    void OtherMap() {
        if (m_Leaving) return;
        // Shared with Play, so after either way out has been taken the other is closed too.
        // Nothing sets the flag back; the next map scene gets a new LevelList.
        m_Leaving = true;
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
        SwitchScene(GetWorld(), m_IsEvent ? MAIN_MAP : EVENT_MAP, SwitchMode::OnTop);
    }

private:
    // Pages count from 0: 20 levels give page 0 and 21 give page 1. With no levels, -1 / 20 rounds
    // towards zero, so the answer is 0 and TurnPage still has a valid range to clamp to.
    int LastPage() const { return (m_LevelCount - 1) / PAGE; }

    void Refresh() {
        const GameManager* gm = GameManager::Instance();
        const int frontier = Frontier();
        const int first = m_Page * PAGE + 1;
        for (std::size_t i = 0; i < m_Slots.size(); ++i) {
            const Slot& slot = m_Slots[i];
            const int level = first + int(i);
            GameObject* button = slot.button.Get();
            if (!button) continue;
            // The last page may be short: with 45 levels page 2 starts at 41, so its slots from
            // index 5 on are switched off.
            button->SetActive(level <= m_LevelCount);
            if (level > m_LevelCount) continue;
            // The object's name follows the level shown, not the slot: the first slot is Level1 on
            // page 0 and Level21 on page 1.
            button->SetName(fmt::format("Level{}", level));
            const bool reached = level <= frontier;
            if (SpriteRenderer* face = slot.face.Get()) face->m_Color = reached ? REACHED_TINT : LOCKED_TINT;
            if (Control* control = slot.control.Get()) control->m_Interactable = reached;
            if (TextRenderer* number = slot.number.Get()) number->m_Text = std::to_string(level);
            if (GameObject* glow = slot.glow.Get()) glow->SetActive(level == frontier);
            // Results are asked for reached levels alone and from the map's own record. Without a
            // GameManager the count is 0.
            const int stars = !gm || !reached ? 0
                              : m_IsEvent     ? gm->GetLevelResultEvent(level)
                                              : gm->GetLevelResult(level);
            for (int s = 0; s < 3; ++s)
                if (SpriteRenderer* star = slot.stars[std::size_t(s)].Get()) {
                    star->m_Picture = Picture(s < stars ? "star_gold" : "star_empty");
                    // A reached level shows three stars, empty ones included; a locked one shows
                    // none at all.
                    star->Object().SetActive(reached);
                }
        }
        // With 45 levels page 2 would run from 41 to 60, and the min cuts that to 45.
        const int last = std::min(first + PAGE - 1, m_LevelCount);
        if (TextRenderer* text = m_PageText.Get())
            text->m_Text = LastPage() > 0 ? fmt::format("Levels {} to {}", first, last) : std::string();
        // On a map of one page BuildMapList makes no arrows, so these handles are empty and the
        // tests skip them.
        if (GameObject* prev = m_PagePrev.Get()) prev->SetActive(m_Page > 0);
        if (GameObject* next = m_PageNext.Get()) next->SetActive(m_Page < LastPage());
    }

    bool m_IsEvent;
    int m_LevelCount;
    int m_Page = 0;
    bool m_Leaving = false;
};

// The levels there are files for, from level 1 up to the first missing one, at most the map's number of levels: a
// level without a file would be a random board with no goal to play for.
int ShippedLevels(bool isEvent) {
    const GameManager* gm = GameManager::Instance();
    const int most = isEvent ? GlobalConfig::EVENT_MAX_LEVEL : GlobalConfig::MAX_LEVEL;
    int count = 0;
    // The names tried are "1", "2" and so on, or "ev_1", "ev_2" for the event. A gap ends the
    // count: with files 1 to 7 and 9 the answer is 7. Without a GameManager it is 0 and the map
    // shows no level buttons.
    while (gm && count < most && gm->HasMap(fmt::format("{}{}", isEvent ? "ev_" : "", count + 1)))
        ++count;
    return count;
}

void BuildMapList(World& world, bool isEvent) {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.m_Background = {0.99f, 0.80f, 0.87f, 1};
    camera.m_CoverSideBars = false; // the background's art fills them
    GameObject& background = world.CreateObject("Background");
    background.SetLocalPosition({0, 0, 10});
    auto& sky = background.AddComponent<BackdropRenderer>();
    sky.m_Picture = Picture("background");
    // The design area is given in half extents, so both are doubled to cover it from edge to edge.
    sky.m_Size = {2 * DESIGN_HALF_WIDTH, 2 * DESIGN_HALF_HEIGHT};
    sky.m_SortingOrder = -10;

    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    const int count = ShippedLevels(isEvent);
    auto& list = canvas.AddComponent<LevelList>(isEvent, count);
    // The list is made before the buttons so that their handlers can capture a filled handle at
    // once. Its slots are added below and must be in place when Start calls Refresh.
    const Handle<LevelList> self = MakeHandle(list);

    hud::Text(world, canvas, "MapTitle", isEvent ? "Event levels" : "Levels", {0, 7.4f, 0}, 1.0f, 2);
    const int slots = std::min(PAGE, count);
    for (int i = 0; i < slots; ++i) {
        // Centres the four columns: column 0 is at (0 - 1.5) * 2.2 = -3.3 and column 3 at 3.3.
        // Rows go down from 4.5 to 4.5 - 4 * 2.25 = -4.5.
        const float x = (float(i % COLUMNS) - (COLUMNS - 1) / 2.f) * COLUMN_GAP;
        const int row = i / COLUMNS;
        const float y = TOP_ROW_Y - float(row) * ROW_GAP;
        Slot slot;
        SpriteRenderer& glow =
            hud::Sprite(world, canvas, fmt::format("Glow{}", i), "booster_glow", {x, y + 0.1f, 0}, glm::vec2(2.3f), 1);
        slot.glow = glow.Object().Self();
        GameObject& button = hud::Button(world, canvas, fmt::format("Level{}", i + 1), "button_round", {x, y, 0},
                                         glm::vec2(LEVEL_BUTTON), 2, [self, i] {
                                             // The handler passes the slot, not a level, because
                                             // the same button stands for another level on each
                                             // page.
                                             if (LevelList* l = self.Get()) l->Play(i);
                                         });
        slot.button = button.Self();
        slot.face = MakeHandle(*button.GetComponent<SpriteRenderer>());
        slot.control = MakeHandle(*button.GetComponent<Control>());
        slot.number =
            MakeHandle(hud::Text(world, button, "Number", "", {0, 0.08f, 0}, 0.68f, 3, hud::BERRY, hud::NONE));
        for (int s = 0; s < 3; ++s) {
            // The stars stand at x -0.45, 0 and 0.45, the middle one 0.08 lower, in a shallow bow
            // under the number.
            const float sx = (float(s) - 1) * LEVEL_STAR * 0.9f;
            slot.stars[std::size_t(s)] =
                MakeHandle(hud::Sprite(world, button, fmt::format("Star{}", s + 1), "star_empty",
                                       {sx, -0.92f + (s == 1 ? -0.08f : 0), 0}, glm::vec2(LEVEL_STAR), 4));
        }
        // The slot must land at index i, the index its handler passes to Play.
        list.m_Slots.push_back(slot);
    }
    if (count > PAGE) {
        constexpr float PAGE_Y = -6.6f;
        GameObject& prev =
            hud::Button(world, canvas, "PagePrev", "button_pink", {-3.2f, PAGE_Y, 0}, PAGE_BUTTON, 2, [self] {
                if (LevelList* l = self.Get()) l->TurnPage(-1);
            });
        hud::Text(world, prev, "PagePrevText", "<", {0, 0.05f, 0}, 0.62f, 3, hud::WHITE, {0.62f, 0.12f, 0.27f, 1});
        GameObject& next =
            hud::Button(world, canvas, "PageNext", "button_pink", {3.2f, PAGE_Y, 0}, PAGE_BUTTON, 2, [self] {
                if (LevelList* l = self.Get()) l->TurnPage(1);
            });
        hud::Text(world, next, "PageNextText", ">", {0, 0.05f, 0}, 0.62f, 3, hud::WHITE, {0.62f, 0.12f, 0.27f, 1});
        list.m_PagePrev = prev.Self();
        list.m_PageNext = next.Self();
        list.m_PageText = MakeHandle(hud::Text(world, canvas, "PageText", "", {0, PAGE_Y, 0}, 0.46f, 2));
    }
    GameObject& other = hud::Button(world, canvas, isEvent ? "MainMapButton" : "EventMapButton", "button_green",
                                    {0, -8.1f, 0}, WIDE_BUTTON, 2, [self] {
                                        if (LevelList* l = self.Get()) l->OtherMap();
                                    });
    hud::Text(world, other, "OtherMapText", isEvent ? "Main levels" : "Event levels", {0, 0.05f, 0}, 0.52f, 3,
              hud::WHITE, {0.14f, 0.48f, 0.13f, 1});
    hud::AddMapSettings(world, canvas);
}

} // namespace

void RegisterMapListScenes(World& world) {
    // Both names share one builder and differ in the flag, which picks the level files, the
    // progress record and the map the green button leads to.
    world.RegisterScene(MAIN_MAP, [](World& w, Scene&) { BuildMapList(w, false); });
    world.RegisterScene(EVENT_MAP, [](World& w, Scene&) { BuildMapList(w, true); });
}

} // namespace wc
