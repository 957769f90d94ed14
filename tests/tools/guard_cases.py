"""Runs a table of designer mistakes against one of the level script's guards: each case's
changes are set on the module (the shipped values restored first), the guard must stop it with
the expected words; then the shipped layout must pass. Returns the exit status."""
import copy


def run(module, shipped, cases, guard, shipped_name):
    failures = 0
    for what, change, expected in cases:
        for k, v in shipped.items():
            setattr(module, k, copy.deepcopy(v))
        for k, v in change.items():
            setattr(module, k, v)
        try:
            guard()
            print(f"FAIL {what}: passed the guards")
            failures += 1
        except AssertionError as e:
            if expected not in repr(e.args):
                print(f"FAIL {what}: caught as {e.args!r}, not as {expected!r}")
                failures += 1
            else:
                print(f"ok   {what}")
    for k, v in shipped.items():
        setattr(module, k, copy.deepcopy(v))
    guard()
    print(f"ok   {shipped_name}")
    return 1 if failures else 0
