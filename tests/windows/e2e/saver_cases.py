"""The cases of the end-to-end runs: the saver run with /s and /t, its exit
on mouse travel, the configuration dialog's OK and Cancel, the preview in a
host window, the music through bass.dll, and a missing bass.dll."""
import array
import os
import shutil
import time

import pictures
from wine_session import windows_path
from xserver import wait_until

SCREEN_CENTRE = (512, 384)  # of the 1024 x 768 screen, where the saver keeps the cursor
LOADING_LIMIT = 120  # seconds for the saver to load its archive and start the frame loop
EXIT_LIMIT = 10  # seconds for a program to end once it has been told to

# The seventeen values the dialog writes; Path is never written.
DWORD_SETTINGS = ("ShowClock", "TimeFormat", "English", "Random", "EnableMusic", "UseDesktop", "ShowFlame",
                  "DefGamma", "Width", "Height", "Depth", "Volume", "Gamma", "Detail", "ShowFPS", "VSync",
                  "MouseExit")


def start_saver(case, switch, settings, log_name, environment=None, saver=None):
    for name, value in settings.items():
        case.wine.set_dword(name, value)
    return case.wine.start(saver or case.saver, [switch], log_name, environment)


def wait_for_frame_loop(case, program, off_centre):
    """Puts the pointer off the centre before the saver starts it and waits
    until the saver has put it back: the last step before the frame loop."""
    start = time.monotonic()
    reached = wait_until(lambda: case.screen.pointer() == SCREEN_CENTRE or not program.running(), LOADING_LIMIT)
    case.require(reached and program.running(), f"the saver reached its frame loop (pointer {case.screen.pointer()}, "
                                                f"{'running' if program.running() else 'ended'}); moved off {off_centre}")
    case.report(f"frame loop reached {time.monotonic() - start:.1f} s after the start")


def end_with_key(case, program, key="space"):
    case.screen.key(key)
    status, seconds = program.seconds_to_exit(EXIT_LIMIT)
    case.report(f"ended {seconds:.2f} s after the key {key}, exit status {status}")
    case.expect(status == 0, f"the saver ends on the key {key} with status 0 (status {status})")


# ---- the saver run ------------------------------------------------------------

def saver_draws_until_a_key(case, switch):
    """/s and /t: the journey lit and moving full screen; a key ends it."""
    off_centre = (100, 100)
    case.screen.move_pointer(*off_centre)
    program = start_saver(case, switch, {"EnableMusic": 0, "MouseExit": 0}, "saver.log")
    wait_for_frame_loop(case, program, off_centre)
    time.sleep(4)  # into the first scene
    first = case.screenshot("1")
    time.sleep(1.5)
    second = case.screenshot("2")
    mean, peak = pictures.brightness(first)
    coloured = pictures.coloured_share(first)
    changed = pictures.differing_pixels(first, second)
    case.report(f"{switch}: mean brightness {mean:.3f}, brightest {peak:.3f}, coloured share {coloured:.4f}, "
                f"{changed} pixels changed in 1.5 s; screenshots {first}, {second}")
    case.expect(mean > 0.01 and peak > 0.5, "the screen is lit")
    case.expect(coloured > 0.001, "some of the screen is coloured")
    case.expect(changed > 2000, "the picture moves")
    case.require(program.running(), "the saver still runs before any input")
    end_with_key(case, program)


def mouse_exit(case):
    """MouseExit on: a move of 24 pixels right of the centre ends the run,
    23 pixels do not (23 x 0.3 = 6.9, 24 x 0.3 = 7.2 against the limit 7)."""
    for pixels, ends in ((23, False), (24, True)):
        # One pixel below the centre: the first frame counts 0.3 and puts the
        # cursor back, which shows the frame loop running; that one-second
        # window has closed before the real move.
        off_centre = (SCREEN_CENTRE[0], SCREEN_CENTRE[1] + 1)
        case.screen.move_pointer(*off_centre)
        program = start_saver(case, "/s", {"EnableMusic": 0, "MouseExit": 1}, f"saver-{pixels}px.log")
        wait_for_frame_loop(case, program, off_centre)
        time.sleep(2.5)
        case.screen.move_pointer(*SCREEN_CENTRE)
        case.screen.move_pointer(SCREEN_CENTRE[0] + pixels, SCREEN_CENTRE[1])
        status, seconds = program.seconds_to_exit(3 if not ends else EXIT_LIMIT)
        case.report(f"{pixels} pixels right: {'ended after %.2f s, status %s' % (seconds, status) if status is not None else 'still running after %.0f s' % seconds}")
        if ends:
            case.expect(status == 0, f"a move of {pixels} pixels ends the run with status 0")
        else:
            case.expect(status is None, f"a move of {pixels} pixels does not end the run")
            if status is None:
                end_with_key(case, program)


# ---- the configuration dialog ---------------------------------------------------

STORED_SETTINGS = {"ShowFPS": 1, "Volume": 37, "Detail": 1, "MouseExit": 1, "EnableMusic": 0, "Random": 1}
STORED_PATH = r"C:\vantorel-data"


def open_dialog(case, log_name):
    program = case.wine.start(case.saver, ["/c"], log_name)
    dialog = wait_until(lambda: case.screen.find_window("Vantorel Configuration"), 60)
    case.require(dialog, "the configuration dialog appears")
    time.sleep(1)  # drawn
    left, top, width, height = case.screen.geometry(dialog)
    case.report(f"dialog window {width}x{height} at {left},{top}")
    # Without a window manager the keyboard follows the pointer.
    case.screen.move_pointer(left + width // 2, top + height // 2)
    return program


def close_dialog(case, program, key):
    case.screen.key(key)
    status, seconds = program.seconds_to_exit(EXIT_LIMIT)
    case.report(f"{key}: the dialog ended after {seconds:.2f} s, exit status {status}")
    case.require(status == 0, f"{key} ends the dialog with status 0")


def dialog_ok(case):
    """OK writes every value but Path, as the dialog shows them."""
    for name, value in STORED_SETTINGS.items():
        case.wine.set_dword(name, value)
    case.wine.set_string("Path", STORED_PATH)
    program = open_dialog(case, "dialog.log")
    case.screenshot("dialog")
    close_dialog(case, program, "Return")
    values = case.wine.settings() or {}
    case.report("after OK: " + ", ".join(f"{name}={text}" for name, (kind, text) in sorted(values.items())))
    for name in DWORD_SETTINGS:
        case.expect(values.get(name, ("absent",))[0] == "REG_DWORD", f"OK writes {name} as REG_DWORD")
    case.expect(values.get("Path") == ("REG_SZ", STORED_PATH), "OK leaves Path as it was")
    for name, value in STORED_SETTINGS.items():
        case.expect(values.get(name, ("", ""))[1] == hex(value), f"OK keeps {name}={value} as the dialog showed it")
    # Use Desktop Settings is on by default: the desktop's mode is stored.
    case.expect(values.get("Width", ("", ""))[1] == hex(1024) and values.get("Height", ("", ""))[1] == hex(768),
                "OK stores the desktop's 1024 x 768")


def dialog_cancel(case):
    """Escape writes nothing: neither into a key without values nor over
    stored ones."""
    for stored in ({}, STORED_SETTINGS):
        for name, value in stored.items():
            case.wine.set_dword(name, value)
        before = case.wine.settings() or {}
        program = open_dialog(case, f"dialog-{len(stored)}.log")
        close_dialog(case, program, "Escape")
        after = case.wine.settings() or {}
        case.report(f"{len(before)} values before Escape, {len(after)} after")
        case.expect(after == before, f"Escape leaves the {len(before)} stored values as they were: {after}")


# ---- the preview --------------------------------------------------------------

PREVIEW_SIZE = (300, 200)  # the host window's client area
PREVIEW_HOST_SECONDS = 8  # preview_parent destroys its window this long after it made it


def preview(case):
    """/p in a host window (preview_parent): a visible child of the host's
    whole client area, and the saver ends with status 0 when the host window
    goes away. (Wine shows nothing that another process paints into the
    host's window; the picture itself is checked in-process by
    win32_bitmap_test.)"""
    width, height = PREVIEW_SIZE
    host = case.wine.start(case.options.preview_host,
                           [windows_path(case.saver), str(width), str(height), str(PREVIEW_HOST_SECONDS)],
                           "preview_parent.log")
    window = wait_until(lambda: case.screen.find_window("Preview parent"), 60)
    case.require(window, "the host window appears")
    status, seconds = host.seconds_to_exit(PREVIEW_HOST_SECONDS + 20)
    output = host.output()
    case.report("host: " + output.strip().replace("\n", "; "))
    expected = f"child VTRLPreview {width}x{height} at 0,0 visible"
    case.expect(expected in output, f"the host found '{expected}'")
    case.expect(status == 0, f"the saver ends with status 0 when its parent goes away (host status {status})")


# ---- music ----------------------------------------------------------------------

def music(case):
    """EnableMusic on: the music reaches SDL's disk driver inside bass.dll."""
    capture = os.path.join(case.work_dir, "music.f32")
    environment = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": windows_path(capture)}
    off_centre = (100, 100)
    case.screen.move_pointer(*off_centre)
    program = start_saver(case, "/s", {"EnableMusic": 1, "Volume": 100, "MouseExit": 0}, "saver.log", environment)
    wait_for_frame_loop(case, program, off_centre)
    time.sleep(4)
    end_with_key(case, program)
    samples = array.array("f")
    if os.path.isfile(capture):
        with open(capture, "rb") as data:
            samples.frombytes(data.read()[: os.path.getsize(capture) // 4 * 4])
    peak = max((abs(s) for s in samples), default=0.0)
    rms = (sum(s * s for s in samples) / len(samples)) ** 0.5 if samples else 0.0
    seconds = len(samples) / (2 * 44100)
    case.report(f"capture {len(samples) * 4} bytes ({seconds:.1f} s of 44.1 kHz stereo float), peak {peak:.3f}, "
                f"RMS {rms:.4f}")
    case.expect(seconds > 1, "the capture holds more than a second of sound")
    case.expect(peak > 0.05 and rms > 0.005, "the capture is not silent")


def missing_audio_module(case):
    """EnableMusic on without bass.dll: the process ends by itself, status 0."""
    folder = os.path.join(case.work_dir, "without-bass")
    os.makedirs(folder)
    for path in (case.saver, os.path.join(case.data_dir, "data.sdd")):
        shutil.copy(path, folder)
    program = start_saver(case, "/s", {"EnableMusic": 1, "MouseExit": 0}, "saver.log",
                          saver=os.path.join(folder, "vantorel.scr"))
    status, seconds = program.seconds_to_exit(LOADING_LIMIT)
    case.report(f"without bass.dll: {'ended after %.1f s, exit status %s' % (seconds, status) if status is not None else 'still running'}")
    case.expect(status == 0, "the saver ends by itself with status 0")


CASES = {
    "saver_s": lambda case: saver_draws_until_a_key(case, "/s"),
    "saver_t": lambda case: saver_draws_until_a_key(case, "/t"),
    "mouse_exit": mouse_exit,
    "dialog_ok": dialog_ok,
    "dialog_cancel": dialog_cancel,
    "preview": preview,
    "music": music,
    "missing_audio_module": missing_audio_module,
}
