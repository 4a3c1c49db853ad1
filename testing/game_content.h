#pragma once

// The game's content for the game layer's tests. Game code never sees content; test programs may, and
// reach it only through testing/.
#include "content/game_content.h"
