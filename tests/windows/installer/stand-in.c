/* SPDX-License-Identifier: GPL-3.0-or-later */
/* The installer check's stand-in for LORVEN.exe: like the program, it reads
   LORVEN.dac from its working folder; it writes what it read to
   stand-in.out beside it (exit status 0) or exits with 1 when there is none. */
#include <stdio.h>

int main(void)
{
    FILE *help = fopen("LORVEN.dac", "rb");
    if (!help)
        return 1;
    char text[64] = {0};
    size_t length = fread(text, 1, sizeof text - 1, help);
    fclose(help);
    FILE *out = fopen("stand-in.out", "wb");
    if (!out)
        return 2;
    fwrite(text, 1, length, out);
    fclose(out);
    return 0;
}
