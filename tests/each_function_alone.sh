#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every test function of a Qt Test program alone, one process each (all
# rows of a data-driven function together), so that a function that passes
# only after another one has run fails here.
#   tests/each_function_alone.sh PROGRAM
# Prints the output of each function that fails; exits 1 if any did.
set -u
program=${1:?usage: each_function_alone.sh PROGRAM}
functions=$("$program" -functions) || { echo "$program -functions failed"; exit 1; }
# One function alone is what the whole program's own run already did.
count=$(printf '%s\n' "$functions" | grep -c '()$')
if [ "$count" -le 1 ]; then
    echo "$(basename "$program"): one test function, run whole already"
    exit 0
fi
failed=0
output=$(mktemp)
trap 'rm -f "$output"' EXIT
for function in $(printf '%s\n' "$functions" | sed -n 's/()$//p'); do
    if "$program" "$function" >"$output" 2>&1; then
        echo "PASS alone: $function"
    else
        echo "FAIL alone: $function"
        cat "$output"
        failed=1
    fi
done
exit $failed
