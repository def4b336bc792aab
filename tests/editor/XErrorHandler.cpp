/*
 * Replaces Xlib's process-wide error handler with one that ignores every error.
 */
#include "XErrorHandler.h"

#include <X11/Xlib.h>

namespace
{
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

void ignoreXErrorsLikeAHost()
{
    XSetErrorHandler (ignoreXError);
}
