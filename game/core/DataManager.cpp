#include "game/core/DataManager.h"
