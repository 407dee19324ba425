// SPDX-License-Identifier: GPL-3.0-or-later
/* launchtime : starts a program and times it from launch until a top-level
 * window with the given title is mapped and maximized (the window manager has
 * set both _NET_WM_STATE_MAXIMIZED_VERT and _HORZ), polling the X server every
 * 2 ms. Prints the program's process id and the milliseconds, and leaves the
 * program running for the caller to measure and end. Exit status 1 when no
 * such window appears within 20 s (the process id is printed all the same).
 *   launchtime TITLE PROGRAM [ARGUMENT...] */
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <sys/types.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#define LIMIT_MS 20000.0

static double Now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int HasTitle(Display* d, Window w, const char* title, Atom utf8Name, Atom utf8)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* name = NULL;
    int found = 0;
    if (XGetWindowProperty(d, w, utf8Name, 0, 1024, False, utf8, &type, &format, &count, &after, &name)
            == Success && name) {
        found = strcmp((const char*)name, title) == 0;
        XFree(name);
    }
    return found;
}

static int IsMaximized(Display* d, Window w, Atom state, Atom vert, Atom horz)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    int v = 0, h = 0;
    if (XGetWindowProperty(d, w, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data)
            == Success && data) {
        const Atom* atoms = (const Atom*)data;
        for (unsigned long i = 0; i < count; ++i) {
            v |= atoms[i] == vert;
            h |= atoms[i] == horz;
        }
        XFree(data);
    }
    return v && h;
}

/* The client window with the title anywhere below w that is viewable and maximized. */
static int Search(Display* d, Window w, const char* title, Atom* atoms)
{
    XWindowAttributes a;
    if (HasTitle(d, w, title, atoms[0], atoms[1]) && XGetWindowAttributes(d, w, &a)
        && a.map_state == IsViewable && IsMaximized(d, w, atoms[2], atoms[3], atoms[4]))
        return 1;
    Window root, parent, *children = NULL;
    unsigned int n = 0;
    int found = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n && !found; ++i)
            found = Search(d, children[i], title, atoms);
        if (children)
            XFree(children);
    }
    return found;
}

static int IgnoreErrors(Display* d, XErrorEvent* e)
{
    (void)d;
    (void)e;   /* a window may go away between the query and the look */
    return 0;
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: launchtime TITLE PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "launchtime: no display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    Atom atoms[5] = {XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False),
                     XInternAtom(d, "_NET_WM_STATE", False),
                     XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                     XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
    fflush(stdout);
    const double start = Now();
    const pid_t pid = fork();
    if (pid < 0) {
        perror("launchtime: fork");
        return 2;
    }
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execv(argv[2], argv + 2);
        _exit(127);
    }
    while (Now() - start < LIMIT_MS) {
        if (Search(d, DefaultRootWindow(d), argv[1], atoms)) {
            printf("%d %.1f\n", (int)pid, Now() - start);
            return 0;
        }
        usleep(2000);
    }
    printf("%d -\n", (int)pid);
    fprintf(stderr, "launchtime: no maximized window \"%s\" within %.0f ms\n", argv[1], LIMIT_MS);
    return 1;
}
