/*
 * Turns a score into an index from 0 to 3 that selects both the picture and the cue, so the two
 * tables must keep the same order.
 */
#include "board/effects/cheering_text.h"

#include "core/sound_manager.h"

namespace wc {

namespace {

// The highest score of each praise but the last.
constexpr int SWEET_UP_TO = 20;
constexpr int DELICIOUS_UP_TO = 35;
constexpr int WONDERFUL_UP_TO = 50;

using Cue = void (SoundManager::*)();
constexpr Cue PRAISE_CUES[CheeringText::PRAISE_COUNT] = {&SoundManager::PlaySweet, &SoundManager::PlayDelicious,
                                                         &SoundManager::PlayWonderful, &SoundManager::PlayFantastic};

} // namespace

int CheeringText::PraiseFor(int score) {
    // Limits are inclusive and tested in rising order: 20 gives 0, 21 gives 1, 51 gives 3; zero
    // and negative scores also give 0.
    if (score <= SWEET_UP_TO) return 0;
    if (score <= DELICIOUS_UP_TO) return 1;
    if (score <= WONDERFUL_UP_TO) return 2;
    return 3;
}

void CheeringText::SetScore(int score) {
    m_Shown = PraiseFor(score);
    if (engine::SpriteRenderer* image = m_TextImage.Get()) image->m_Picture = m_SpriteList[std::size_t(m_Shown)];
    if (SoundManager* sound = SoundManager::Instance()) (sound->*PRAISE_CUES[m_Shown])();
    if (auto* animator = Object().GetComponent<engine::Animator>()) animator->SetTrigger("Action");
}

} // namespace wc
