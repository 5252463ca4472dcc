/* Writes what the screen shows over a window and its frame as a PPM picture on standard output:
 * one read of the root window, so that windows of another visual than the root's come out as
 * they are shown (xwd reassembles them per visual and can leave them black). */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

/* The outermost window below the root that holds the window: its frame under a window manager. */
static Window Framed(Display* display, Window window) {
    for (;;) {
        Window root = 0, parent = 0, *children = NULL;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) return window;
        if (children) XFree(children);
        if (parent == root || parent == 0) return window;
        window = parent;
    }
}

/* The place of a colour channel in a pixel, scaled to 8 bits. */
static unsigned Channel(unsigned long pixel, unsigned long mask) {
    if (!mask) return 0;
    unsigned shift = 0;
    while (!(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return (unsigned)(((pixel >> shift) & mask) * 255 / mask);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: screen_shot WINDOW-ID > PICTURE.ppm\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "no X display\n");
        return 1;
    }
    const Window frame = Framed(display, (Window)strtoul(argv[1], NULL, 0));
    XWindowAttributes shape, screen;
    if (!XGetWindowAttributes(display, frame, &shape) ||
        !XGetWindowAttributes(display, DefaultRootWindow(display), &screen)) {
        fprintf(stderr, "no such window\n");
        return 1;
    }
    /* The frame's outer edge, border included, cut to the screen. */
    int left = shape.x, top = shape.y;
    int right = shape.x + shape.width + 2 * shape.border_width;
    int bottom = shape.y + shape.height + 2 * shape.border_width;
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (right > screen.width) right = screen.width;
    if (bottom > screen.height) bottom = screen.height;
    if (right <= left || bottom <= top) {
        fprintf(stderr, "the window lies outside the screen\n");
        return 1;
    }
    const unsigned width = (unsigned)(right - left), height = (unsigned)(bottom - top);
    XImage* image = XGetImage(display, DefaultRootWindow(display), left, top, width, height,
                              AllPlanes, ZPixmap);
    if (!image) {
        fprintf(stderr, "the screen could not be read\n");
        return 1;
    }
    const Visual* visual = screen.visual;
    printf("P6\n%u %u\n255\n", width, height);
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, (int)x, (int)y);
            putchar((int)Channel(pixel, visual->red_mask));
            putchar((int)Channel(pixel, visual->green_mask));
            putchar((int)Channel(pixel, visual->blue_mask));
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return fflush(stdout) == 0 ? 0 : 1;
}
