// Finding a program's window and its first painted frame from outside, through the X server.
#include "window_probe.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

// Starts a program as a child process, follows the windows that appear on the X display, and
// recognises a painted frame by comparing a hash of the window's pixels with stored ones. A run
// calls Start, then WaitForWindow, then the waits, recordings and input, and Stop last. Events
// leave the X queue only through NextEvent, which also notices a child that has exited, and Follow
// turns each one into a newly watched or a changed window. Pointer positions refer to first_,
// while recording looks at latest_. Times are seconds on one monotonic clock, so any two can be
// subtracted.
extern char** environ;

namespace probe {

void Die(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
    std::exit(2);
}

double Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

Looks ReadLooks(const std::string& path) {
    std::ifstream in(path);
    if (!in) Die("cannot read " + path + "; run `learn` first");
    Looks looks;
    std::uint64_t hash = 0;
    while (in >> std::hex >> hash) looks.insert(hash);
    if (looks.empty()) Die(path + " holds no look");
    return looks;
}

void WriteLooks(const std::string& path, const Looks& looks) {
    std::ofstream out(path);
    for (const std::uint64_t hash : looks) out << std::hex << hash << '\n';
    if (!out) Die("cannot write " + path);
}

namespace {

// A busy server now and then turns a connection away; it is asked again for a few seconds.
Display* OpenDisplay() {
    const double end = Now() + 5;
    for (;;) {
        if (Display* display = XOpenDisplay(nullptr)) return display;
        // Saved at once, because the calls before the message is built may overwrite errno.
        const int error = errno;
        if (Now() >= end) {
            const char* name = std::getenv("DISPLAY");
            Die(std::string("cannot open the X display ") + (name ? name : "(DISPLAY unset)") + ": " +
                std::strerror(error));
        }
        usleep(100000);
    }
}

}  // namespace

WindowProbe::WindowProbe() : display_(OpenDisplay()) {
    // A watched window may go away at any time: asking about it then fails, and must not end the probe.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    int error = 0;
    if (!XDamageQueryExtension(display_, &damageEvent_, &error)) Die("the X server has no DAMAGE extension");
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display_, &error, &error, &major, &minor)) Die("the X server has no XTEST extension");
    // MapNotify then arrives for direct children of the root, which is how Follow learns of
    // windows whose ids it cannot know beforehand.
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    // Every run starts with the pointer off the window: a pointer left over a button by the
    // last run would change the window's look.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), 0, 0, CurrentTime);
    // The server has handled the event selection and the pointer move before a program can be
    // started, so no early window is missed.
    XSync(display_, False);
}

WindowProbe::~WindowProbe() { XCloseDisplay(display_); }

void WindowProbe::Start(char** argv) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Read before the spawn, so that creating the process counts towards the measured time.
    start_ = Now();
    if (posix_spawnp(&child_, argv[0], nullptr, &attributes, argv, environ) != 0)
        Die(std::string("cannot start ") + argv[0]);
    posix_spawnattr_destroy(&attributes);
}

void WindowProbe::WaitForWindow(double timeout) {
    while (first_ == None) {
        XEvent event;
        // The timeout starts afresh with every event, so it limits the silence between events, not
        // the whole wait.
        if (!NextEvent(event, timeout)) Die("no window appeared");
        Follow(event);
    }
}

double WindowProbe::WaitForLook(const probe::Looks& looks, double since, double timeout) {
    // A window may have been painted before it was watched: then the time the probe saw it is
    // all that is known, taken once its pixels are in. A damage report comes after the painting,
    // so its arrival is the time.
    bool ok = false;
    if (looks.count(FrameHash(latest_, ok)) != 0 && ok) return Now() - since;
    for (;;) {
        XEvent event;
        if (!NextEvent(event, timeout)) Die("the window never showed the expected look");
        // Taken before hashing, so that fetching the pixels does not add to the result.
        const double arrived = Now();
        const Window changed = Follow(event);
        if (changed == None || looks.count(FrameHash(changed, ok)) == 0 || !ok) continue;
        return (event.type == MapNotify ? Now() : arrived) - since;
    }
}

probe::Looks WindowProbe::RecordLooks(double seconds) {
    probe::Looks looks;
    const double end = Now() + seconds;
    while (Now() < end) {
        bool ok = false;
        const std::uint64_t hash = FrameHash(latest_, ok);
        if (ok) looks.insert(hash);
        // Samples about every 20 ms, at most some 125 in 2.5 s; the set keeps one entry per
        // distinct look. Following events here also moves latest_ to a window mapped meanwhile.
        Settle(0.02);
    }
    return looks;
}

void WindowProbe::Settle(double seconds) {
    const double end = Now() + seconds;
    // Once the time is up NextEvent still hands out events already queued, so the loop ends with
    // the queue drained.
    XEvent event;
    while (NextEvent(event, end - Now())) Follow(event);
}

void WindowProbe::PointAt(int x, int y) {
    int rootX = 0;
    int rootY = 0;
    Window child = None;
    XTranslateCoordinates(display_, first_, DefaultRootWindow(display_), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
    XSync(display_, False);
}

void WindowProbe::Type(const std::string& text) {
    for (const char letter : text) {
        // A letter or digit is its own keysym name, but punctuation is not: "," is called "comma",
        // so it ends in Die below.
        const KeySym symbol = XStringToKeysym(std::string(1, letter).c_str());
        const KeyCode key = symbol == NoSymbol ? 0 : XKeysymToKeycode(display_, symbol);
        if (key == 0) Die(std::string("no key types '") + letter + "'");
        XTestFakeKeyEvent(display_, key, True, CurrentTime);
        XTestFakeKeyEvent(display_, key, False, CurrentTime);
    }
    XSync(display_, False);
}

double WindowProbe::Click() {
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    // Flushing only sends the requests; XSync would add the wait for the server's reply to the
    // moment returned.
    XFlush(display_);
    return Now();
}

long WindowProbe::Stop() {
    kill(child_, SIGKILL);
    int status = 0;
    rusage usage{};
    if (wait4(child_, &status, 0, &usage) != child_) Die("lost the program");
    // A killed child reports a signal, so a normal exit status means it had ended before the kill
    // and its figures are not usable.
    if (WIFEXITED(status)) Die("the program ended by itself with code " + std::to_string(WEXITSTATUS(status)));
    return usage.ru_maxrss;
}

bool WindowProbe::NextEvent(XEvent& event, double timeout) {
    const double end = Now() + timeout;
    while (XPending(display_) == 0) {
        const double left = end - Now();
        if (left <= 0) return false;
        int status = 0;
        if (waitpid(child_, &status, WNOHANG) == child_) Die("the program ended while it was watched");
        // Waits in slices of at most 51 ms, so that a child's exit is noticed soon. The added 1
        // keeps a remainder such as 0.0004 s from becoming a zero timeout that spins.
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(std::min(left, 0.05) * 1000) + 1);
    }
    XNextEvent(display_, &event);
    return true;
}

Window WindowProbe::Follow(const XEvent& event) {
    // Override-redirect windows, such as menus and tooltips, are not followed.
    if (event.type == MapNotify && !event.xmap.override_redirect) {
        Watch(event.xmap.window);
        return event.xmap.window;
    }
    if (event.type != damageEvent_ + XDamageNotify) return None;
    const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
    // Emptying the damage re-arms the report, which is sent only when the region goes from empty
    // to non-empty. It comes before the pixels are read, so later painting raises a new event.
    XDamageSubtract(display_, damage.damage, None, None);
    return damage.drawable;
}

void WindowProbe::Watch(Window window) {
    if (first_ == None) first_ = window;
    latest_ = window;
    XDamageCreate(display_, window, XDamageReportNonEmpty);
    XSync(display_, False);
}

// FNV-1a over the visible pixels; the padding at the end of each row is left out.
std::uint64_t WindowProbe::FrameHash(Window window, bool& ok) {
    XWindowAttributes attributes{};
    ok = XGetWindowAttributes(display_, window, &attributes) != 0 && attributes.map_state == IsViewable;
    if (!ok) return 0;
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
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
    // The size goes in first, low byte first (762 gives FA 02 00 00), so equal pixel bytes in
    // another shape hash differently.
    for (int value : {attributes.width, attributes.height})
        for (int shift = 0; shift < 32; shift += 8) mix(static_cast<unsigned char>(value >> shift));
    // With 24 bits per pixel, a row 5 pixels wide has 15 bytes to hash even if it is stored in 16.
    const int rowBytes = image->width * image->bits_per_pixel / 8;
    for (int y = 0; y < image->height; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(image->data) + y * image->bytes_per_line;
        for (int x = 0; x < rowBytes; ++x) mix(row[x]);
    }
    XDestroyImage(image);
    return hash;
}

}  // namespace probe
