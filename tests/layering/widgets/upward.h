// A shared widget that includes the shell above it.
#include "shell/windowflow.h"
