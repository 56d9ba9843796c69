// The window's events as the game's input: mouse and touch are one pointer, and Escape is Back.
#include "engine/world.h"
#include "platform/sdl_input.h"

#include <gtest/gtest.h>
#include <vector>

namespace wc::platform {
namespace {

using engine::PointerPhase;

// SDL_Event is a union, so the type decides which member gets the values: motion events have no
// button, and the button argument is dropped for them. A which of SDL_TOUCH_MOUSEID marks a mouse
// event that SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives a finger's place as a fraction of the window from 0 to 1, not in window coordinates as
// for the mouse.
SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// What the world's input step makes of the events: the pointer's flags and place after each frame.
struct Seen {
    bool down, up, held, back;
    glm::vec2 screen;
};

// Each event gets a frame of its own, so entry i of the result is the state right after event i.
std::vector<Seen> Play(const std::vector<SDL_Event>& events, glm::vec2 windowToPixels = {1, 1}) {
    engine::World world({});
    world.SetScreenSize({540, 960});
    std::vector<Seen> seen;
    for (const SDL_Event& e : events) {
        // Queued before the step, since the flags read below are those the step leaves behind.
        QueueInput(e, world.GetInput(), windowToPixels, {540, 960});
        world.Step(engine::FrameTime::FIXED_STEP);
        const engine::Input& in = world.GetInput();
        seen.push_back({in.PointerDown(), in.PointerUp(), in.PointerHeld(), in.BackPressed(), in.PointerScreen()});
    }
    return seen;
}

// The two gestures match only if fractions are scaled by the window's size: 0.25 of 540 by 960 is
// (135, 240), where the mouse goes down.
TEST(SdlInput, MouseAndTouchAreTheSamePointer) {
    const std::vector<Seen> mouse = Play(
        {Mouse(SDL_MOUSEBUTTONDOWN, 135, 240), Mouse(SDL_MOUSEMOTION, 270, 480), Mouse(SDL_MOUSEBUTTONUP, 270, 480)});
    const std::vector<Seen> touch = Play(
        {Finger(SDL_FINGERDOWN, 0.25f, 0.25f), Finger(SDL_FINGERMOTION, 0.5f, 0.5f), Finger(SDL_FINGERUP, 0.5f, 0.5f)});
    ASSERT_EQ(mouse.size(), touch.size());
    for (std::size_t i = 0; i < mouse.size(); ++i) {
        EXPECT_EQ(mouse[i].down, touch[i].down) << i;
        EXPECT_EQ(mouse[i].up, touch[i].up) << i;
        EXPECT_EQ(mouse[i].held, touch[i].held) << i;
        EXPECT_EQ(mouse[i].screen, touch[i].screen) << i;
    }
    EXPECT_TRUE(mouse[0].down && mouse[0].held);
    EXPECT_TRUE(mouse[2].up && !mouse[2].held);
    EXPECT_EQ(touch[0].screen, glm::vec2(135, 240));
}

// The place is checked as well as the flag: an event let through would move the pointer from (0,
// 0) to (10, 10).
TEST(SdlInput, MouseEventsMadeUpFromTouchesAndOtherButtonsAreDropped) {
    const std::vector<Seen> seen = Play({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID),
                                         Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT),
                                         Mouse(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID)});
    for (const Seen& s : seen) {
        EXPECT_FALSE(s.down);
        EXPECT_EQ(s.screen, glm::vec2(0, 0));
    }
}

TEST(SdlInput, WindowCoordinatesBecomePixelsOnDenseDisplays) {
    const std::vector<Seen> seen = Play({Mouse(SDL_MOUSEBUTTONDOWN, 100, 200)}, {2, 2});
    EXPECT_EQ(seen[0].screen, glm::vec2(200, 400));
}

// The letter in the second frame also shows that Back lasts one frame, as the Escape before it no
// longer counts.
TEST(SdlInput, EscapeAndTheAndroidBackKeyAreBackOncePerPress) {
    const std::vector<Seen> seen = Play({Key(SDLK_ESCAPE), Key(SDLK_a), Key(SDLK_AC_BACK), Key(SDLK_ESCAPE, 1)});
    EXPECT_TRUE(seen[0].back);
    EXPECT_FALSE(seen[1].back);
    EXPECT_TRUE(seen[2].back);
    EXPECT_FALSE(seen[3].back) << "a held key's repeats are not presses";
}

} // namespace
} // namespace wc::platform
