// SPDX-License-Identifier: GPL-3.0-or-later
/* launchtime : starts a program and times what a student sees of its start:
 * from launch until its top-level window with the given title is mapped
 * (viewable, and maximized by the window manager), and until that window is
 * painted (the X DAMAGE extension has reported drawing over 95 % of it since
 * it was mapped at its present size; drawing may come before the window
 * manager's maximized state does). Event-driven: it watches the root window for new
 * top-level windows and each of them for its state and drawing; it never
 * walks the window tree.
 *
 * The process keeps the process id the caller started: it opens the display,
 * forks, and execs the program in itself, while the forked child watches.
 * So the caller can end the program by its process id and wait for it. The
 * watcher writes one line to its standard output and exits:
 *     MAP_MS PAINT_MS CPU_MS WINDOW
 * CPU_MS is the processor time of the program's main thread at paint
 * (/proc/PID/task/PID/schedstat), WINDOW the window's id; a dash for what
 * did not happen within 20 s. The program's own output goes to /dev/null.
 *   launchtime [-s SHOT_PREFIX] TITLE PROGRAM [ARGUMENT...]
 * With -s it also writes the screen at map and at paint as SHOT_PREFIX-map.ppm
 * and SHOT_PREFIX-paint.ppm (which delays the program: not for timing). */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#define LIMIT_MS 20000.0
#define MAX_WINDOWS 64
/* Painted: drawing since the map has covered this share of the window. */
#define PAINTED_SHARE 0.95

static double Now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

/* Processor time of the main thread in milliseconds; negative when unknown. */
static double MainThreadCpu(pid_t pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task/%d/schedstat", (int)pid, (int)pid);
    FILE* f = fopen(path, "r");
    unsigned long long ns = 0;
    int ok = f && fscanf(f, "%llu", &ns) == 1;
    if (f)
        fclose(f);
    return ok ? ns / 1e6 : -1;
}

static int IgnoreErrors(Display* d, XErrorEvent* e)
{
    (void)d;
    (void)e; /* a window may go away between the event and the look */
    return 0;
}

struct Atoms {
    Atom name, utf8, state, vert, horz;
};

static int HasTitle(Display* d, Window w, const char* title, const struct Atoms* a)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* name = NULL;
    int found = 0;
    if (XGetWindowProperty(d, w, a->name, 0, 1024, False, a->utf8, &type, &format, &count, &after, &name)
            == Success
        && name) {
        found = strcmp((const char*)name, title) == 0;
        XFree(name);
    }
    return found;
}

static int IsMaximized(Display* d, Window w, const struct Atoms* a)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    int v = 0, h = 0;
    if (XGetWindowProperty(d, w, a->state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data)
            == Success
        && data) {
        const Atom* atoms = (const Atom*)data;
        for (unsigned long i = 0; i < count; ++i) {
            v |= atoms[i] == a->vert;
            h |= atoms[i] == a->horz;
        }
        XFree(data);
    }
    return v && h;
}

/* The screen as a binary PPM. */
static void Shot(Display* d, const char* prefix, const char* moment)
{
    if (!prefix)
        return;
    XWindowAttributes ra;
    XGetWindowAttributes(d, DefaultRootWindow(d), &ra);
    XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, ra.width, ra.height, AllPlanes, ZPixmap);
    if (!image)
        return;
    char path[4096];
    snprintf(path, sizeof path, "%s-%s.ppm", prefix, moment);
    FILE* f = fopen(path, "wb");
    if (f) {
        fprintf(f, "P6\n%d %d\n255\n", ra.width, ra.height);
        for (int y = 0; y < ra.height; ++y)
            for (int x = 0; x < ra.width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                const unsigned char rgb[3] = {(p >> 16) & 255, (p >> 8) & 255, p & 255};
                fwrite(rgb, 1, 3, f);
            }
        fclose(f);
    }
    XDestroyImage(image);
}

/* The watched window: which pixels were drawn since it was mapped. */
struct Coverage {
    unsigned char* drawn;
    int width, height;
    long count;
};

static void Cover(struct Coverage* c, int x, int y, int w, int h)
{
    const int x1 = x + w < c->width ? x + w : c->width;
    const int y1 = y + h < c->height ? y + h : c->height;
    for (int j = y < 0 ? 0 : y; j < y1; ++j)
        for (int i = x < 0 ? 0 : x; i < x1; ++i)
            if (!c->drawn[(long)j * c->width + i]) {
                c->drawn[(long)j * c->width + i] = 1;
                ++c->count;
            }
}

static int Watch(Display* d, int damageEvent, const char* title, const char* shots, pid_t pid, double start)
{
    struct Atoms a = {XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False),
                      XInternAtom(d, "_NET_WM_STATE", False),
                      XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                      XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
    int watched = -1; /* the titled window, once it is mapped and maximized */
    double mapped = -1, painted = -1, cpu = -1;
    /* Each new top-level window and what was drawn on it since its own map:
     * the program may paint before the window manager has maximized it. */
    Window candidates[MAX_WINDOWS];
    struct Coverage cover[MAX_WINDOWS];
    int n = 0;
    while (painted < 0 && Now() - start < LIMIT_MS) {
        if (!XPending(d)) {
            struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
            poll(&p, 1, 100);
            if (!XPending(d))
                continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == CreateNotify && e.xcreatewindow.parent == DefaultRootWindow(d) && n < MAX_WINDOWS) {
            /* Every new top-level window may be the program's: follow its
             * state and its drawing from now on. */
            const Window w = e.xcreatewindow.window;
            candidates[n] = w;
            cover[n] = (struct Coverage){NULL, 0, 0, 0};
            ++n;
            XSelectInput(d, w, StructureNotifyMask | PropertyChangeMask);
            XDamageCreate(d, w, XDamageReportRawRectangles);
            continue;
        }
        if (e.type == MapNotify) {
            for (int i = 0; i < n; ++i) {
                XWindowAttributes wa;
                if (e.xmap.window == candidates[i] && XGetWindowAttributes(d, candidates[i], &wa)) {
                    free(cover[i].drawn);
                    cover[i] = (struct Coverage){calloc((size_t)wa.width * wa.height, 1), wa.width, wa.height, 0};
                }
            }
        } else if (e.type == damageEvent + XDamageNotify) {
            const XDamageNotifyEvent* de = (const XDamageNotifyEvent*)&e;
            for (int i = 0; i < n; ++i)
                if (de->drawable == candidates[i] && cover[i].drawn)
                    Cover(&cover[i], de->area.x, de->area.y, de->area.width, de->area.height);
        }
        if (watched < 0 && (e.type == MapNotify || e.type == PropertyNotify)) {
            /* A window was mapped or changed its state: is the program's
             * window now viewable and maximized? */
            for (int i = 0; i < n && watched < 0; ++i) {
                XWindowAttributes wa;
                if (XGetWindowAttributes(d, candidates[i], &wa) && wa.map_state == IsViewable
                    && HasTitle(d, candidates[i], title, &a) && IsMaximized(d, candidates[i], &a)) {
                    mapped = Now() - start;
                    watched = i;
                    Shot(d, shots, "map");
                    /* Drawn at another size before it was maximized: that
                     * drawing no longer shows. */
                    if (!cover[i].drawn || cover[i].width != wa.width || cover[i].height != wa.height) {
                        free(cover[i].drawn);
                        cover[i] = (struct Coverage){calloc((size_t)wa.width * wa.height, 1), wa.width, wa.height, 0};
                    }
                }
            }
        }
        if (watched >= 0 && cover[watched].count >= PAINTED_SHARE * cover[watched].width * cover[watched].height) {
            painted = Now() - start;
            cpu = MainThreadCpu(pid);
            Shot(d, shots, "paint");
        }
    }
    const Window window = watched >= 0 ? candidates[watched] : 0;
    if (mapped < 0)
        printf("- - - -\n");
    else if (painted < 0)
        printf("%.1f - - 0x%lx\n", mapped, (unsigned long)window);
    else
        printf("%.1f %.1f %.1f 0x%lx\n", mapped, painted, cpu, (unsigned long)window);
    for (int i = 0; i < n; ++i)
        free(cover[i].drawn);
    return painted < 0;
}

int main(int argc, char** argv)
{
    const char* shots = NULL;
    if (argc > 2 && strcmp(argv[1], "-s") == 0) {
        shots = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc < 3) {
        fprintf(stderr, "usage: launchtime [-s SHOT_PREFIX] TITLE PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    int damageEvent, damageError;
    if (!d || !XDamageQueryExtension(d, &damageEvent, &damageError)) {
        fprintf(stderr, "launchtime: no display, or no DAMAGE extension on it\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
    fflush(stdout);
    const pid_t program = getpid();
    const double start = Now();
    const pid_t watcher = fork();
    if (watcher < 0) {
        perror("launchtime: fork");
        return 2;
    }
    if (watcher == 0)
        return Watch(d, damageEvent, argv[1], shots, program, start);
    /* The program, in the process the caller started. */
    close(ConnectionNumber(d));
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    close(null);
    execv(argv[2], argv + 2);
    _exit(127);
}
