#pragma once

// JUCE installs X error handlers only in its own applications and leaves them to
// the host in a plug-in. Without one, Xlib ends the process on the first
// harmless error, such as a window-manager hint that a bare X server lacks.
// Kept apart from the tests because Xlib's macros clash with GoogleTest's names.
void ignoreXErrorsLikeAHost();
