/*
 * Builds the popup for a chosen level: title, mode picture and goal line, star bar, friends'
 * ranking, and the Play and close buttons. The texts start blank; handles to them and to the
 * pictures are gathered in UILevelInfo::Scene, which is moved into UILevelInfo at the end. The
 * ranking gets its data through two functions from FriendsSource, which ask VarnokController anew
 * on each call, so the popup can be built before there is a controller or a login.
 */
#include "scenes/map_level_popup.h"

#include "engine/drawable.h"
#include "platform/settings_store.h"
#include "scenes/hud_parts.h"
#include "screens/style_text.h"
#include "screens/ui_level_popup.h"
#include "screens/ui_level_popup_friends.h"
#include "screens/ui_popup.h"
#include "services/friend_avatar.h"
#include "services/varnok_controller.h"

#include <array>
#include <fmt/format.h>
#include <memory>

namespace wc::map {

namespace {

using namespace engine;
using namespace hud;

constexpr int POPUP_ORDER = 40;
constexpr glm::vec3 CLOSE_AT{3.62f, 3.92f, 0};
constexpr float CLOSE_SIZE = 0.95f;
constexpr glm::vec2 PLAY_BUTTON{3.6f, 1.3f};
constexpr float STAR = 1.05f, STAR_GAP = 1.2f, STAR_BAR_Y = -0.55f;
// Row r stands at -1.55 - 0.5 * r, so the third row, r = 2, is at -2.55.
constexpr float ROW_TOP = -1.55f, ROW_GAP = 0.5f;
constexpr const char* MODE_PICTURES[] = {"result_won", "result_fish_won", "result_cookie_won", "result_teacup_won",
                                         "result_chick_won"};
constexpr const char* MEDALS[] = {"star_gold", "star_gold", "star_gold"};
constexpr float AVATAR = 0.45f;

// The ranking's friends and the player, from the cloud and social controller.
UIPlayerBar::Source FriendsSource() {
    UIPlayerBar::Source source;
    // The level is an argument of the call, so one source serves whichever level the popup shows.
    source.friends = [](int level) {
        std::vector<UIPlayerBar::Friend> friends;
        const VarnokController* cloud = VarnokController::Instance();
        // Without a controller the loop ends before its first turn and the list comes back empty.
        // The null test stands first because the count is asked of the controller.
        for (int i = 0; cloud && i < cloud->GetFriendCount(); ++i) {
            const Friend* f = cloud->GetFriendByIndex(i);
            // A friend without a profile is still listed, with level and score 0. hasProfile tells
            // that case from a friend who has a profile and really scored 0.
            friends.push_back({.facebookID = f->id,
                               .name = f->name,
                               .hasProfile = f->profile.has_value(),
                               .currentLevel = f->profile ? f->profile->GetCurrentLevel() : 0,
                               .score = f->profile ? f->profile->GetLevelScore(level) : 0});
        }
        return friends;
    };
    source.me = [](int level) {
        UIPlayerBar::Me me;
        const VarnokController* cloud = VarnokController::Instance();
        // Without a controller the answer is a default Me. Without a settings store just the name
        // keeps its default, while level and score are still filled in below.
        if (!cloud) return me;
        const PlayerProfile profile = cloud->GetLocalProfile();
        if (const platform::SettingsStore* store = cloud->Store())
            me.name = store->GetString(UIPlayerBar::PLAYER_NAME_KEY, UIPlayerBar::DEFAULT_PLAYER_NAME);
        me.currentLevel = profile.GetCurrentLevel();
        me.score = profile.GetLevelScore(level);
        return me;
    };
    return source;
}

} // namespace

Handle<UILevelInfo> BuildLevelPopup(World& world, GameObject& canvas, bool isEvent) {
    const PopupShell shell = Popup(world, canvas, "PanelLevelInfo", "", POPUP_ORDER);
    GameObject& card = shell.card;
    UILevelInfo::Scene scene;
    scene.m_IsEvent = isEvent;

    GameObject& title = world.CreateObject("LevelTitle", &card);
    title.SetLocalPosition({0, 3.78f, 0});
    Text(world, title, StyleText::CONTENT_NAME, "", {0, 0, 0}, 0.72f, POPUP_ORDER + ON_CARD);
    scene.m_LevelText = MakeHandle(title.AddComponent<StyleText>());

    // Position is the key here: picture i goes to m_ModeSprite[i], so the order of MODE_PICTURES
    // must be kept.
    for (std::size_t i = 0; i < std::size(MODE_PICTURES); ++i)
        scene.m_ModeSprite[i] = Picture(MODE_PICTURES[i]);
    SpriteRenderer& mode =
        Sprite(world, card, "ModeImage", "result_won", {0, 1.75f, 0}, {2.4f, 2.4f}, POPUP_ORDER + ON_CARD);
    // The scale brings the 2.4 square down to about 1.49, since 2.4 * 0.62 = 1.488.
    mode.Object().SetLocalScale({0.62f, 0.62f, 1}); // the mode pictures are drawn for the results panel's size
    scene.m_ModeImage = MakeHandle(mode);
    scene.m_ModeDesText = MakeHandle(
        Text(world, card, "ModeDescription", "", {0, 0.42f, 0}, 0.5f, POPUP_ORDER + ON_CARD, DARK_BERRY, NONE));

    GameObject& bar = world.CreateObject("StarBar", &card);
    bar.SetLocalPosition({0, STAR_BAR_Y, 0});
    auto& stars = bar.AddComponent<UIStarBar>();
    // The stars stand at x -1.2, 0 and 1.2, the middle one raised by 0.18. Three sprites share
    // each place: the empty slot, the gold star over it and the sparkle on top. UIStarBar gets
    // handles to the last two; the slot needs none, as it stays as it is behind them.
    for (int i = 0; i < UIStarBar::STAR_COUNT; ++i) {
        const float x = float(i - 1) * STAR_GAP;
        const float lift = i == 1 ? 0.18f : 0;
        Sprite(world, bar, fmt::format("StarSlot{}", i + 1), "star_empty", {x, lift, 0}, glm::vec2(STAR),
               POPUP_ORDER + ON_CARD);
        GameObject& star = Sprite(world, bar, fmt::format("Star{}", i + 1), "star_gold", {x, lift, 0}, glm::vec2(STAR),
                                  POPUP_ORDER + OVER)
                               .Object();
        stars.m_Stars[std::size_t(i)] = star.Self();
        GameObject& effect = Sprite(world, bar, fmt::format("StarEffect{}", i + 1), "fx_sparkle", {x, lift, 0},
                                    glm::vec2(STAR * 1.3f), POPUP_ORDER + TOP)
                                 .Object();
        effect.SetActive(false);
        stars.m_StarsEffect[std::size_t(i)] = effect.Self();
    }

    GameObject& friends = world.CreateObject("PlayerBar", &card);
    auto& playerBar = friends.AddComponent<UIPlayerBar>();
    // All rows are made up front and hidden. They enter m_UIFriendList from top to bottom, so an
    // index in that list is also a place on the card.
    for (int row = 0; row < UIPlayerBar::ROWS; ++row) {
        GameObject& line = world.CreateObject(fmt::format("FriendScore{}", row + 1), &friends);
        line.SetLocalPosition({0, ROW_TOP - float(row) * ROW_GAP, 0});
        UIFriendScore::Scene rowScene;
        for (std::size_t m = 0; m < std::size(MEDALS); ++m)
            rowScene.m_RankSprite[m] = Picture(MEDALS[m]);
        rowScene.m_RankImage = MakeHandle(
            Sprite(world, line, "Rank", "star_gold", {-2.6f, 0, 0}, glm::vec2(0.42f), POPUP_ORDER + ON_CARD));
        SpriteRenderer& picture =
            Sprite(world, line, "Avatar", "map_marker_face", {-1.95f, 0, 0}, glm::vec2(AVATAR), POPUP_ORDER + ON_CARD);
        auto& avatar =
            picture.Object().AddComponent<FriendAvatar>(MakeHandle(picture), true, Picture("map_marker_face"));
        // Pictures come only with a social login; without one the row keeps the placeholder.
        rowScene.m_ShowAvatar = [shown = MakeHandle(avatar)](const std::string& id) {
            const VarnokController* cloud = VarnokController::Instance();
            // The controller is tested before it is asked about the login. The avatar is reached
            // through a handle, so a call that comes after the row is destroyed does nothing.
            if (FriendAvatar* a = shown.Get(); a && cloud && cloud->IsFacebookLogined()) a->SetFacebookID(id);
        };
        TextRenderer& name =
            Text(world, line, "Name", "", {-1.55f, 0, 0}, 0.36f, POPUP_ORDER + ON_CARD, DARK_BERRY, NONE);
        // The name grows rightwards from x -1.55 and the score leftwards from 2.8, so both columns
        // keep a straight outer edge whatever the length of the text.
        name.m_Align = Align::Left;
        TextRenderer& score =
            Text(world, line, "Score", "", {2.8f, 0, 0}, 0.36f, POPUP_ORDER + ON_CARD, DARK_BERRY, NONE);
        score.m_Align = Align::Right;
        rowScene.m_NameText = MakeHandle(name);
        rowScene.m_ScoreText = MakeHandle(score);
        playerBar.m_UIFriendList.push_back(MakeHandle(line.AddComponent<UIFriendScore>(std::move(rowScene))));
        line.SetActive(false);
    }
    playerBar.m_Source = FriendsSource();
    scene.m_PlayerBar = MakeHandle(playerBar);

    // Play and close both act on UILevelInfo, which is added after them. They share this handle,
    // empty until then, and look it up at each click.
    auto slot = std::make_shared<Handle<UILevelInfo>>();
    GameObject& play =
        Button(world, card, "ButtonPlay", "button_green", {0, -3.55f, 0}, PLAY_BUTTON, POPUP_ORDER + OVER, [slot] {
            if (UILevelInfo* info = slot->Get()) info->OnPlay();
        });
    Text(world, play, "PlayText", "Play", {0, 0.05f, 0}, 0.62f, POPUP_ORDER + TOP, WHITE, {0.14f, 0.48f, 0.13f, 1});
    // Closing goes through UILevelInfo::OnClose, not straight to the popup's Hide as on the
    // challenge and gift panels.
    Button(world, card, "ButtonClose", "button_close", CLOSE_AT, glm::vec2(CLOSE_SIZE), POPUP_ORDER + OVER, [slot] {
        if (UILevelInfo* info = slot->Get()) info->OnClose();
    });
    *slot = MakeHandle(shell.root.AddComponent<UILevelInfo>(std::move(scene)));
    return *slot;
}

} // namespace wc::map
