#include "engine/ui/VerticalLayoutGroup.h"

// The class registers itself by being part of the library.
