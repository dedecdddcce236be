// geom.h, by the name scene/model.h includes.
#pragma once

#include "geom.h"
