"""One test's own Wine: a copy of the run's prefix (made by wine_prefix) with
its own wineserver, registry and X display, the saver's registry key read
and written with `wine reg`, and Windows programs started and awaited."""
import os
import re
import shutil
import subprocess
import time

from xserver import die_with_parent

SETTINGS_KEY = r"HKCU\Software\Vantorel"


def windows_path(path):
    """The Windows name of a Unix path, through Wine's drive Z: (the root)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def copy_prefix(base, copy):
    """A prefix of its own in `copy`: the registry and the drive links copied,
    drive C: hard-linked (nothing the tests run rewrites its files in place)."""
    os.makedirs(copy)
    subprocess.run(["cp", "-al", os.path.join(base, "drive_c"), copy], check=True)
    for name in ("dosdevices", "system.reg", "user.reg", "userdef.reg", ".update-timestamp"):
        subprocess.run(["cp", "-a", os.path.join(base, name), copy], check=True)


class WineProgram:
    """A Windows program started under Wine; its output kept in a log file."""

    def __init__(self, command, environment, log_path, with_input=False):
        """Runs in the folder of its log file."""
        self.log_path = log_path
        self.command = command
        with open(log_path, "wb") as log:
            self._process = subprocess.Popen(command, env=environment, cwd=os.path.dirname(log_path),
                                             stdin=subprocess.PIPE if with_input else subprocess.DEVNULL,
                                             stdout=log, stderr=subprocess.STDOUT, preexec_fn=die_with_parent)

    def send_line(self, text):
        """Writes one line to the program's standard input."""
        self._process.stdin.write(text.encode() + b"\n")
        self._process.stdin.flush()

    def running(self):
        return self._process.poll() is None

    def seconds_to_exit(self, limit):
        """Waits up to `limit` seconds; (exit status, seconds waited), or
        (None, limit) if the program still runs."""
        start = time.monotonic()
        try:
            status = self._process.wait(limit)
        except subprocess.TimeoutExpired:
            return None, limit
        return status, time.monotonic() - start

    def output(self):
        with open(self.log_path, errors="replace") as log:
            return log.read()

    def kill(self):
        if self.running():
            self._process.kill()
            self._process.wait()


class WineSession:
    """A private prefix copied from `base_prefix` into `work_dir`, driven on
    the X display `display`. Ends every Windows process it started."""

    def __init__(self, base_prefix, work_dir, display):
        self.base_prefix = base_prefix
        self.work_dir = work_dir
        self.prefix = os.path.join(work_dir, "prefix")
        self.display = display
        self._programs = []

    def __enter__(self):
        if not os.path.isfile(os.path.join(self.base_prefix, "system.reg")):
            raise RuntimeError(f"no Wine prefix at {self.base_prefix}: run tests/windows/wine_prefix first")
        self._stop_server()  # left over from a run that was killed
        shutil.rmtree(self.work_dir, ignore_errors=True)
        copy_prefix(self.base_prefix, self.prefix)
        # One server for the whole test, so each `wine` call finds it running;
        # it goes by itself a minute after its last program if this test is
        # killed before it can stop it.
        subprocess.run(["wineserver", "-p60"], env=self.environment(), check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        # The run's prefix may have met other tests' settings.
        self.reg("delete", SETTINGS_KEY, "/f")
        return self

    def __exit__(self, *exc):
        for program in self._programs:
            program.kill()
        self._stop_server()
        shutil.rmtree(self.prefix, ignore_errors=True)
        return False

    def _stop_server(self):
        if os.path.isdir(self.prefix):
            subprocess.run(["wineserver", "-k"], env=self.environment(), stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "-w"], env=self.environment(), timeout=30, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)

    def environment(self, extra=None):
        environment = dict(os.environ, WINEPREFIX=self.prefix, WINEDEBUG="-all", DISPLAY=self.display,
                           WINEDLLOVERRIDES="mscoree,mshtml=")
        environment.update(extra or {})
        return environment

    def start(self, program, arguments, log_name, extra_environment=None, with_input=False):
        """Starts `program` (a Unix path) with its arguments under Wine."""
        command = ["wine", program] + list(arguments)
        started = WineProgram(command, self.environment(extra_environment), os.path.join(self.work_dir, log_name),
                              with_input)
        self._programs.append(started)
        return started

    # ---- the registry ---------------------------------------------------------

    def reg(self, *arguments):
        """Runs `wine reg` with these arguments; (exit status, output). The
        output goes through a file: Wine's own processes, started by the
        first call, would hold a pipe open."""
        output_path = os.path.join(self.work_dir, "reg-output.txt")
        with open(output_path, "w+") as output:
            status = subprocess.run(["wine", "reg"] + list(arguments), env=self.environment(), stdin=subprocess.DEVNULL,
                                    stdout=output, stderr=subprocess.STDOUT, timeout=60).returncode
            output.seek(0)
            return status, output.read()

    def set_dword(self, name, value):
        status, output = self.reg("add", SETTINGS_KEY, "/v", name, "/t", "REG_DWORD", "/d", str(value), "/f")
        if status != 0:
            raise RuntimeError(f"reg add {name}: {output}")

    def set_string(self, name, value):
        status, output = self.reg("add", SETTINGS_KEY, "/v", name, "/t", "REG_SZ", "/d", value, "/f")
        if status != 0:
            raise RuntimeError(f"reg add {name}: {output}")

    def settings(self):
        """The values under the saver's key as {name: (type, text)}, or None
        when the key does not exist; any other failure of the query raises."""
        status, output = self.reg("query", SETTINGS_KEY)
        if status != 0:
            if re.search(r"unable to find", output, re.IGNORECASE):
                return None
            raise RuntimeError(f"reg query {SETTINGS_KEY} failed ({status}): {output}")
        values = {}
        for line in output.splitlines():
            found = re.match(r"\s+(\S+)\s+(REG_\w+)\s*(.*?)\s*$", line)
            if found:
                values[found.group(1)] = (found.group(2), found.group(3))
        return values
