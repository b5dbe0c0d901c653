// Watches a GUI program from outside, through the X server, so that the measured executable is
// exactly the one that ships: starts it, finds its window, tells when the window's pixels reach
// a known look, and plays the user's keys and clicks through XTEST.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <set>
#include <string>

namespace probe {

using Looks = std::set<std::uint64_t>;

[[noreturn]] void Die(const std::string& message);
double Now();

// Looks are stored one hexadecimal hash a line.
Looks ReadLooks(const std::string& path);
void WriteLooks(const std::string& path, const Looks& looks);

class WindowProbe {
public:
    WindowProbe();
    ~WindowProbe();
    WindowProbe(const WindowProbe&) = delete;
    WindowProbe& operator=(const WindowProbe&) = delete;

    void Start(char** argv);
    // Waits for the program's first top-level window to be mapped and starts watching it.
    void WaitForWindow(double timeout);
    // Seconds from `since` to the first frame of any watched window whose look is one of
    // `looks`; windows the program maps meanwhile are watched too.
    double WaitForLook(const Looks& looks, double since, double timeout);
    // Every look that the most recently mapped window takes over `seconds`.
    Looks RecordLooks(double seconds);
    // Lets the program work for `seconds`, following the windows it maps.
    void Settle(double seconds);

    // Moves the pointer to (x, y) of the first window.
    void PointAt(int x, int y);
    // Types letters and digits into whatever has the keyboard focus.
    void Type(const std::string& text);
    // Presses and releases the first mouse button where the pointer is; returns when it was sent.
    double Click();

    // Ends the program and returns its peak resident memory in KiB.
    long Stop();
    double Started() const { return start_; }

private:
    bool NextEvent(XEvent& event, double timeout);
    // Handles a map or damage event; returns the window that changed, or None.
    Window Follow(const XEvent& event);
    void Watch(Window window);
    std::uint64_t FrameHash(Window window, bool& ok);

    Display* display_;
    int damageEvent_ = 0;
    pid_t child_ = 0;
    double start_ = 0;
    Window first_ = None;
    Window latest_ = None;
};

}  // namespace probe
