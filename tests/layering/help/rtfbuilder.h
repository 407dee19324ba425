// A part of the reader through its front door.
#include "help/rtfreader.h"
