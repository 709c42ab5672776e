#pragma once
#include "platform/reflect/Asset.hpp"

namespace Halden {

// The shared resource asset every scene start loads by name; it has no
// fields and nothing reads it further.
class ResourcesData : public Asset {};

}  // namespace Halden
