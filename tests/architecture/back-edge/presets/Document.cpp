// A document that draws.
#include <juce_gui_basics/juce_gui_basics.h>
