/*
 * Ends at once with exit code 0 and does nothing else.
 */
#include <windows.h>
int wmain() { return 0; }
