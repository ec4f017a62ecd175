#pragma once
// The read-out helpers moved to data/text_format.hpp, shared with the battle;
// include that instead. Kept only for files that still name this header.

#include "data/text_format.hpp"
