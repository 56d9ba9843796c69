/*
 * Fills and shows a banner and a full-screen card through handles the scene supplies. `Awake`
 * records the scene's text heights, so it must run before the first text is shown.
 * `ShowFullScreen` sets the seconds that `Update` counts down; when they run out the close button
 * appears, and `OnClose` hides the card and calls the stored callback.
 */
#include "screens/ui_advert_view.h"

#include "core/sound_manager.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace wc {

namespace {

constexpr float GLYPH_WIDTH = 0.56f; // a letter's width in line heights, about

void SetText(const engine::Handle<engine::TextRenderer>& text, std::string value) {
    if (engine::TextRenderer* t = text.Get()) t->m_Text = std::move(value);
}

// Shows `value` on one line of at most `width` (when one is given), no taller than `height`.
void SetFittedText(const engine::Handle<engine::TextRenderer>& text, const std::string& value, float width,
                   float height) {
    engine::TextRenderer* t = text.Get();
    if (!t) return;
    t->m_Text = value;
    // Starting from the full height lets a short text grow back after a long one has shrunk the
    // line.
    t->m_Height = height;
    // Twenty letters in a width of 5.6 give 5.6 / (0.56 * 20) = 0.5, which applies when `height`
    // is larger.
    if (width > 0 && !value.empty()) t->m_Height = std::min(height, width / (GLYPH_WIDTH * float(value.size())));
}

float HeightOf(const engine::Handle<engine::TextRenderer>& text) {
    const engine::TextRenderer* t = text.Get();
    return t ? t->m_Height : 0;
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

bool Showing(const engine::Handle<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    return o && o->ActiveSelf();
}

} // namespace

void UIAdvertView::Awake() {
    // Read before any fitting; a later reading could take a shrunken height for the scene's own.
    m_Heights = {HeightOf(m_Scene.m_BannerTitle), HeightOf(m_Scene.m_BannerLine), HeightOf(m_Scene.m_FullTitle),
                 HeightOf(m_Scene.m_FullLine)};
}

void UIAdvertView::ShowBanner(const std::string& title, const std::string& line) {
    SetFittedText(m_Scene.m_BannerTitle, title, m_Scene.m_BannerWidth, m_Heights.bannerTitle);
    SetFittedText(m_Scene.m_BannerLine, line, m_Scene.m_BannerWidth, m_Heights.bannerLine);
    SetActive(m_Scene.m_Banner, true);
}

void UIAdvertView::HideBanner() {
    SetActive(m_Scene.m_Banner, false);
}

bool UIAdvertView::BannerShown() const {
    return Showing(m_Scene.m_Banner);
}

void UIAdvertView::ShowFullScreen(const std::string& title, const std::string& line, int seconds,
                                  std::function<void()> onClosed) {
    SetFittedText(m_Scene.m_FullTitle, title, m_Scene.m_FullWidth, m_Heights.fullTitle);
    SetFittedText(m_Scene.m_FullLine, line, m_Scene.m_FullWidth, m_Heights.fullLine);
    m_SecondsLeft = float(std::max(0, seconds));
    m_OnClosed = std::move(onClosed);
    // With zero or negative seconds the button shows at once, as `Update` returns early and would
    // not switch it on.
    SetActive(m_Scene.m_CloseButton, m_SecondsLeft <= 0);
    SetText(m_Scene.m_Countdown, "");
    SetActive(m_Scene.m_FullScreen, true);
}

void UIAdvertView::Update(float deltaTime) {
    if (!FullScreenShown() || m_SecondsLeft <= 0) return;
    m_SecondsLeft -= deltaTime;
    const bool over = m_SecondsLeft <= 0;
    // Rounding up shows 1 while 0.3 seconds are left, so the player does not see a 0 before the
    // button.
    SetText(m_Scene.m_Countdown, over ? std::string() : fmt::format("{}", int(std::ceil(m_SecondsLeft))));
    if (over) SetActive(m_Scene.m_CloseButton, true);
}

void UIAdvertView::OnClose() {
    // A call that comes too early, or after the card has gone, has no effect, so the callback is
    // not run for it.
    if (!FullScreenShown() || m_SecondsLeft > 0) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    SetActive(m_Scene.m_FullScreen, false);
    // The handler may show the next advert: it is let go before it runs.
    std::function<void()> closed = std::move(m_OnClosed);
    // A moved-from function has an unspecified value, so it is emptied explicitly. Doing this
    // after the call would wipe a callback that the handler had just stored.
    m_OnClosed = nullptr;
    if (closed) closed();
}

bool UIAdvertView::FullScreenShown() const {
    return Showing(m_Scene.m_FullScreen);
}

} // namespace wc
