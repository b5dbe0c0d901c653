// Times a GUI program from a click to the painted outcome: the changed window, or the box it
// opens. Watches the X server from outside and plays the user through XTEST.
//
//   click_probe learn   SETTLED OUTCOME --type TEXT --at X,Y -- command...
//   click_probe measure SETTLED OUTCOME --type TEXT --at X,Y -- command...   prints "<milliseconds>"
//
// Both start the program and wait for its window's settled look (SETTLED, as frame_probe
// learns it), point at (X, Y) of the window, type TEXT and click there. `learn` then records
// the looks the outcome settles to into OUTCOME: those of the window the program opened on
// the click, else of its window. `measure` times from the click to the first of those looks.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "window_probe.h"

namespace {

struct Options {
    std::string mode, settled, outcome, text;
    int x = -1;
    int y = -1;
    char** command = nullptr;
};

Options Parse(int argc, char** argv) {
    Options options;
    if (argc < 4) return options;
    options.mode = argv[1];
    options.settled = argv[2];
    options.outcome = argv[3];
    for (int i = 4; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--") {
            options.command = i + 1 < argc ? argv + i + 1 : nullptr;
            break;
        }
        if (i + 1 >= argc) break;
        if (option == "--type")
            options.text = argv[++i];
        else if (option == "--at" && std::sscanf(argv[++i], "%d,%d", &options.x, &options.y) == 2)
            continue;
        else
            return {};
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    if ((options.mode != "learn" && options.mode != "measure") || options.command == nullptr || options.x < 0 ||
        options.y < 0) {
        std::fprintf(stderr,
                     "usage: click_probe learn|measure SETTLED OUTCOME --type TEXT --at X,Y -- command [arguments]\n");
        return 2;
    }
    const double timeout = std::getenv("FRAME_PROBE_TIMEOUT") ? std::atof(std::getenv("FRAME_PROBE_TIMEOUT")) : 60;

    probe::WindowProbe probe;
    probe.Start(options.command);
    probe.WaitForWindow(timeout);
    probe.WaitForLook(probe::ReadLooks(options.settled), probe.Started(), timeout);
    // The user's hand: over the button first, so that its hover look is over before the click.
    probe.PointAt(options.x, options.y);
    probe.Settle(0.3);
    probe.Type(options.text);
    probe.Settle(0.5);
    const double clicked = probe.Click();
    if (options.mode == "learn") {
        probe.Settle(1.5);
        const probe::Looks looks = probe.RecordLooks(2.5);
        probe.Stop();
        probe::WriteLooks(options.outcome, looks);
        std::fprintf(stderr, "click_probe: %zu look(s) recorded\n", looks.size());
        return looks.size() <= 4 ? 0 : 1;
    }
    const double seconds = probe.WaitForLook(probe::ReadLooks(options.outcome), clicked, timeout);
    probe.Stop();
    std::printf("%.2f\n", seconds * 1000);
    return 0;
}
