/*
 * Turns the amount into text for the label; without one nothing happens.
 */
#include "board/effects/fly_coin.h"

#include "screens/style_text.h"

#include <string>

namespace wc {

void FlyCoin::SetAmount(int amount) {
    if (StyleText* text = m_TextCoin.Get()) text->SetText(std::to_string(amount));
}

} // namespace wc
