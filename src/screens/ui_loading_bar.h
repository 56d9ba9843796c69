#pragma once
// A bar whose fill image slides between two positions by a percentage: at 0 per cent its left position, at 100 its
// right one, its height where the scene put it.
#include "engine/handle.h"
#include "engine/object.h"

namespace wc {

class UILoadingBar : public engine::Component {
public:
    void Start() override;

    // Shows `progress` per cent.
    void SetProgress(float progress);

    float m_StartPos = 0; // the fill's position within its parent at 0 per cent
    float m_EndPos = 0;   // and at 100 per cent
    float m_Progress = 0;
    engine::Handle<engine::GameObject> m_ProgressImage;
    int startProgres = 0; // per cent shown when the bar starts
};

} // namespace wc
