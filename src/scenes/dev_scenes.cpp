/*
 * Builds four test scenes in code and registers their builders by name for the world to load. Each
 * builder calls Stage for the camera, backdrop and texts, then adds its own pictures and the
 * devtools component that drives them. Buttons reach those components through handles looked up at
 * each click. The frame-time overlay belongs to no scene and is kept across loads.
 */
#include "scenes/dev_scenes.h"

#include "devtools/fps_display.h"
#include "devtools/physics_body_2d.h"
#include "devtools/test_color.h"
#include "devtools/test_ease.h"
#include "devtools/test_force.h"
#include "devtools/test_scene.h"
#include "engine/animator.h"
#include "engine/backdrop.h"
#include "engine/camera.h"
#include "engine/pose_clip.h"
#include "engine/random.h"
#include "scenes/hud_parts.h"

#include <cctype>
#include <fmt/format.h>

namespace wc {

namespace {

using namespace engine;

constexpr glm::vec2 BUTTON{3.2f, 1.1f};
constexpr float PIECE = 1.1f;
constexpr glm::vec4 BUTTON_OUTLINE{0.14f, 0.48f, 0.13f, 1};
constexpr int COOKIE_CRUMBS = 5;
constexpr float COOKIE_SIZE = 1.0f, CRUMB_SIZE = 0.32f;

// The camera and the game's background that every test scene stands on, and the canvas its labels go on.
GameObject& Stage(World& world, const std::string& title, const std::string& hint) {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    // Smaller z is nearer the camera: the scenes' pictures lie around 0, between the camera at -10
    // and the backdrop at 10.
    cameraObject.SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.m_Background = {0.99f, 0.80f, 0.87f, 1};
    camera.m_CoverSideBars = false;
    GameObject& background = world.CreateObject("Background");
    background.SetLocalPosition({0, 0, 10});
    auto& backdrop = background.AddComponent<BackdropRenderer>();
    backdrop.m_Picture = hud::Picture("background");
    backdrop.m_Size = {2 * DESIGN_HALF_WIDTH, 2 * DESIGN_HALF_HEIGHT};
    backdrop.m_SortingOrder = -10;
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    hud::Text(world, canvas, "Title", title, {0, 7.6f, 0}, 1.0f, 2);
    hud::Text(world, canvas, "Hint", hint, {0, 6.6f, 0}, 0.42f, 2, hud::BERRY, {1, 1, 1, 0.9f});
    return canvas;
}

// The label is the button's child, so its position is relative to the button, and its order 3 puts
// it over the button's 2.
GameObject& LabelledButton(World& world, GameObject& canvas, const std::string& name, const std::string& label,
                           glm::vec3 at, std::function<void()> onClick) {
    GameObject& button = hud::Button(world, canvas, name, "button_green", at, BUTTON, 2, std::move(onClick));
    hud::Text(world, button, name + "Text", label, {0, 0.05f, 0}, 0.5f, 3, hud::WHITE, BUTTON_OUTLINE);
    return button;
}

// Makes a square picture on an object with no parent. It returns the renderer so that callers can
// still change size or colour, and reach the object through it.
SpriteRenderer& Piece(World& world, const std::string& name, const std::string& picture, glm::vec3 at, float size) {
    GameObject& o = world.CreateObject(name);
    o.SetLocalPosition(at);
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.m_Picture = hud::Picture(picture);
    sprite.m_Size = glm::vec2(size);
    return sprite;
}

void BuildTestEase(World& world, Scene&) {
    GameObject& canvas = Stage(world, "Easing", "Click anywhere: the cake flies home");
    auto& test = canvas.AddComponent<TestEase>();
    // The frame is 1.32 wide against the tile's 1.1 and lies behind it, so 0.11 of it shows on
    // each side while the tile is home.
    const SpriteRenderer& target = Piece(world, "Target", "select_frame", {0, 3.2f, 0.1f}, PIECE * 1.2f);
    test.m_Target = target.Object().Self();
    const SpriteRenderer& tile = Piece(world, "Tile", "piece_2", {0, 3.2f, -0.5f}, PIECE);
    test.m_Tile = tile.Object().Self();
    // The component's own constant sets the count, so a change there is followed here. The pivots
    // all start at the origin, one over another.
    for (int i = 0; i < TestEase::PIVOTS; ++i) {
        SpriteRenderer& pivot = Piece(world, fmt::format("Pivot{}", i), "fx_sparkle", {0, 0, 0}, 0.4f);
        pivot.m_Color = {1, 1, 1, 0.8f};
        test.m_PivotObjects[std::size_t(i)] = pivot.Object().Self();
    }
    test.m_EaseNameText = MakeHandle(hud::Text(world, canvas, "EaseName", "", {0, -6.9f, 0}, 0.7f, 2));
    // The buttons hold a handle, not a reference: once the component is gone Get gives null and a
    // click does nothing.
    const Handle<TestEase> self = MakeHandle(test);
    LabelledButton(world, canvas, "Back", "Back", {-3.3f, -8.2f, 0}, [self] {
        if (TestEase* t = self.Get()) t->OnBack();
    });
    LabelledButton(world, canvas, "Next", "Next", {3.3f, -8.2f, 0}, [self] {
        if (TestEase* t = self.Get()) t->OnNext();
    });
}

void BuildTestForce(World& world, Scene&) {
    Stage(world, "Physics", "Release the space key: a push down");
    // The floor gets a picture but no physics body here; its square size is replaced at once by a
    // strip as wide as the design area.
    Piece(world, "Floor", "belt_straight", {0, -7.4f, 0.2f}, 1.2f).m_Size = {2 * DESIGN_HALF_WIDTH, 0.8f};
    GameObject& box = Piece(world, "Body", "gift_box", {0, 2, -0.5f}, PIECE).Object();
    box.AddComponent<PhysicsBody2D>().m_Size = glm::vec2(PIECE);
    box.AddComponent<TestForce>();
}

// A cookie collected: it pops with its crumbs flying off, then stays as it ended.
Template FxCookieTemplate() {
    return {"FxCookie", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("FxCookie", parent);
                hud::Sprite(w, o, "Cookie", "mode_cookie", {0, 0, 0}, glm::vec2(COOKIE_SIZE), 5);
                std::vector<Animator::Clip> clips{
                    PoseClip(ChildParts({"Cookie"}), {{{.scale = {1.3f, 1.3f}}, 0.12f},
                                                      {{.scale = {0.6f, 0.6f}, .alpha = 0}, 0.3f, Ease::InQuad}})};
                for (int i = 0; i < COOKIE_CRUMBS; ++i) {
                    const std::string name = fmt::format("Crumb{}", i);
                    hud::Sprite(w, o, name, "fx_crumb", {0, 0, 0}, glm::vec2(CRUMB_SIZE), 6);
                    // Angles are drawn when a copy is made, within one full turn, so copies burst
                    // differently but replaying one repeats its directions. Each crumb ends 1.2
                    // from the middle: angle 0 gives (1.2, 0).
                    const float angle = w.DecorRandom().Range(0.f, 6.283f);
                    const glm::vec2 to = glm::vec2(std::cos(angle), std::sin(angle)) * 1.2f;
                    // Crumbs take 0.45 s and the cookie 0.12 + 0.3 = 0.42 s, so the crumbs are the
                    // last to fade.
                    clips.push_back(PoseClip(ChildParts({name}), {{{.offset = to, .alpha = 0}, 0.45f}}));
                }
                auto& animator = o.AddComponent<Animator>();
                animator.AddState("Explosion", Together(std::move(clips)));
                animator.SetEntryState("Explosion");
                return o;
            }};
}

void BuildTestScene(World& world, Scene&) {
    GameObject& canvas = Stage(world, "A thousand at once", "Load, copy, or start afresh");
    auto& test = canvas.AddComponent<TestScene>();
    // Only the template is stored; no cookie is made while the scene is being built.
    test.m_Resources.emplace(TestScene::PREFAB, FxCookieTemplate());
    const Handle<TestScene> self = MakeHandle(test);
    LabelledButton(world, canvas, "Load", "Load", {-3.4f, -8.2f, 0}, [self] {
        if (TestScene* t = self.Get()) t->Load();
    });
    LabelledButton(world, canvas, "Instantiate", "Copy", {0, -8.2f, 0}, [self] {
        if (TestScene* t = self.Get()) t->Instantiate();
    });
    LabelledButton(world, canvas, "Reload", "Reload", {3.4f, -8.2f, 0}, [self] {
        if (TestScene* t = self.Get()) t->ReloadScene();
    });
}

// The Cheshire cat's skeleton: body, tail, head and face as slots of one object.
void BuildTestColor(World& world, Scene&) {
    Stage(world, "Skeleton colours", "Press the space key: it bursts");
    GameObject& cat = world.CreateObject("Cat");
    cat.SetLocalPosition({0, -0.5f, -0.5f});
    // Her parts are drawn on one frame each, so they stand one over another at her middle.
    constexpr glm::vec2 CAT_FRAME = glm::vec2(2.4f, 2.8f) * 1.8f;
    // The list runs from back to front: tail gets 1, body 2, head 3, eyes 4 and grin 5. Moving a
    // name changes what covers what.
    int order = 1;
    for (const char* part : {"tail", "body", "head", "eyes", "grin"}) {
        std::string name = part;
        name[0] = char(std::toupper(name[0]));
        hud::Sprite(world, cat, name, fmt::format("cheshire_cat_{}", part), {0, 0, 0}, CAT_FRAME, order++);
    }
    auto& animator = cat.AddComponent<Animator>();
    // She squashes for 0.08 s, swells and fades for 0.25 s, then springs back in 0.3 s, 0.63 s in
    // all. The last pose is the rest pose, so the state can be played again.
    animator.AddState(TestColor::STATE,
                      PoseClip(ChildParts({""}), {{{.scale = {1.25f, 0.8f}}, 0.08f},
                                                  {{.scale = {1.5f, 1.5f}, .rotation = 10, .alpha = 0}, 0.25f},
                                                  {{}, 0.3f, Ease::OutBack}}));
    cat.AddComponent<TestColor>();
}

} // namespace

// DEV_SCENES in the header lists the same names by hand, so a scene added or renamed here must be
// changed there too.
void RegisterDevScenes(World& world) {
    world.RegisterScene("TestEase", BuildTestEase);
    world.RegisterScene("TestForce", BuildTestForce);
    world.RegisterScene(TestScene::SCENE, BuildTestScene);
    world.RegisterScene("TestColor", BuildTestColor);
}

// Each call makes another kept overlay, so call it once for a world. The label is the overlay's
// child and stays with it.
void AddFPSDisplay(World& world) {
    GameObject& overlay = world.CreateObject("FPSDisplay");
    overlay.AddComponent<Canvas>().m_SortingOrder = 100;
    auto& display = overlay.AddComponent<FPSDisplay>();
    TextRenderer& label =
        hud::Text(world, overlay, "LabelFPS", "", {0, 9.2f, 0}, 0.34f, 100, hud::WHITE, hud::DARK_BERRY);
    display.m_LabelFPS = MakeHandle(label);
    world.KeepAcrossLoads(overlay);
}

} // namespace wc
