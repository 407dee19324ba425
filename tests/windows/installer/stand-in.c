/* SPDX-License-Identifier: GPL-3.0-or-later */
/* The installer check's stand-in for LORVEN.exe: like the program, it reads
   LORVEN.dac from its working folder. Exit status 0 when it is there and not
   empty, 1 when it is not. */
#include <stdio.h>

int main(void)
{
    FILE *help = fopen("LORVEN.dac", "rb");
    if (!help)
        return 1;
    int first = fgetc(help);
    fclose(help);
    return first == EOF;
}
