#pragma once

#include "drift/model.h"

// The plate model the pictures are drawn from, read once from the map generator's data.
const drift::Model& pictureModel();
