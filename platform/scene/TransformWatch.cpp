/*
 * On destruction, asks the watched transform, if there is one, to drop this watch.
 */
#include "platform/scene/TransformWatch.hpp"

#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Halden {

TransformWatch::~TransformWatch() {
    if (watched_ != nullptr) {
        watched_->RemoveWatch(this);
    }
}

}  // namespace Halden
