// SPDX-License-Identifier: GPL-3.0-or-later
// frequency : reading the typed frequency f1 of channel 1.
#pragma once

#include "engine/real.h"

#include <optional>
#include <string_view>

// Parses text the way a person types a number: optional blanks and control
// characters around it, an optional sign, digits, optionally the decimal
// separator followed by digits, optionally an exponent (e or E, optional sign,
// digits). Anything else — other separators, hexadecimal, inf, nan — is nullopt.
//  decimalSeparator : the user's decimal separator, UTF-8 (for example "," or ".")
std::optional<Real> ParseTypedNumber(std::string_view text, std::string_view decimalSeparator);
