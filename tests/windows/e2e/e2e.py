#!/usr/bin/env python3
"""End-to-end runs of the Windows saver (vantorel.scr with bass.dll and
data.sdd) under Wine on a private Xvfb, driven through XTest like a user:
one case per CTest test.

    e2e.py CASE --build BUILD --prefix PREFIX [--preview-host EXE]

BUILD is the Windows build tree (bin/vantorel.scr, data/), PREFIX the run's
Wine prefix (tests/windows/wine_prefix), which each case copies. Each case
prints what it measured; screenshots land in BUILD/e2e-shots/."""
import argparse
import os
import shutil
import signal
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from saver_cases import CASES  # noqa: E402
from wine_session import WineSession  # noqa: E402
from xserver import VirtualScreen  # noqa: E402

CASE_LIMIT_SECONDS = 240  # below the CTest timeout, so that the case cleans up itself


class CaseFailed(Exception):
    pass


class Case:
    """What a case works with: the products, a private X server and Wine,
    somewhere for screenshots and scratch files, and its checks."""

    def __init__(self, name, options, screen, wine):
        self.name = name
        self.options = options
        self.screen = screen
        self.wine = wine
        self.work_dir = wine.work_dir
        self.saver = os.path.join(options.build, "bin", "vantorel.scr")
        self.data_dir = os.path.join(options.build, "data")
        self.shots_dir = os.path.join(options.build, "e2e-shots")
        os.makedirs(self.shots_dir, exist_ok=True)
        self.failures = []

    def report(self, text):
        print(f"{self.name}: {text}", flush=True)

    def expect(self, condition, text):
        if not condition:
            self.failures.append(text)
            self.report("FAILED: " + text)
        return condition

    def require(self, condition, text):
        if not self.expect(condition, text):
            raise CaseFailed(text)

    def screenshot(self, label):
        return self.screen.screenshot(os.path.join(self.shots_dir, f"{self.name}-{label}.png"))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--build", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--preview-host")
    options = parser.parse_args()
    options.build = os.path.abspath(options.build)

    def out_of_time(number, frame):
        raise TimeoutError(f"the case did not end within {CASE_LIMIT_SECONDS} s")

    def stopped(number, frame):
        raise SystemExit(f"stopped by signal {number}")

    signal.signal(signal.SIGALRM, out_of_time)
    signal.signal(signal.SIGTERM, stopped)
    signal.alarm(CASE_LIMIT_SECONDS)

    missing = [path for path in ("bin/vantorel.scr", "data/data.sdd", "data/bass.dll")
               if not os.path.isfile(os.path.join(options.build, path))]
    if missing:
        print(f"{options.case}: the Windows build lacks {', '.join(missing)}")
        return 1

    start = time.monotonic()
    work_dir = os.path.join(options.build, "e2e-work", options.case)
    failures = []
    try:
        with VirtualScreen() as screen, WineSession(options.prefix, work_dir, screen.display) as wine:
            case = Case(options.case, options, screen, wine)
            try:
                CASES[options.case](case)
            except CaseFailed:
                pass
            failures = case.failures
            if failures:
                for log in sorted(os.listdir(work_dir)):
                    if log.endswith(".log"):
                        with open(os.path.join(work_dir, log), errors="replace") as text:
                            print(f"--- {log}\n{text.read()[-4000:]}")
    except (TimeoutError, RuntimeError) as error:
        failures = [str(error)]
        print(f"{options.case}: FAILED: {error}")
    if not failures:
        shutil.rmtree(work_dir, ignore_errors=True)  # kept, with the programs' logs, when the case failed
    print(f"{options.case}: {'passed' if not failures else 'failed'} in {time.monotonic() - start:.1f} s")
    return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main())
