// Where the page starts the program. An error escaping main reaches std::terminate, and so the
// layer's report, as on the desktops; the browser would otherwise only log it to the console.
#include <emscripten.h>

#include <exception>

extern "C" int kuchtiklo_call_main();

extern "C" EMSCRIPTEN_KEEPALIVE void kuchtiklo_start() {
    try {
        kuchtiklo_call_main();
    } catch (...) {
        std::terminate();
    }
}
