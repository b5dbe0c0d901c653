// <windows.h> without the macros that would rename the layer's own members of the same names.
#pragma once

#include <windows.h>

#undef CreateWindow
#undef FindResource
