#include "platform/gl/FrameRenderer.hpp"

#include <utility>

#include "platform/render/SceneRenderer.hpp"

namespace Halden {

bool FrameRenderer::Initialise(std::string& error) {
    auto gl = std::make_unique<GlRenderer>();
    if (!gl->Initialise(error)) {
        return false;
    }
    gl_ = std::move(gl);
    return true;
}

void FrameRenderer::DropContext() {
    // On a lost context the deletes are no-ops, so nothing reaches a new one.
    gl_.reset();
}

void FrameRenderer::AddOverlayCollector(OverlayCollector collector) {
    overlays_.push_back(std::move(collector));
}

void FrameRenderer::Render(Scene* scene, glm::ivec2 size) {
    if (!gl_) {
        return;
    }
    list_.Clear();
    list_.camera = DrawCamera{};  // a scene without a camera must not show the last one's view
    if (scene != nullptr) {
        SceneRenderer::Collect(*scene, list_);
        for (const OverlayCollector& collect : overlays_) {
            collect(*scene, list_);
        }
    }
    gl_->Render(list_, size.x, size.y, sceneScale_);
}

}  // namespace Halden
