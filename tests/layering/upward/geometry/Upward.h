// Reaches a layer above it by the layers' own spelling.
#include "controller/Scene.h"
