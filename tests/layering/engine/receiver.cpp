// The receiver's source, which needs the stage that needs the receiver.
#include "engine/line.h"
