// Times a GUI program from its start to its first fully painted frame, watching the X server
// from outside so that the program itself needs no change.
//
//   frame_probe learn   FRAMES -- command...   records the settled look of the window
//   frame_probe measure FRAMES -- command...   prints "<milliseconds> <peak RSS in KiB>"
//
// "Fully painted" means: the window's pixels equal one of the looks recorded by `learn` (a
// blinking caret gives more than one). The program is killed as soon as that frame is seen,
// so the peak resident memory is the one needed to get there.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

[[noreturn]] void Die(const std::string& message) {
    std::fprintf(stderr, "frame_probe: %s\n", message.c_str());
    std::exit(2);
}

double Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// FNV-1a over the visible pixels; the padding at the end of each row is left out.
std::uint64_t FrameHash(Display* display, Window window, bool& ok) {
    XWindowAttributes attributes{};
    ok = XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
    if (!ok) return 0;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        ok = false;
        return 0;
    }
    std::uint64_t hash = 1469598103934665603ULL;
    auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ULL;
    };
    for (int value : {attributes.width, attributes.height})
        for (int shift = 0; shift < 32; shift += 8) mix(static_cast<unsigned char>(value >> shift));
    const int rowBytes = image->width * image->bits_per_pixel / 8;
    for (int y = 0; y < image->height; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(image->data) + y * image->bytes_per_line;
        for (int x = 0; x < rowBytes; ++x) mix(row[x]);
    }
    XDestroyImage(image);
    return hash;
}

class Probe {
public:
    Probe() : display_(XOpenDisplay(nullptr)) {
        if (display_ == nullptr) Die("cannot open the X display");
        int error = 0;
        if (!XDamageQueryExtension(display_, &damageEvent_, &error)) Die("the X server has no DAMAGE extension");
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XSync(display_, False);
    }
    ~Probe() { XCloseDisplay(display_); }

    void Start(char** argv) {
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        start_ = Now();
        if (posix_spawnp(&child_, argv[0], nullptr, &attributes, argv, environ) != 0) Die(std::string("cannot start ") + argv[0]);
        posix_spawnattr_destroy(&attributes);
    }

    // Waits for the program's first top-level window to be mapped and starts watching it.
    void WaitForWindow(double timeout) {
        while (window_ == None) {
            XEvent event;
            if (!NextEvent(event, timeout)) Die("no window appeared");
            if (event.type == MapNotify && !event.xmap.override_redirect) window_ = event.xmap.window;
        }
        damage_ = XDamageCreate(display_, window_, XDamageReportNonEmpty);
        XSync(display_, False);
    }

    // Time from the start to the first frame whose look is one of `looks`.
    double WaitForLook(const std::set<std::uint64_t>& looks, double timeout) {
        // The window may have been painted before the damage object existed.
        double seen = Now();
        bool ok = false;
        if (looks.count(FrameHash(display_, window_, ok)) != 0 && ok) return seen - start_;
        for (;;) {
            XEvent event;
            if (!NextEvent(event, timeout)) Die("the window never showed its settled look");
            if (event.type != damageEvent_ + XDamageNotify) continue;
            seen = Now();
            XDamageSubtract(display_, damage_, None, None);
            if (looks.count(FrameHash(display_, window_, ok)) != 0 && ok) return seen - start_;
        }
    }

    // Every look the window takes over `seconds` once it has settled.
    std::set<std::uint64_t> Looks(double settle, double seconds) {
        Drain(settle);
        std::set<std::uint64_t> looks;
        const double end = Now() + seconds;
        while (Now() < end) {
            bool ok = false;
            const std::uint64_t hash = FrameHash(display_, window_, ok);
            if (ok) looks.insert(hash);
            Drain(0.02);
        }
        return looks;
    }

    // Ends the program and returns its peak resident memory in KiB.
    long Stop() {
        kill(child_, SIGKILL);
        int status = 0;
        rusage usage{};
        if (wait4(child_, &status, 0, &usage) != child_) Die("lost the program");
        if (WIFEXITED(status)) Die("the program ended by itself with code " + std::to_string(WEXITSTATUS(status)));
        return usage.ru_maxrss;
    }

private:
    bool NextEvent(XEvent& event, double timeout) {
        const double end = Now() + timeout;
        while (XPending(display_) == 0) {
            const double left = end - Now();
            if (left <= 0) return false;
            int status = 0;
            if (waitpid(child_, &status, WNOHANG) == child_) Die("the program ended before its first frame");
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(std::min(left, 0.05) * 1000) + 1);
        }
        XNextEvent(display_, &event);
        return true;
    }

    void Drain(double seconds) {
        const double end = Now() + seconds;
        XEvent event;
        while (NextEvent(event, end - Now()))
            if (event.type == damageEvent_ + XDamageNotify) XDamageSubtract(display_, damage_, None, None);
    }

    Display* display_;
    int damageEvent_ = 0;
    pid_t child_ = 0;
    double start_ = 0;
    Window window_ = None;
    Damage damage_ = None;
};

std::set<std::uint64_t> ReadLooks(const std::string& path) {
    std::ifstream in(path);
    if (!in) Die("cannot read " + path + "; run `learn` first");
    std::set<std::uint64_t> looks;
    std::uint64_t hash = 0;
    while (in >> std::hex >> hash) looks.insert(hash);
    if (looks.empty()) Die(path + " holds no look");
    return looks;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
        std::fprintf(stderr, "usage: frame_probe learn|measure FRAMES -- command [arguments]\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::string path = argv[2];
    const double timeout = std::getenv("FRAME_PROBE_TIMEOUT") ? std::atof(std::getenv("FRAME_PROBE_TIMEOUT")) : 60;

    Probe probe;
    if (mode == "learn") {
        probe.Start(argv + 4);
        probe.WaitForWindow(timeout);
        // Long enough for every blink phase of a caret.
        const std::set<std::uint64_t> looks = probe.Looks(2.0, 2.5);
        probe.Stop();
        std::ofstream out(path);
        for (const std::uint64_t hash : looks) out << std::hex << hash << '\n';
        std::fprintf(stderr, "frame_probe: %zu look(s) recorded\n", looks.size());
        return looks.size() <= 4 ? 0 : 1;
    }
    if (mode == "measure") {
        const std::set<std::uint64_t> looks = ReadLooks(path);
        probe.Start(argv + 4);
        probe.WaitForWindow(timeout);
        const double seconds = probe.WaitForLook(looks, timeout);
        const long rss = probe.Stop();
        std::printf("%.2f %ld\n", seconds * 1000, rss);
        return 0;
    }
    Die("unknown mode " + mode);
}
