#include "screens/ui_advert_view.h"

#include "core/sound_manager.h"

#include <cmath>
#include <fmt/format.h>

namespace wc {

namespace {

void SetText(const engine::Handle<engine::TextRenderer>& text, std::string value) {
    if (engine::TextRenderer* t = text.Get()) t->m_Text = std::move(value);
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

bool Showing(const engine::Handle<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    return o && o->ActiveSelf();
}

} // namespace

void UIAdvertView::ShowBanner(const std::string& title, const std::string& line) {
    SetText(m_Scene.m_BannerTitle, title);
    SetText(m_Scene.m_BannerLine, line);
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
    SetText(m_Scene.m_FullTitle, title);
    SetText(m_Scene.m_FullLine, line);
    m_SecondsLeft = float(std::max(0, seconds));
    m_OnClosed = std::move(onClosed);
    SetActive(m_Scene.m_CloseButton, m_SecondsLeft <= 0);
    SetText(m_Scene.m_Countdown, "");
    SetActive(m_Scene.m_FullScreen, true);
}

void UIAdvertView::Update(float deltaTime) {
    if (!FullScreenShown() || m_SecondsLeft <= 0) return;
    m_SecondsLeft -= deltaTime;
    const bool over = m_SecondsLeft <= 0;
    SetText(m_Scene.m_Countdown, over ? std::string() : fmt::format("{}", int(std::ceil(m_SecondsLeft))));
    if (over) SetActive(m_Scene.m_CloseButton, true);
}

void UIAdvertView::OnClose() {
    if (!FullScreenShown() || m_SecondsLeft > 0) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    SetActive(m_Scene.m_FullScreen, false);
    // The handler may show the next advert: it is let go before it runs.
    std::function<void()> closed = std::move(m_OnClosed);
    m_OnClosed = nullptr;
    if (closed) closed();
}

bool UIAdvertView::FullScreenShown() const {
    return Showing(m_Scene.m_FullScreen);
}

} // namespace wc
