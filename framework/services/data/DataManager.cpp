// The store is all templates; this unit registers the module class, so that
// the hub finds "Kivo.DataManager" by name.
#include "framework/services/data/DataManager.h"
