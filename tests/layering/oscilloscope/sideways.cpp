// A window that includes another window.
#include "levelmeter/LB03.h"
