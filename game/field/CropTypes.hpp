#pragma once

namespace Ploma {

// The crop cycle's records in the type registry: crops, their growth,
// motion and effects, the sower and the cropper, the harvest collector.
void RegisterCropTypes();

}  // namespace Ploma
