#include "game/makeover/BasePart.h"
