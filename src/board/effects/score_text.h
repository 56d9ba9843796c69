#pragma once
// A number drawn with glyph pictures, centred on its object: the counters of spawners and portal ends and of the
// Cheshire's label. Each character takes the next of the object's slots; a "1" and a "7" pull the next glyph a
// little closer, as their shapes leave room. When the object has a picture of its own, the digits take its colour
// every frame, so that fading the object fades the number.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <array>
#include <string>
#include <vector>

namespace wc {

class ScoreText : public engine::Component {
public:
    static constexpr int GLYPH_COUNT = 14;   // ",", "-", ".", "/", "0" to "9"
    static constexpr char FIRST_GLYPH = ','; // the character of glyph 0
    static constexpr float AFTER_ONE = 0.05f;
    static constexpr float AFTER_SEVEN = 0.12f;

    // Template data: the character slots (the object's digit pictures), the glyph pictures by character from ',' on,
    // and each glyph's drawn width in local units.
    std::vector<engine::Handle<engine::SpriteRenderer>> m_Characters;
    std::array<std::string, GLYPH_COUNT> m_SpriteList;
    std::array<float, GLYPH_COUNT> m_GlyphWidth{};

    ScoreText() : engine::Component(engine::Tick::LateUpdate) {}

    // Draws `score` in decimal, a minus sign first for a negative one; characters beyond the last slot are left out.
    void SetScore(int score);
    int Score() const { return m_Score; }

    void Start() override;
    void LateUpdate(float deltaTime) override;

private:
    int m_Score = 0;
    engine::Handle<engine::SpriteRenderer> m_Renderer; // the object's own picture, taken when it starts
};

} // namespace wc
