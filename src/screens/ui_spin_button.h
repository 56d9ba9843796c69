#pragma once
// The spin wheel's two reminders: the map's spin button, whose badge shows while a free spin is there (and whose
// face rocks gently then, to be noticed), and the label that counts down to the next free spin. Both read the game
// manager's free-spin counter every frame.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <string>

namespace wc {

class UIButtonSpin : public engine::Component {
public:
    static constexpr float ROCK_DEGREES = 9;
    static constexpr float ROCK_SECONDS = 1.8f; // one rock to and fro

    // `face` is the picture that rocks; it and the badge may be missing.
    UIButtonSpin(engine::Handle<engine::GameObject> badge, engine::Handle<engine::GameObject> face)
        : engine::Component(engine::Tick::Update), m_ImageNoti(std::move(badge)), m_Face(std::move(face)) {}

    void Update(float deltaTime) override;

    engine::Handle<engine::GameObject> m_ImageNoti; // the badge

private:
    engine::Handle<engine::GameObject> m_Face;
};

class UIFreeSpinTimer : public engine::Component {
public:
    static constexpr const char* AVAILABLE = "Free Spin Avaiable!";
    static constexpr const char* NEXT = "Next free spin\r\nin ";

    explicit UIFreeSpinTimer(engine::Handle<engine::TextRenderer> text)
        : engine::Component(engine::Tick::Update), m_Text(std::move(text)) {}

    void Update(float deltaTime) override;
    // What the label says now.
    static std::string Text();

private:
    engine::Handle<engine::TextRenderer> m_Text;
};

} // namespace wc
