// Times a GUI program from its start to its first fully painted frame, watching the X server
// from outside so that the program itself needs no change.
//
//   frame_probe learn   FRAMES -- command...   records the settled look of the window
//   frame_probe measure FRAMES -- command...   prints "<milliseconds> <peak RSS in KiB>"
//
// "Fully painted" means: the window's pixels equal one of the looks recorded by `learn` (a
// blinking caret gives more than one). The program is killed as soon as that frame is seen,
// so the peak resident memory is the one needed to get there.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "window_probe.h"

int main(int argc, char** argv) {
    if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
        std::fprintf(stderr, "usage: frame_probe learn|measure FRAMES -- command [arguments]\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::string path = argv[2];
    const double timeout = std::getenv("FRAME_PROBE_TIMEOUT") ? std::atof(std::getenv("FRAME_PROBE_TIMEOUT")) : 60;

    probe::WindowProbe probe;
    if (mode == "learn") {
        probe.Start(argv + 4);
        probe.WaitForWindow(timeout);
        // Long enough for every blink phase of a caret.
        probe.Settle(2.0);
        const probe::Looks looks = probe.RecordLooks(2.5);
        probe.Stop();
        probe::WriteLooks(path, looks);
        std::fprintf(stderr, "frame_probe: %zu look(s) recorded\n", looks.size());
        return looks.size() <= 4 ? 0 : 1;
    }
    if (mode == "measure") {
        const probe::Looks looks = probe::ReadLooks(path);
        probe.Start(argv + 4);
        probe.WaitForWindow(timeout);
        const double seconds = probe.WaitForLook(looks, probe.Started(), timeout);
        const long rss = probe.Stop();
        std::printf("%.2f %ld\n", seconds * 1000, rss);
        return 0;
    }
    probe::Die("unknown mode " + mode);
}
