// The font interface lives with graphics, which draws text through it; this header keeps
// the name fonts/Font.h working for code written against it.
#pragma once

#include "graphics/Font.h"
