# SPDX-License-Identifier: GPL-3.0-or-later
"""How lorven-key refuses, whatever it refuses: status 2, nothing on standard
output, and one line on standard error, the message after the program's name."""


def assert_refused(test, result, message):
    test.assertEqual(result.returncode, 2)
    test.assertEqual(result.stdout, b"")
    test.assertEqual(result.stderr.decode(), "lorven-key: " + message + "\n")
