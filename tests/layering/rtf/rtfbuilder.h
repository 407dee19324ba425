// A part of the reader through its front door.
#include "rtf/rtfreader.h"
