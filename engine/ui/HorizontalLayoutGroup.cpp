#include "engine/ui/HorizontalLayoutGroup.h"

// The class registers itself by being part of the library.
