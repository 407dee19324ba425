// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/LB01.h"
#include <QString>
