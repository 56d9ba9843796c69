#pragma once
// A render device that passes everything on to the real one and notes, frame by frame, the pictures and texts whose
// first use cost noticeable time (a picture decoded, a line of text rendered), for the account of a slow frame.
#include "engine/render_device.h"

#include <string>
#include <vector>

namespace wc::bench {

class TimedDevice : public engine::RenderDevice {
public:
    explicit TimedDevice(engine::RenderDevice& device) : m_Device(device) {}

    glm::ivec2 OutputSize() const override { return m_Device.OutputSize(); }
    engine::TextureRegion Picture(std::string_view path) override;
    void SupplyPicture(std::string_view name, const engine::Image& image) override {
        m_Device.SupplyPicture(name, image);
    }
    engine::TextureRegion Text(std::string_view font, std::string_view text, int pixelHeight) override;
    void Present(const engine::DrawList& list) override;

    // What this frame's slow pictures and texts were, as "pictures/x.png 12.0 ms, text "Sweet" 3.1 ms", with the
    // time the frame's presenting took; the notes start afresh.
    std::string TakeFrameNotes();

private:
    static constexpr double NOTED_MS = 0.5; // a picture or text that takes longer than this is noted

    engine::RenderDevice& m_Device;
    std::vector<std::string> m_Notes;
    double m_PresentMs = 0;
};

} // namespace wc::bench
