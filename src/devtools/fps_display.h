#pragma once
// The frame-time overlay: the last frame's time and rate, and the average, lowest and highest rate of the last
// finished one-second window, in one line of text.
//
// Each frame is recorded after the window check, so the frame that closes a window counts in the next one; until
// the first window has closed the average, lowest and highest read 0.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <string>

namespace wc {

class FPSDisplay : public engine::Component {
public:
    FPSDisplay() : Component(engine::Tick::Update) {}
    void Update(float deltaTime) override;

    // The overlay's line for a frame of `deltaTime` seconds at `fps` and the last window's figures.
    static std::string Format(float deltaTime, float fps, float averageFPS, float minFPS, float maxFPS);

    float deltaTime = 0;
    float startCaculateTime = 0;
    float endCaculateTime = 1;
    float averageFPS = 0;
    int totalRecords = 0;
    float totalFPSRecords = 0;
    float minFPSRecord = 9999;
    float maxFPSRecord = 0;
    float minFPS = 0, maxFPS = 0;
    engine::Handle<engine::TextRenderer> m_LabelFPS;
};

} // namespace wc
