// A failure cause that includes the engine above it.
#include "engine/real.h"
