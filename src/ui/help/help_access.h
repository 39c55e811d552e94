// What assistive technology finds in the help window.
#pragma once

namespace tarnivel {

// The help viewer is read as a window; its page offers the document's pictures, each named by
// its alternative text, and its links, each pressed to follow it, as elements of their own, so
// that a reader meets neither a bare object replacement character nor a link it cannot reach.
// Once per program; later calls do nothing.
void installHelpRoles();

}  // namespace tarnivel
