// Whether a window manager puts a full-screen window over the screen. On X11
// one that does says so on the root window: _NET_SUPPORTING_WM_CHECK names a
// window of its own that names itself again (a property left behind by one
// that has ended names none), and _NET_SUPPORTED lists the full-screen state.
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

#include "pm/win/frame.h"

namespace {

xcb_atom_t atom_named(xcb_connection_t* connection, const char* name, uint16_t length)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, length, name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return atom;
}

template <size_t N>
xcb_atom_t atom_named(xcb_connection_t* connection, const char (&name)[N])
{
    return atom_named(connection, name, N - 1);
}

// The 32-bit values of property `property` (of type `type`) of `window`;
// none when it has no such property or is no window.
std::vector<uint32_t> property_values(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type)
{
    std::vector<uint32_t> values;
    // An error (no such window) comes back here rather than to the toolkit.
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), &error);
    free(error);
    if (reply && reply->format == 32 && reply->type == type) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return values;
}

xcb_window_t root_of(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_generic_error_t* error = nullptr;
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), &error);
    free(error);
    const xcb_window_t root = reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
    free(reply);
    return root;
}

}  // namespace

bool full_screen_sized_for_us(const QWidget* window)
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return true;  // the platform itself, or its compositor, does it
    const xcb_window_t root = window && window->internalWinId()
                                  ? root_of(connection, static_cast<xcb_window_t>(window->internalWinId()))
                                  : xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    if (root == XCB_WINDOW_NONE)
        return false;
    const xcb_atom_t check = atom_named(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t supported = atom_named(connection, "_NET_SUPPORTED");
    const xcb_atom_t fullScreen = atom_named(connection, "_NET_WM_STATE_FULLSCREEN");
    if (check == XCB_ATOM_NONE || supported == XCB_ATOM_NONE || fullScreen == XCB_ATOM_NONE)
        return false;
    const std::vector<uint32_t> named = property_values(connection, root, check, XCB_ATOM_WINDOW);
    if (named.empty() || property_values(connection, named[0], check, XCB_ATOM_WINDOW) != named)
        return false;
    for (uint32_t atom : property_values(connection, root, supported, XCB_ATOM_ATOM))
        if (atom == fullScreen)
            return true;
    return false;
}
