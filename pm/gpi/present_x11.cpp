// Client surfaces put straight to their X11 windows. The layer keeps a
// connection of its own to the X server, so that the toolkit's reader thread
// is not woken by what presenting asks of the server; the surface's pels sit
// in a shared memory segment that the server reads puts from. A frame is one
// clip list and one put of the bounding box of its changed tiles: the server
// copies only the pels inside the clip, in two requests however scattered
// the tiles are. Before the next frame draws into those pels, the server must
// have read them; a word of shared memory that the server writes after the
// put says so without a round trip.
#include "pm/gpi/present_x11.h"

#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QString>
#include <QtGui/qguiapplication_platform.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>  // replies by sequence number, without blocking

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

struct SharedPels {
    void* pels = nullptr;
    size_t bytes = 0;
    xcb_shm_seg_t segment = 0;
};

namespace {

struct X11State {
    xcb_connection_t* connection = nullptr;
    bool ownConnection = false;        // false: the toolkit's own (for measuring only)
    xcb_connection_t* toolkit = nullptr;  // the toolkit's connection, to make its windows exist first
    xcb_window_t root = 0;
    uint8_t depth = 0;
    bool shm = false;
    xcb_gcontext_t putGc = 0;    // its clip list is set for every put
    xcb_gcontext_t blackGc = 0;  // no clip, foreground black
    size_t maxRequestBytes = 0;

    // The last window a put went to, and whether it takes our pels.
    xcb_window_t checkedWindow = 0;
    bool windowTakesPels = false;

    // A request sent after the last shared-memory put: its reply means the
    // server has read the put.
    unsigned int pendingSequence = 0;
    bool putPending = false;

    // The fence: a one-pel pixmap in a segment of its own, which the server
    // sets to a new value after each put. The server carries out a
    // client's requests in order, so once the value is there the put has
    // been read. Every so often a frame takes the round trip instead, which
    // also reads whatever errors the server has sent.
    const uint32_t* fenceWord = nullptr;  // nullptr: no fence, every frame takes the round trip
    xcb_pixmap_t fencePixmap = 0;
    xcb_gcontext_t fenceGc = 0;
    uint32_t fenceValue = 0;    // the value last sent, never 0
    bool fencePending = false;  // that value has not been seen yet
    int framesSinceRoundTrip = 0;

    std::vector<xcb_rectangle_t> clip;  // kept between frames: a put allocates nothing
    std::vector<uint32_t> rows;         // pels of a put without shared memory
};

X11State x11;
bool chosen = false;
PresentPath path = PresentPath::Toolkit;
bool putFailed = false;  // the server refused a request: the toolkit presents from then on

bool env_is(const char* name, const char* value)
{
    const char* set = std::getenv(name);
    return set && std::strcmp(set, value) == 0;
}

// An error of one of our requests (a put to a window that has gone, say):
// nothing is put from now on, and the widgets paint through the toolkit.
void put_failed(const xcb_generic_error_t& error)
{
    if (putFailed) return;
    putFailed = true;
    path = PresentPath::Toolkit;
    std::fprintf(stderr, "quarn: presenting with toolkit from now on (X error %u from request %u)\n",
                 unsigned(error.error_code), unsigned(error.major_code));
}

// Only errors of our own requests arrive on our connection (we select no
// events); on the toolkit's connection they are the toolkit's to read.
// `fetch` reads the socket too; without it, only what has been read already
// (with a reply) is looked at.
void take_errors(bool fetch)
{
    if (!x11.ownConnection) return;
    while (xcb_generic_event_t* event =
               fetch ? xcb_poll_for_event(x11.connection) : xcb_poll_for_queued_event(x11.connection)) {
        if (event->response_type == 0) put_failed(*reinterpret_cast<const xcb_generic_error_t*>(event));
        std::free(event);
    }
}

// Lets go of the connection of our own when the X11 path is not taken.
void disconnect()
{
    if (x11.ownConnection && x11.connection) xcb_disconnect(x11.connection);
    x11.connection = nullptr;
    x11.ownConnection = false;
}

xcb_screen_t* screen_of(xcb_connection_t* connection, int number)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; it.rem; --number, xcb_screen_next(&it))
        if (number == 0) return it.data;
    return nullptr;
}

// The screen's default visual must be the surface's pels as they stand:
// 32 bits a pel, blue in the lowest byte, red in the third.
bool takes_surface_pels(xcb_connection_t* connection, const xcb_screen_t* screen)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (std::endian::native != std::endian::little || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    if (screen->root_depth != 24 && screen->root_depth != 32) return false;
    bool formatOk = false;
    const xcb_format_t* format = xcb_setup_pixmap_formats(setup);
    for (int i = 0; i < xcb_setup_pixmap_formats_length(setup); ++i)
        if (format[i].depth == screen->root_depth) formatOk = format[i].bits_per_pixel == 32 && format[i].scanline_pad == 32;
    if (!formatOk) return false;
    for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        const xcb_visualtype_t* visual = xcb_depth_visuals(d.data);
        for (int i = 0; i < xcb_depth_visuals_length(d.data); ++i) {
            if (visual[i].visual_id != screen->root_visual) continue;
            return visual[i]._class == XCB_VISUAL_CLASS_TRUE_COLOR && visual[i].red_mask == 0xFF0000u &&
                   visual[i].green_mask == 0x00FF00u && visual[i].blue_mask == 0x0000FFu;
        }
    }
    return false;
}

// `*zPixmaps`: the server also makes pixmaps in shared memory, with their
// pels laid out as in a put.
bool server_has_shm(xcb_connection_t* connection, bool* zPixmaps)
{
    *zPixmaps = false;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!extension || !extension->present) return false;
    xcb_shm_query_version_reply_t* version =
        xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr);
    const bool ok = version != nullptr;
    if (ok) *zPixmaps = version->shared_pixmaps && version->pixmap_format == XCB_IMAGE_FORMAT_Z_PIXMAP;
    std::free(version);
    return ok;
}

// `bytes` of memory shared with the server, in `*segment`, which the server
// only reads unless `serverWrites`; nullptr when either side cannot have it.
void* attach_segment(size_t bytes, bool serverWrites, xcb_shm_seg_t* segment)
{
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return nullptr;
    void* memory = shmat(id, nullptr, 0);
    xcb_generic_error_t* error = nullptr;
    if (memory != reinterpret_cast<void*>(-1)) {
        *segment = xcb_generate_id(x11.connection);
        error = xcb_request_check(x11.connection,
                                  xcb_shm_attach_checked(x11.connection, *segment, uint32_t(id), !serverWrites));
    }
    // Marked for removal at once: the segment goes when the last side lets
    // go of it, however the process ends.
    shmctl(id, IPC_RMID, nullptr);
    if (memory == reinterpret_cast<void*>(-1)) return nullptr;
    if (error) {
        std::free(error);
        shmdt(memory);
        return nullptr;
    }
    return memory;
}

// Sets up the fence where it can be trusted: only where the processor never
// lets a store be seen before an earlier load (x86) does the new value prove
// that the server's reads of the put are over. Elsewhere every frame takes
// the round trip. The segment lasts as long as the process.
void open_fence(const xcb_screen_t* screen)
{
#if defined(__x86_64__) || defined(__i386__)
    xcb_shm_seg_t segment = 0;
    void* memory = attach_segment(sizeof(uint32_t), true, &segment);
    if (!memory) return;
    const xcb_pixmap_t pixmap = xcb_generate_id(x11.connection);
    xcb_generic_error_t* error = xcb_request_check(
        x11.connection,
        xcb_shm_create_pixmap_checked(x11.connection, pixmap, screen->root, 1, 1, x11.depth, segment, 0));
    if (error) {
        std::free(error);
        xcb_shm_detach(x11.connection, segment);
        shmdt(memory);
        return;
    }
    const uint32_t noExposures = 0;
    x11.fenceGc = xcb_generate_id(x11.connection);
    xcb_create_gc(x11.connection, x11.fenceGc, pixmap, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    x11.fencePixmap = pixmap;
    x11.fenceWord = static_cast<const uint32_t*>(memory);
#else
    (void)screen;
#endif
}

// The pel put after a put, in one request; the pixmap keeps the depth's low
// 24 bits of it at least.
void send_fence()
{
    x11.fenceValue = x11.fenceValue % 0xFFFFFFu + 1;
    xcb_put_image(x11.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, x11.fencePixmap, x11.fenceGc, 1, 1, 0, 0, 0, x11.depth,
                  sizeof x11.fenceValue, reinterpret_cast<const uint8_t*>(&x11.fenceValue));
    x11.fencePending = true;
}

bool fence_passed()
{
    const uint32_t word = __atomic_load_n(x11.fenceWord, __ATOMIC_ACQUIRE);
    return (word & 0xFFFFFFu) == x11.fenceValue;
}

// Frames between round trips that read the server's errors.
constexpr int framesPerRoundTrip = 32;

// Sets up the X11 path; `why` says what decided.
PresentPath choose(std::string& why)
{
    if (env_is("QUARN_PRESENT", "toolkit")) {
        why = "QUARN_PRESENT=toolkit";
        return PresentPath::Toolkit;
    }
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb")) {
        why = "platform " + platform.toStdString();
        return PresentPath::Toolkit;
    }
    auto* native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    x11.toolkit = native ? native->connection() : nullptr;
    if (!x11.toolkit) {
        why = "no X connection from the toolkit";
        return PresentPath::Toolkit;
    }

    // A connection of our own, to the display and screen the toolkit uses.
    int screenNumber = 0;
    x11.ownConnection = !env_is("QUARN_PRESENT_CONNECTION", "toolkit");
    if (x11.ownConnection) {
        x11.connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(x11.connection)) {
            disconnect();
            why = "no X connection of our own";
            return PresentPath::Toolkit;
        }
    } else {
        x11.connection = x11.toolkit;
        char* host = nullptr;
        int display = 0;
        if (xcb_parse_display(nullptr, &host, &display, &screenNumber)) std::free(host);
    }
    const xcb_screen_t* screen = screen_of(x11.connection, screenNumber);
    if (!screen || !takes_surface_pels(x11.connection, screen)) {
        disconnect();
        why = "the screen's pels are not 32-bit RGB";
        return PresentPath::Toolkit;
    }
    x11.root = screen->root;
    x11.depth = screen->root_depth;

    // Puts never report exposures: the pels come from memory, not a window.
    const uint32_t putValues[] = {screen->black_pixel, 0};
    x11.putGc = xcb_generate_id(x11.connection);
    xcb_create_gc(x11.connection, x11.putGc, x11.root, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, putValues);
    x11.blackGc = xcb_generate_id(x11.connection);
    xcb_create_gc(x11.connection, x11.blackGc, x11.root, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, putValues);
    x11.maxRequestBytes = size_t(xcb_get_maximum_request_length(x11.connection)) * 4;

    bool zPixmaps = false;
    x11.shm = !env_is("QUARN_PRESENT", "x11-put") && server_has_shm(x11.connection, &zPixmaps);
    if (x11.shm && zPixmaps) open_fence(screen);
    why = std::string(x11.ownConnection ? "own" : "toolkit's") + " connection";
    if (!x11.shm) why += ", no shared memory";
    return x11.shm ? PresentPath::X11Shm : PresentPath::X11Put;
}

const char* path_name(PresentPath p)
{
    switch (p) {
    case PresentPath::X11Shm:
        return "x11-shm";
    case PresentPath::X11Put:
        return "x11-put";
    case PresentPath::Toolkit:
        break;
    }
    return "toolkit";
}

// The toolkit creates its windows on its own connection; a window we have
// not seen yet must exist on the server before our first request names it.
bool window_takes_pels(xcb_window_t window)
{
    if (window == x11.checkedWindow) return x11.windowTakesPels;
    if (x11.ownConnection) {
        xcb_flush(x11.toolkit);
        std::free(xcb_get_input_focus_reply(x11.toolkit, xcb_get_input_focus(x11.toolkit), nullptr));
    }
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(x11.connection, xcb_get_geometry(x11.connection, window), nullptr);
    x11.checkedWindow = window;
    x11.windowTakesPels = geometry && geometry->depth == x11.depth && geometry->root == x11.root;
    std::free(geometry);
    return x11.windowTakesPels;
}

xcb_rectangle_t x11_rect(const QRect& r)
{
    return xcb_rectangle_t{int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())};
}

// The pels of `rect` in the request itself, in as few requests as the
// server's request size allows.
void put_plain(const QImage& image, xcb_window_t window, const QRect& rect)
{
    constexpr size_t header = 24;  // bytes of a put-image request before its data
    const size_t rowBytes = size_t(rect.width()) * sizeof(uint32_t);
    const int rowsPerRequest = int(std::max<size_t>(1, (x11.maxRequestBytes - header) / rowBytes));
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(uint32_t));
    const auto* pels = reinterpret_cast<const uint32_t*>(image.constBits());
    for (int top = rect.top(); top <= rect.bottom(); top += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, rect.bottom() + 1 - top);
        x11.rows.resize(size_t(rows) * size_t(rect.width()));
        for (int row = 0; row < rows; ++row)
            std::memcpy(x11.rows.data() + size_t(row) * size_t(rect.width()),
                        pels + (top + row) * stride + rect.x(), rowBytes);
        xcb_put_image(x11.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, x11.blackGc, uint16_t(rect.width()),
                      uint16_t(rows), int16_t(rect.x()), int16_t(top), 0, x11.depth,
                      uint32_t(x11.rows.size() * sizeof(uint32_t)), reinterpret_cast<const uint8_t*>(x11.rows.data()));
    }
}

// The offset of the image's pels in their shared segment; false when they
// are not (or no longer) in one.
bool shared_offset(const QImage& image, const SharedPels* shared, uint32_t& offset)
{
    if (!shared || !x11.shm) return false;
    const auto* base = static_cast<const uchar*>(shared->pels);
    const uchar* bits = image.constBits();
    const size_t bytes = size_t(image.sizeInBytes());
    if (bits < base || bits + bytes > base + shared->bytes) return false;
    offset = uint32_t(bits - base);
    return true;
}

}  // namespace

PresentPath present_path()
{
    if (!chosen) {
        chosen = true;
        std::string why;
        path = QCoreApplication::instance() ? choose(why) : PresentPath::Toolkit;
        if (env_is("QUARN_PRESENT_REPORT", "1"))
            std::fprintf(stderr, "quarn: presenting with %s (%s)\n", path_name(path), why.c_str());
    }
    return path;
}

bool present_direct()
{
    return present_path() != PresentPath::Toolkit;
}

void* x11_alloc_pels(size_t bytes, SharedPels** shared)
{
    *shared = nullptr;
    if (present_path() != PresentPath::X11Shm || bytes == 0) return nullptr;
    xcb_shm_seg_t segment = 0;
    void* pels = attach_segment(bytes, false, &segment);
    if (!pels) return nullptr;
    *shared = new SharedPels{pels, bytes, segment};
    return pels;
}

// The server reads requests in order, so a detach after a put that is still
// being read waits for it there; our own mapping can go at once.
void x11_free_pels(void* block)
{
    auto* shared = static_cast<SharedPels*>(block);
    if (!shared) return;
    xcb_shm_detach(x11.connection, shared->segment);
    xcb_flush(x11.connection);
    shmdt(shared->pels);
    delete shared;
}

void x11_before_drawing()
{
    if (x11.fencePending) {
        x11.fencePending = false;
        if (fence_passed()) return;
        // The server is behind: the round trip waits for it.
        x11.pendingSequence = xcb_get_input_focus(x11.connection).sequence;
        x11.putPending = true;
    }
    if (!x11.putPending) return;
    x11.putPending = false;
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (!xcb_poll_for_reply(x11.connection, x11.pendingSequence, &reply, &error))
        reply = xcb_wait_for_reply(x11.connection, x11.pendingSequence, &error);
    std::free(reply);
    std::free(error);
    take_errors(false);  // what the server sent has just been read with the reply
}

bool x11_put(const QImage& pels, const SharedPels* shared, unsigned long window, const QRect* rects, int count)
{
    if (putFailed || !x11.connection || xcb_connection_has_error(x11.connection)) return false;
    if (count <= 0) return true;
    if (!window_takes_pels(xcb_window_t(window))) return false;
    uint32_t offset = 0;
    if (!shared_offset(pels, shared, offset)) {
        for (int i = 0; i < count; ++i) put_plain(pels, xcb_window_t(window), rects[i]);
        xcb_flush(x11.connection);
        // Nothing waits for these puts, so errors are read here.
        take_errors(true);
        return !putFailed;
    }
    x11.clip.resize(size_t(count));
    int left = rects[0].left(), top = rects[0].top(), right = rects[0].right(), bottom = rects[0].bottom();
    for (int i = 0; i < count; ++i) {
        const QRect& r = rects[i];
        x11.clip[size_t(i)] = x11_rect(r);
        left = std::min(left, r.left());
        top = std::min(top, r.top());
        right = std::max(right, r.right());
        bottom = std::max(bottom, r.bottom());
    }
    const QRect bounds(QPoint(left, top), QPoint(right, bottom));
    xcb_set_clip_rectangles(x11.connection, XCB_CLIP_ORDERING_YX_BANDED, x11.putGc, 0, 0, uint32_t(count),
                            x11.clip.data());
    const int totalWidth = int(pels.bytesPerLine() / qsizetype(sizeof(uint32_t)));
    xcb_shm_put_image(x11.connection, xcb_window_t(window), x11.putGc, uint16_t(totalWidth),
                      uint16_t(pels.height()), uint16_t(bounds.x()), uint16_t(bounds.y()),
                      uint16_t(bounds.width()), uint16_t(bounds.height()), int16_t(bounds.x()), int16_t(bounds.y()),
                      x11.depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, shared->segment, offset);
    if (x11.putPending) xcb_discard_reply(x11.connection, x11.pendingSequence);
    x11.putPending = false;
    if (x11.fenceWord && ++x11.framesSinceRoundTrip < framesPerRoundTrip) {
        send_fence();
    } else {
        x11.framesSinceRoundTrip = 0;
        x11.fencePending = false;
        x11.pendingSequence = xcb_get_input_focus(x11.connection).sequence;
        x11.putPending = true;
    }
    xcb_flush(x11.connection);
    return true;
}

void x11_fill_black(unsigned long window, const QRect* rects, int count)
{
    if (putFailed || !x11.connection || count <= 0 || !window_takes_pels(xcb_window_t(window))) return;
    x11.clip.resize(size_t(count));
    for (int i = 0; i < count; ++i) x11.clip[size_t(i)] = x11_rect(rects[i]);
    xcb_poly_fill_rectangle(x11.connection, xcb_window_t(window), x11.blackGc, uint32_t(count), x11.clip.data());
    xcb_flush(x11.connection);
}
