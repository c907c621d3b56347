// Reaches the controller from geometry by a relative path, which compiles.
#include "../controller/Scene.h"
