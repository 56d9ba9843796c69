#pragma once
// The label of a flying coin reward: the amount it carries, in decimal digits. A scene may place and call it.
#include "engine/handle.h"
#include "engine/object.h"

namespace wc {

class StyleText;

class FlyCoin : public engine::Component {
public:
    // Template data: the label that shows the amount.
    engine::Handle<StyleText> m_TextCoin;

    void SetAmount(int amount);
};

} // namespace wc
