#pragma once
// A fairy of the boss levels: a friend of the player's trapped in a bubble, who rides her piece down the board and
// breaks free when the piece leaves at a save zone, then flies to the queen. This is the view on the piece's fairy
// attachment; the piece calls it and the boss mode registers it, and it holds no rules.
//
// Two pictures make her. The trapped-friend picture (the bubble with her inside) shows while she is trapped; her own
// figure is drawn by the renderer on her animator's object, which is sent far behind everything while she is trapped
// and brought over the board as she breaks free. Her animator has the triggers "Avatar" (the trapped look) and
// "Break" (the bubble pops and she shakes herself free), and the state "Ended", where her break ends.
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <string>
#include <string_view>

namespace wc {

class Fairy : public engine::Component {
public:
    static constexpr int TRAPPED_FIGURE_ORDER = -20000; // her figure, behind all while the bubble shows
    static constexpr int BREAKING_FIGURE_ORDER = 1;
    static constexpr int FREED_ORDER = 10; // over the board, as a flying piece
    static constexpr const char* ENDED_STATE = "Ended";

    // What the template sets: her animator (its object carries her figure's renderer), the trapped-friend picture
    // object, and the mask id she draws with once freed (0: unclipped).
    struct Scene {
        engine::Handle<engine::Animator> m_Animator;
        engine::Handle<engine::GameObject> m_Sprite;
        int m_NoMaskShader = 0;
    };
    explicit Fairy(Scene scene) : m_Scene(std::move(scene)) {}

    // Takes her figure's renderer.
    void Awake() override;
    // Her figure is hidden for her first frame, before her animator has posed her.
    void Start() override;

    // Shows her as a trapped friend of that kind: the picture on, her figure far back, no friend's id.
    void SetVirtualFriend(int type);
    // The trapped-friend picture as `SetVirtualFriend` shows it, her kind unchanged.
    void SetAsAvatar();
    // Whether she stands for that friend: the same social flag, kind and id.
    bool IsMatch(bool isFacebookFriend, int type, std::string_view uid) const;
    void BreakAvatar() {}
    void SetFacebookFriend(std::string_view /*uid*/) {}

    // She breaks out of her bubble: the picture goes, her figure comes over the board unclipped, her break plays and
    // the fairy-released cue sounds. Her break counts as finished once her animator reaches "Ended" (at once in the
    // play test, or with no animator).
    void Break();
    // Whether her break has played out.
    bool IsFinishBreakAnim() const { return m_AnimFinished; }
    // Draws all of her with that mask id (0: unclipped) at that sorting order.
    void SetShader(int shader, int sortingOrder);

    bool IsAvaiable() const { return m_IsAvaiable; }
    bool IsFacebookFriend() const { return m_IsFacebookFriend; }
    int Type() const { return m_Type; }
    const std::string& Uid() const { return m_Uid; }
    // Whether the trapped-friend picture shows.
    bool ShowsPicture() const;
    // Her figure's renderer, or nullptr.
    engine::SpriteRenderer* Render() const { return m_Render.Get(); }

private:
    engine::Routine WatchBreak();
    engine::Routine HideFirstFrame();

    Scene m_Scene;
    bool m_AnimFinished = false;
    bool m_IsAvaiable = true; // not read by the rules
    bool m_IsFacebookFriend = false;
    int m_Type = 0;
    std::string m_Uid;
    engine::Handle<engine::SpriteRenderer> m_Render;
};

} // namespace wc
