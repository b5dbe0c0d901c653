"""How every end-to-end check reports and waits: one line per check, a tally for the summary,
bounded waits, and ending what a check started."""
import subprocess
import sys
import time

TIMEOUT = 30.0  # a guard against hangs on a busy machine, not a speed check
results = {"passed": 0, "failed": 0}


def check(name, condition, detail=""):
    results["passed" if condition else "failed"] += 1
    print(("PASS " if condition else "FAIL ") + name + ("" if condition else f": {detail}"), flush=True)


def wait_for(what, probe, timeout=TIMEOUT, between=lambda: None):
    """Polls `probe` until it gives something true and returns that; `between` runs before each poll.
    A probe that fails counts as not yet: the window or tree it reads may be changing under it."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        between()
        try:
            found = probe()
        except Exception:
            found = None
        if found:
            return found
        time.sleep(0.05)
    raise TimeoutError(f"timed out waiting for {what}")


def wait_or_tell(what, probe, timeout=TIMEOUT, between=lambda: None):
    """As wait_for, for a check that reads the outcome itself: on giving up it says what it waited
    for, and how long, and returns None."""
    try:
        return wait_for(what, probe, timeout, between)
    except TimeoutError as error:
        print(f"    {error} after {timeout:.0f} s", flush=True)
        return None


def finish():
    """Prints the "N passed, M failed" line and ends with status 1 if any check failed."""
    print(f"{results['passed']} passed, {results['failed']} failed")
    sys.exit(1 if results["failed"] else 0)


def stop(process):
    """Ends `process`, politely first, and waits for it."""
    process.terminate()
    try:
        process.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(timeout=TIMEOUT)
