"""How every end-to-end check reports: one line per check, and a tally for the summary."""

TIMEOUT = 30.0  # a guard against hangs on a busy machine, not a speed check
results = {"passed": 0, "failed": 0}


def check(name, condition, detail=""):
    results["passed" if condition else "failed"] += 1
    print(("PASS " if condition else "FAIL ") + name + ("" if condition else f": {detail}"), flush=True)
