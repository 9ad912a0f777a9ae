"""A private X server (Xvfb) for one test, and the user in front of it: real
keys and pointer moves through XTest (xdotool), windows found by name,
screenshots with ImageMagick."""
import ctypes
import os
import random
import re
import select
import signal
import subprocess
import time

_PR_SET_PDEATHSIG = 1
DISPLAY_NUMBERS = (400, 900)


def die_with_parent():
    """For preexec_fn: the child gets SIGTERM when the test's process ends,
    however it ends."""
    ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def wait_until(condition, limit, step=0.1):
    """Polls condition() until it returns something true or `limit` seconds
    pass; returns its last result."""
    deadline = time.monotonic() + limit
    while True:
        result = condition()
        if result or time.monotonic() > deadline:
            return result
        time.sleep(step)


class VirtualScreen:
    """Xvfb on a free display number, 24-bit, one or more screens (joined by
    Xinerama when asked)."""

    def __init__(self, screens=((1024, 768),), xinerama=False):
        self.screens = screens
        self.xinerama = xinerama
        self.display = None
        self._server = None

    def __enter__(self):
        # A number of its own far from the usual ones (0, 1, 99...), which other
        # programs on the machine may take at any moment: a server that fails
        # on a taken number removes the socket of the one already there.
        for number in random.sample(range(*DISPLAY_NUMBERS), 20):
            if not self._taken(number) and self._start(number):
                self.display = f":{number}"
                return self
        raise RuntimeError("Xvfb did not start")

    @staticmethod
    def _taken(number):
        with open("/proc/net/unix") as sockets:
            return f"/tmp/.X11-unix/X{number}\n" in sockets.read() or os.path.exists(f"/tmp/.X11-unix/X{number}")

    def _start(self, number):
        reader, writer = os.pipe()
        command = ["Xvfb", f":{number}", "-displayfd", str(writer), "-nolisten", "tcp", "-noreset"]
        for index, (width, height) in enumerate(self.screens):
            command += ["-screen", str(index), f"{width}x{height}x24"]
        command.append("+xinerama" if self.xinerama else "-xinerama")
        self._server = subprocess.Popen(command, pass_fds=(writer,), stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
        os.close(writer)
        # The server writes its number, then a newline, once it listens (and
        # dies if the pipe is gone before the newline); nothing if it failed.
        ready = b""
        deadline = time.monotonic() + 20
        while not ready.endswith(b"\n") and select.select([reader], [], [], max(0, deadline - time.monotonic()))[0]:
            chunk = os.read(reader, 32)
            if not chunk:
                break
            ready += chunk
        os.close(reader)
        if ready.strip() == str(number).encode():
            return True
        self.__exit__(None, None, None)
        return False

    def __exit__(self, *exc):
        if self._server and self._server.poll() is None:
            self._server.terminate()
            try:
                self._server.wait(10)
            except subprocess.TimeoutExpired:
                self._server.kill()
                self._server.wait()
        return False

    def environment(self):
        return dict(os.environ, DISPLAY=self.display)

    def run(self, *command):
        return subprocess.run(command, env=self.environment(), capture_output=True, text=True,
                              timeout=30).stdout

    # ---- the user -----------------------------------------------------------

    def key(self, name):
        self.run("xdotool", "key", name)

    def move_pointer(self, x, y):
        self.run("xdotool", "mousemove", str(x), str(y))

    def click(self, button=1):
        self.run("xdotool", "click", str(button))

    def pointer(self):
        """The pointer's position on the root window, as (x, y)."""
        found = re.search(r"x:(-?\d+) y:(-?\d+)", self.run("xdotool", "getmouselocation"))
        return (int(found.group(1)), int(found.group(2))) if found else None

    # ---- what is on the screen ----------------------------------------------

    def find_window(self, title):
        """A viewable window whose title is exactly `title`, or None."""
        ids = self.run("xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(title) + "$").split()
        return int(ids[0]) if ids else None

    def geometry(self, window):
        """(left, top, width, height) of a window on the root window."""
        info = self.run("xwininfo", "-id", str(window))
        values = {}
        for label in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            found = re.search(re.escape(label) + r":\s+(-?\d+)", info)
            values[label] = int(found.group(1)) if found else 0
        return tuple(values.values())

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.environment(), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        return path
