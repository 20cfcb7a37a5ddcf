// Registers the tree component class with the engine.
#include "framework/services/behaviourtree/Tree.h"
