#pragma once
// The continue offer, shown once per level when the moves run out: five more moves for the continue price in coins.
// It shows the offer line and the coins owned (kept fresh on every "CoinChanged"). Yes pays and closes, or opens
// the coin shop and stays when the coins are short; No closes. The board waits for one of the two answers, so the
// scene sets the popup's Back guard, and each showing takes one answer only: a second Yes while it closes is not
// charged.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <cstdint>
#include <string>

namespace wc {

class UIPopup;

class UIContinue : public engine::Component {
public:
    struct Scene {
        engine::Handle<UIPopup> m_UIShopPopup;
        engine::Handle<engine::TextRenderer> m_CurrentCoinText;
        engine::Handle<engine::TextRenderer> m_TextDesc;
    };
    explicit UIContinue(Scene scene) : m_Scene(std::move(scene)) {}

    void Start() override;
    void OnDestroy() override;

    // Opens the offer.
    void Show();
    // The two answers.
    void OnYes();
    void OnNo();

    // "Add 5 moves by 25 coin".
    static std::string OfferLine();

private:
    void RefreshCoinText();
    // Takes this showing's answer: false when it has had one already.
    bool TakeAnswer();

    Scene m_Scene;
    std::uint64_t m_CoinChangeListener = 0;
    bool m_Answered = false;
};

} // namespace wc
