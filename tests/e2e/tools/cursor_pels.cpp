// Prints how many pels of the pointer's current image can be seen (alpha not
// 0), as the X server shows it: 0 while the pointer is hidden by a blank
// cursor. Usage: cursor_pels
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cursor_pels: cannot open display\n");
        return 1;
    }
    int eventBase = 0, errorBase = 0;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "cursor_pels: the X server has no XFIXES\n");
        XCloseDisplay(display);
        return 1;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) {
        std::fprintf(stderr, "cursor_pels: no cursor image\n");
        XCloseDisplay(display);
        return 1;
    }
    long seen = 0;
    const long pels = static_cast<long>(image->width) * image->height;
    for (long i = 0; i < pels; ++i)
        if ((image->pixels[i] >> 24) & 0xFF)
            ++seen;
    std::printf("%ld\n", seen);
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
