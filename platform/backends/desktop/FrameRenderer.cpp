#include "platform/backends/desktop/FrameRenderer.hpp"

#include <utility>

#include "platform/render/SceneRenderer.hpp"

namespace Halden {

bool FrameRenderer::Initialise(std::string& error) {
    return gl_.Initialise(error);
}

void FrameRenderer::AddOverlayCollector(OverlayCollector collector) {
    overlays_.push_back(std::move(collector));
}

void FrameRenderer::Render(Scene* scene, glm::ivec2 size) {
    list_.Clear();
    list_.camera = DrawCamera{};  // a scene without a camera must not show the last one's view
    if (scene != nullptr) {
        SceneRenderer::Collect(*scene, list_);
        for (const OverlayCollector& collect : overlays_) {
            collect(*scene, list_);
        }
    }
    gl_.Render(list_, size.x, size.y);
}

}  // namespace Halden
