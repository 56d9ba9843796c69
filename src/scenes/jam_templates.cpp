#include "scenes/jam_templates.h"

#include "board/tile.h"
#include "board/tile_views.h"
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/pose_clip.h"
#include "engine/world.h"
#include "scenes/hud_parts.h"

namespace wc {

namespace {

using namespace engine;

constexpr float SPIDER_SIZE = 1.1f;               // as a piece
constexpr glm::vec2 THREAD_SIZE{0.22f, 2.4f};     // the silk up from the spider's back
constexpr float THREAD_ABOVE = 1.25f;             // the thread's middle, over the spider's centre
constexpr float DROP_FROM = 1.6f;                 // how far above the cell the spider starts its drop
constexpr int THREAD_ORDER = 2, SPIDER_ORDER = 3; // over the pieces, the spider over its thread

SpriteRenderer& Part(World& world, GameObject& parent, const char* name, const std::string& picture, glm::vec2 size,
                     int sortingOrder) {
    GameObject& part = world.CreateObject(name, &parent);
    auto& sprite = part.AddComponent<SpriteRenderer>();
    sprite.m_Picture = picture;
    sprite.m_Size = size;
    sprite.m_Mask = Tile::BOARD_MASK;
    sprite.m_SortingOrder = sortingOrder;
    sprite.m_Color.a = 0; // shown by its drop
    return sprite;
}

// "Appear", within the second the spread waits: the spider drops in on its thread, lands with a squash, looks left
// and right, and climbs back up as the jam comes; a seeding spider is taken back after its landing.
void AddDropStates(Animator& animator) {
    const Parts body = ChildParts({"Body"});
    const Parts thread = ChildParts({"Thread"});
    const glm::vec2 threadRest{0, THREAD_ABOVE};
    animator.AddState(
        "Appear",
        Together({
            PoseClip(body,
                     {
                         {{.offset = {0, DROP_FROM}, .scale = {0.8f, 0.8f}, .alpha = 0}, 0},
                         {{.offset = {0, -0.08f}, .scale = {1.1f, 0.88f}}, 0.24f, Ease::InQuad},
                         {{.scale = {0.96f, 1.04f}}, 0.1f, Ease::InOutSine},
                         {{.rotation = 10}, 0.12f, Ease::InOutSine},
                         {{.rotation = -10}, 0.16f, Ease::InOutSine},
                         {{}, 0.1f, Ease::OutQuad},
                         {{.offset = {0, DROP_FROM}, .scale = {0.85f, 0.85f}, .alpha = 0}, 0.26f, Ease::InQuad},
                     }),
            PoseClip(thread,
                     {
                         {{.offset = threadRest + glm::vec2(0, DROP_FROM), .alpha = 0}, 0},
                         {{.offset = threadRest}, 0.24f, Ease::InQuad},
                         {{.offset = threadRest}, 0.48f},
                         {{.offset = threadRest + glm::vec2(0, DROP_FROM), .alpha = 0}, 0.26f, Ease::InQuad},
                     }),
        }));
}

Template DroppingSpiderTemplate() {
    return {"Spider", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("Spider", parent);
                Part(w, o, "Thread", hud::Picture("spider_thread"), THREAD_SIZE, THREAD_ORDER);
                SpriteRenderer& body = Part(w, o, "Body", hud::Picture("spider"), glm::vec2(SPIDER_SIZE), SPIDER_ORDER);
                auto& animator = o.AddComponent<Animator>();
                AddDropStates(animator);
                auto& spider = o.AddComponent<Spider>();
                spider.m_Animator = MakeHandle(animator);
                spider.m_SR = Handle<Drawable>(&body, body.Object().Life());
                return o;
            }};
}

} // namespace

std::map<std::string, Template, std::less<>> JamTemplates() {
    std::map<std::string, Template, std::less<>> templates;
    templates.emplace("Spider", DroppingSpiderTemplate());
    return templates;
}

} // namespace wc
