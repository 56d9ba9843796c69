/*
 * Lays out a number's characters in two passes: the first fills slots and adds up their widths,
 * the second places them from left to right around the object. The layout is made only when a
 * score is set, while the colour is copied every frame.
 */
#include "board/effects/score_text.h"

#include <string>

namespace wc {

void ScoreText::Start() {
    if (auto* own = Object().GetComponent<engine::SpriteRenderer>()) m_Renderer = engine::MakeHandle(*own);
}

void ScoreText::SetScore(int score) {
    m_Score = score;
    // All slots go dark first, so that going from 10 to 9 leaves no old digit behind.
    for (const auto& slot : m_Characters)
        if (engine::SpriteRenderer* sprite = slot.Get()) sprite->Object().SetActive(false);

    // Each character that has a glyph and a slot left, with its slot.
    struct Placed {
        engine::SpriteRenderer* slot;
        char character;
        float width;
    };
    std::vector<Placed> placed;
    float total = 0;
    std::size_t next = 0;
    for (const char c : std::to_string(score)) {
        // The glyph index is the distance from ',': '-' gives 1, '0' gives 4 and '9' gives 13.
        const int glyph = c - FIRST_GLYPH;
        if (glyph < 0 || glyph >= GLYPH_COUNT) continue;
        if (next >= m_Characters.size()) break; // no slot left for the rest
        engine::SpriteRenderer* sprite = m_Characters[next++].Get();
        // An empty slot still uses up its character, which is then left out.
        if (!sprite) continue;
        sprite->Object().SetActive(true);
        sprite->m_Picture = m_SpriteList[std::size_t(glyph)];
        const float width = m_GlyphWidth[std::size_t(glyph)] * sprite->Object().LocalScale().x;
        sprite->m_Size.x = m_GlyphWidth[std::size_t(glyph)];
        placed.push_back({sprite, c, width});
        total += width;
    }

    const glm::vec3 origin = Object().Position();
    // Two glyphs 0.4 wide start at -0.4 and get their centres at -0.2 and 0.2; if the first is a
    // "1", the second moves to 0.15.
    float x = -total / 2;
    for (const Placed& p : placed) {
        p.slot->Object().SetPosition(origin + glm::vec3(x + p.width / 2, 0, 0));
        x += p.width;
        if (p.character == '1') x -= AFTER_ONE;
        if (p.character == '7') x -= AFTER_SEVEN;
    }
}

void ScoreText::LateUpdate(float /*deltaTime*/) {
    const engine::SpriteRenderer* own = m_Renderer.Get();
    if (!own) return;
    for (const auto& slot : m_Characters)
        if (engine::SpriteRenderer* sprite = slot.Get()) sprite->m_Color = own->m_Color;
}

} // namespace wc
