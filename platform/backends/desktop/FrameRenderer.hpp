#pragma once
// The frame renderer moved to the GL renderer, which the web backend shares;
// this keeps code written against its old place building.
#include "platform/render/gl/FrameRenderer.hpp"
