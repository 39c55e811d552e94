// The application's own connection to the X server, for the few things the program asks of X
// itself.
#pragma once

#include <cstdint>

#include <xcb/xcb.h>

namespace tarnivel {

// The connection, or null when the application does not run on X. @pre a QGuiApplication exists.
xcb_connection_t* applicationConnection();

// The atom of that name, asked of the server (XCB_ATOM_NONE if it cannot be had).
xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name);

}  // namespace tarnivel
