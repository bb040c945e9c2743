#pragma once

#include "frame/Viewpoint.h"

namespace map {

using Viewpoint = frame::Viewpoint;

} // namespace map
