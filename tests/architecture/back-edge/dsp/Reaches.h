#pragma once

// A building block that reaches up into the window.
#include "editor/Window.h"
