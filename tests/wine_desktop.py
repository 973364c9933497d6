#!/usr/bin/env python3
"""The Windows program on a desktop of its own: an Xvfb server with Wine's
virtual desktop, which draws Windows' own title bars and system menus, in a
new Wine prefix. Checked from outside, from screenshots and the exit status:
the box first, then the window centred at its size, at 100 %, 125 % and 150 %
display scaling; a title-bar drag and a resize from the corner refused, and
a move, resize, minimise or maximise asked by another program
(wine_poke.cpp); the close box and Alt+F4 ending it with status 0; the fit at
1024x600 and 800x600; nothing new in the Wine prefix after a sitting (once
Wine's first desktop there has written its own keys).

And the installer: a silent install (/S) with its files, Start-menu entry and
uninstall key, the program started from that entry, and a silent uninstall
that leaves nothing but the uninstaller's own copy in the temporary folder,
which Windows removes at the next restart.

    wine_desktop.py PROGRAM INSTALLER POKE WORK_DIR
"""

import math
import os
import shutil
import subprocess
import sys
import time

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver64"
CLIENT = (1118, 640)
# Wine's default desktop colour, where nothing is drawn.
DESKTOP = (37, 111, 149)
GREEN = (0, 128, 0)

program, setup, poke = sys.argv[1:4]
work = os.path.abspath(sys.argv[4])
NAME = "Evaluación de Historia"
INSTALLED = ["evaluacion-historia.exe", "LICENSE.txt", "uninstall.exe"]
UNINSTALL_VALUES = ["DisplayName", "DisplayVersion", "Publisher", "DisplayIcon",
                    "EstimatedSize", "UninstallString", "QuietUninstallString"]
failures = []


def fail(message):
    print("FAIL:", message, flush=True)
    failures.append(message)


class Screen:
    """One screenshot of the X screen, as RGB bytes."""

    def __init__(self, display, width, height):
        raw = subprocess.run(
            ["import", "-display", display, "-window", "root", "-depth", "8", "rgb:-"],
            check=True, capture_output=True).stdout
        self.raw, self.width, self.height = raw, width, height

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.raw[i:i + 3])

    def drawn(self, area):
        """The bounding box (left, top, right, bottom) of what is drawn on the
        desktop inside area (width, height); None where nothing is."""
        w, h = area
        # Before Wine's desktop is up the screen is black.
        if self.pixel(0, 0) != DESKTOP:
            return None
        xs = [x for x in range(w) if self.pixel(x, h // 2) != DESKTOP]
        ys = [y for y in range(h) if self.pixel(w // 2, y) != DESKTOP]
        if not xs or not ys:
            return None
        return xs[0], ys[0], xs[-1], ys[-1]

    def client(self, frame):
        """The window's client area inside its frame: the page's green edge."""
        left, top, right, bottom = frame
        row = bottom - 6
        xs = [x for x in range(left, right + 1) if self.pixel(x, row) == GREEN]
        column = left + 8
        ys = [y for y in range(top, bottom + 1) if self.pixel(column, y) == GREEN]
        if not xs or not ys:
            return None
        return xs[-1] - xs[0] + 1, ys[-1] - ys[0] + 1


class Desktop:
    """Xvfb and a Wine prefix whose programs open on a virtual desktop."""

    def __init__(self, size, dpi=96):
        self.size = size
        self.prefix = os.path.join(work, "prefix")
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % size,
             "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            self.display = ":" + pipe.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.display, WINEPREFIX=self.prefix,
                        WINEDEBUG="-all",
                        # No Mono or Gecko; no menu entries made on the host.
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        if not os.path.exists(os.path.join(self.prefix, "system.reg")):
            self.wine("wineboot", "-i")
            # Title bars need Wine's faces, which a new prefix does not find.
            fonts = os.path.join(self.prefix, "drive_c", "windows", "Fonts")
            for name in os.listdir("/usr/share/wine/fonts"):
                if name.endswith(".ttf"):
                    shutil.copy(os.path.join("/usr/share/wine/fonts", name), fonts)
        self.wine("reg", "add", r"HKCU\Software\Wine\Explorer", "/v", "Desktop",
                  "/d", "Default", "/f")
        self.wine("reg", "add", r"HKCU\Software\Wine\Explorer\Desktops", "/v", "Default",
                  "/d", "%dx%d" % size, "/f")
        # Windows' display scaling: 96 is 100 %.
        self.wine("reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                  "/t", "REG_DWORD", "/d", str(dpi), "/f")
        self.settle()

    def wine(self, *arguments):
        subprocess.run([WINE, *arguments], env=self.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def settle(self):
        # The prefix's own server writes the registry out as it ends.
        subprocess.run([WINESERVER, "-w"], env=self.env, check=True)

    def key(self, *keys):
        subprocess.run(["xdotool", "key", *keys], env=self.env, check=True)

    def mouse(self, *steps):
        subprocess.run(["xdotool", *steps], env=self.env, check=True)

    def screen(self):
        return Screen(self.display, *self.size)

    def wait_for(self, condition, timeout=30):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            shot = self.screen()
            found = condition(shot)
            if found:
                return found
            time.sleep(0.5)
        return None

    def close(self):
        subprocess.run([WINESERVER, "-k"], env=self.env)
        self.xvfb.terminate()
        self.xvfb.wait()


def centred(frame, size, scale):
    """Centred to one of Qt's pixels, which is more than one of the screen's
    at a fractional scale."""
    left, top, right, bottom = frame
    tolerance = math.ceil(scale)
    return (abs(left - (size[0] - 1 - right)) <= tolerance and
            abs(top - (size[1] - 1 - bottom)) <= tolerance)


def prefix_state(prefix):
    """The prefix's files and registry values, without Wine's own time stamps."""
    files = set()
    values = set()
    for folder, _, names in os.walk(prefix):
        for name in names:
            path = os.path.join(folder, name)
            files.add(os.path.relpath(path, prefix))
            if name.endswith(".reg"):
                key = ""
                with open(path, encoding="utf-8", errors="replace") as hive:
                    for line in hive:
                        if line.startswith("["):
                            key = line.rsplit("]", 1)[0]
                        elif line.startswith(("\"", "@")):
                            values.add((name, key, line.split("=", 1)[0]))
    return files, values


def start(desktop):
    return subprocess.Popen([WINE, program], env=desktop.env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def window_up(desktop, box):
    """Presses OK on the box and waits for the window, larger than the box."""
    # The box takes the keyboard once Wine has activated it.
    time.sleep(2)
    desktop.key("Return")
    return desktop.wait_for(
        lambda shot: (lambda f: f if f and f[2] - f[0] > box[2] - box[0] + 100 else None)(
            shot.drawn(desktop.size)))


def sitting(size, dpi):
    desktop = Desktop(size, dpi)
    scale = dpi / 96
    try:
        before = prefix_state(desktop.prefix)
        process = start(desktop)
        box = desktop.wait_for(lambda shot: shot.drawn(size))
        if not box:
            fail("%dx%d: no box appeared" % size)
            process.kill()
            return
        frame = window_up(desktop, box)
        if not frame:
            fail("%dx%d: no window after OK" % size)
            process.kill()
            return
        width, height = frame[2] - frame[0] + 1, frame[3] - frame[1] + 1
        if not centred(frame, size, scale):
            fail("%dx%d: frame %s not centred" % (size + (frame,)))
        if width > size[0] or height > size[1]:
            fail("%dx%d: frame %dx%d larger than the screen" % (size + (width, height)))
        # Where the screen holds it, the client area is the layout's at the
        # display's scale, to the pixel Windows rounds to.
        client = desktop.screen().client(frame)
        if size[0] >= 1366:
            expected = (CLIENT[0] * scale, CLIENT[1] * scale)
            if not client or any(abs(c - e) > 1 for c, e in zip(client, expected)):
                fail("%dx%d at %d %%: client area %s, not %s" %
                     (size + (dpi * 100 // 96, client, expected)))
        print("%dx%d at %d %%: frame %s, client %s" % (size + (dpi * 100 // 96, frame, client)),
              flush=True)

        # A title-bar drag (Windows' SC_MOVE, as the system menu's Move would
        # be) and a resize from the bottom right corner: the window stays.
        title = (frame[0] + 200, frame[1] + 10)
        desktop.mouse("mousemove", str(title[0]), str(title[1]), "mousedown", "1",
                      "mousemove", str(title[0] + 40), str(title[1] + 40),
                      "mousemove", str(title[0] + 120), str(title[1] + 90), "mouseup", "1")
        corner = (frame[2] - 1, frame[3] - 1)
        desktop.mouse("mousemove", str(corner[0]), str(corner[1]), "mousedown", "1",
                      "mousemove", str(corner[0] - 60), str(corner[1] - 60), "mouseup", "1")
        time.sleep(1)
        after = desktop.screen().drawn(size)
        if after != frame:
            fail("%dx%d: the window moved or changed size: %s, then %s" % (size + (frame, after)))
        # The same asked from another program: move, size, minimise, maximise.
        poked = subprocess.run([WINE, poke], env=desktop.env, capture_output=True, text=True)
        if poked.returncode != 0:
            fail("%dx%d: %s" % (size + (poked.stdout.strip(),)))

        # The close box, at the title bar's right end.
        desktop.mouse("mousemove", str(frame[2] - 12), str(frame[1] + 11), "click", "1")
        try:
            status = process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            fail("%dx%d: the close box did not end the program" % size)
            process.kill()
            return
        if status != 0:
            fail("%dx%d: status %d after the close box" % (size + (status,)))
        desktop.settle()
        files, values = prefix_state(desktop.prefix)
        new = sorted(files - before[0]) + sorted(map(str, values - before[1]))
        if new:
            fail("%dx%d: new in the Wine prefix: %s" % (size + (new,)))
    finally:
        desktop.close()


def alt_f4():
    desktop = Desktop((1366, 768))
    try:
        process = start(desktop)
        box = desktop.wait_for(lambda shot: shot.drawn(desktop.size))
        if not box or not window_up(desktop, box):
            fail("Alt+F4: no box or no window")
            process.kill()
            return
        desktop.key("alt+F4")
        try:
            status = process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            fail("Alt+F4 did not end the program")
            process.kill()
            return
        if status != 0:
            fail("status %d after Alt+F4" % status)
    finally:
        desktop.close()


def installer():
    desktop = Desktop((1366, 768))
    try:
        before = prefix_state(desktop.prefix)
        status = subprocess.run([WINE, setup, "/S"], env=desktop.env).returncode
        desktop.settle()
        if status != 0:
            fail("installer: status %d" % status)
        folder = os.path.join(desktop.prefix, "drive_c", "Program Files", NAME)
        for name in INSTALLED:
            if not os.path.isfile(os.path.join(folder, name)):
                fail("installer: no %s in %s" % (name, folder))
        link = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\%s.lnk" % NAME
        values = prefix_state(desktop.prefix)[1] - before[1]
        for value in UNINSTALL_VALUES:
            if not any(name == "system.reg" and "Uninstall" in key and entry == '"%s"' % value
                       for name, key, entry in values):
                fail("installer: no %s in the uninstall key" % value)

        # Started from its Start-menu entry, as a pupil would.
        process = subprocess.Popen([WINE, "start", "/wait", link], env=desktop.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        box = desktop.wait_for(lambda shot: shot.drawn(desktop.size))
        if not box or not window_up(desktop, box):
            fail("installer: the Start-menu entry did not start the program")
            process.kill()
        else:
            desktop.key("alt+F4")
            process.wait(timeout=20)
        desktop.settle()

        uninstaller = "C:\\Program Files\\%s\\uninstall.exe" % NAME
        status = subprocess.run([WINE, uninstaller, "/S"], env=desktop.env).returncode
        # It goes on from its copy in the temporary folder: the prefix's
        # server ends with it.
        desktop.settle()
        if status != 0:
            fail("uninstaller: status %d" % status)
        files, values = prefix_state(desktop.prefix)
        left = [path for path in files - before[0] if "/Temp/~nsu" not in path]
        left += [str(v) for v in values - before[1] if v[2] != '"PendingFileRenameOperations"']
        if left:
            fail("left after the uninstall: %s" % sorted(left))
        print("installer: installed, started from the Start menu, uninstalled", flush=True)
    finally:
        desktop.close()


os.makedirs(work, exist_ok=True)
# First, as Wine's first desktop in a new prefix writes its display's keys.
alt_f4()
for screen_size, screen_dpi in [((1366, 768), 96), ((1024, 600), 96), ((800, 600), 96),
                                ((1920, 1080), 120), ((1920, 1080), 144)]:
    sitting(screen_size, screen_dpi)
installer()
if failures:
    sys.exit(1)
print("all passed")
