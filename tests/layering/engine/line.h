// A stage that needs the receiver, whose source needs the stage: a circle.
#include "engine/receiver.h"
