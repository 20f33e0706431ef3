"""A private desktop for one scenario: a virtual X server, a session bus and
the accessibility bus, each started here and stopped at the end.

Input goes through the X server (XTest, by libxdo as xdotool sends it);
screenshots are read from the server and written as PNG.
"""

import os
import shutil
import struct
import subprocess
import time
import zlib


class DesktopUnavailable(Exception):
    """The X server or a bus could not be started."""


def _need(program):
    path = shutil.which(program)
    if not path:
        raise DesktopUnavailable(f"{program} is not installed (scripts/setup.sh installs it)")
    return path


ATSPI_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class Desktop:
    def __init__(self, folder, width=1280, height=1024):
        self.folder = folder
        self.width, self.height = width, height
        self.env = {}
        self._procs = []
        self._screen = None
        self._input = None

    def start(self):
        xvfb = _need("Xvfb")
        dbus = _need("dbus-daemon")
        _need("xmodmap")
        _need("setxkbmap")
        if not os.access(ATSPI_LAUNCHER, os.X_OK):
            raise DesktopUnavailable(f"{ATSPI_LAUNCHER} is missing (package at-spi2-core)")

        # The server picks a free display number and writes it to the pipe.
        read_end, write_end = os.pipe()
        log = open(os.path.join(self.folder, "xvfb.log"), "wb")
        x = subprocess.Popen(
            [xvfb, "-displayfd", str(write_end), "-screen", "0", f"{self.width}x{self.height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=log, stderr=subprocess.STDOUT)
        os.close(write_end)
        self._procs.append(x)
        number = self._read_line(read_end, 15, "Xvfb did not report its display")
        self.env["DISPLAY"] = ":" + number
        self._map_cyrillic()
        try:
            import x11
            self._screen = x11.Screen(self.env["DISPLAY"])
            self._input = x11.Input(self.env["DISPLAY"])
        except OSError as e:  # a library missing, or the display refused
            raise DesktopUnavailable(f"{e} (scripts/setup.sh installs libxdo3)")

        read_end, write_end = os.pipe()
        bus = subprocess.Popen(
            [dbus, "--session", "--nofork", "--nopidfile", f"--print-address={write_end}"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env={**os.environ, **self.env})
        os.close(write_end)
        self._procs.append(bus)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._read_line(read_end, 10, "the session bus did not start")

        alog = open(os.path.join(self.folder, "atspi.log"), "wb")
        a11y = subprocess.Popen([ATSPI_LAUNCHER, "--launch-immediately"], stdout=alog, stderr=subprocess.STDOUT,
                                env={**os.environ, **self.env})
        self._procs.append(a11y)
        # The accessibility bus is up once the launcher answers on the session bus.
        deadline = time.time() + 10
        while True:
            probe = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                 "org.a11y.Bus.GetAddress"], capture_output=True, env={**os.environ, **self.env})
            if probe.returncode == 0 and b"unix:" in probe.stdout:
                break
            if time.time() > deadline or a11y.poll() is not None:
                raise DesktopUnavailable("the accessibility bus did not start: " + probe.stderr.decode(errors="replace"))
            time.sleep(0.01)
        os.environ.update(self.env)

    def _map_cyrillic(self):
        # libxdo puts a letter the keymap lacks on a spare key for one press and
        # takes it off after; a program that reads the new keymap late sees another
        # letter or none. Every Cyrillic letter gets a key of its own instead.
        env = {**os.environ, **self.env}
        table = subprocess.run(["xmodmap", "-pke"], capture_output=True, text=True, check=True, env=env).stdout
        spare = []
        for line in table.splitlines():
            parts = line.split()
            if len(parts) >= 3 and parts[0] == "keycode" and (len(parts) == 3 or parts[3].startswith("XF86")):
                spare.append(int(parts[1]))
        pairs = [(0x430 + i, 0x410 + i) for i in range(32)] + [(0x451, 0x401), (0x2116, 0x2116)]
        if len(spare) < len(pairs):
            raise DesktopUnavailable(f"the virtual keyboard has {len(spare)} spare keys, {len(pairs)} wanted")
        script = "".join(f"keycode {code} = U{lower:04X} U{upper:04X}\n" for code, (lower, upper) in zip(spare, pairs))
        subprocess.run(["xmodmap", "-"], input=script, text=True, check=True, env=env)

    @staticmethod
    def _read_line(fd, timeout, failure):
        deadline = time.time() + timeout
        data = b""
        os.set_blocking(fd, False)
        while not data.endswith(b"\n"):
            try:
                chunk = os.read(fd, 256)
                if chunk:
                    data += chunk
                    continue
                raise DesktopUnavailable(failure)
            except BlockingIOError:
                if time.time() > deadline:
                    raise DesktopUnavailable(failure)
                time.sleep(0.05)
        os.close(fd)
        return data.decode().strip()

    def stop(self):
        for connection in (self._input, self._screen):
            if connection is not None:
                connection.close()
        self._input = self._screen = None
        # All told to end at once, then waited for.
        running = [p for p in reversed(self._procs) if p.poll() is None]
        for p in running:
            p.terminate()
        deadline = time.monotonic() + 5
        for p in running:
            try:
                p.wait(max(0.0, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        self._procs = []

    # Input through the X server.
    def key(self, *keys):
        self._input.key(*keys)

    def type(self, text):
        self._input.type(text)

    def keyboard_layout(self, layout):
        """Makes `layout` (an XKB layout, "ru") the keyboard's only one: keys
        then give its letters, as a person's keyboard with that layout does."""
        self._x("setxkbmap", "-layout", layout)
        self._input.reload_keymap()

    def click(self, x, y, button=1, double=False, modifiers=None):
        # The pointer moves, rests, then the button goes down and up (with the
        # modifier keys held down around it).
        if modifiers:
            self._input.hold(modifiers, True)
        self._input.move(x, y)
        self._input.pause(0.01)
        self._input.click(button, double)
        if modifiers:
            self._input.hold(modifiers, False)

    def drag(self, x, y, to_x, to_y, steps=8):
        # The button goes down, the pointer moves there in steps (a splitter
        # follows each move), then the button goes up.
        self._input.move(x, y)
        self._input.pause(0.1)
        self._input.button(1, True)
        self._input.pause(0.1)
        for i in range(1, steps + 1):
            self._input.move(x + (to_x - x) * i / steps, y + (to_y - y) * i / steps)
            self._input.pause(0.05)
        self._input.pause(0.1)
        self._input.button(1, False)

    def _x(self, *args):
        return subprocess.run(list(args), check=True, capture_output=True, env={**os.environ, **self.env}).stdout

    def screenshot(self, path):
        """The screen as a person sees it, as a PNG file."""
        write_png(path, self.width, self.height, self._screen.screen(self.width, self.height).rgb())

    def popups(self):
        """The popup windows the server shows now (see `x11.Screen.popups`)."""
        return self._screen.popups()

    def picture(self):
        """The screen as a person sees it: width, height and RGB rows (see
        `x11.Screen.screen`)."""
        width, height = self.width, self.height
        rgb, line = bytes(self._screen.screen(width, height).rgb()), 3 * width
        return width, height, [rgb[y * line:(y + 1) * line] for y in range(height)]


def write_png(path, width, height, rgb):
    """rgb: the pixels row after row."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    view, line = memoryview(rgb), 3 * width
    # each row after its filter byte (0: none)
    raw = b"\x00".join([b""] + [view[y * line:(y + 1) * line] for y in range(height)])
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        # The fastest level: a third of the time of the default for 15 % more bytes.
        f.write(chunk(b"IDAT", zlib.compress(raw, 1)))
        f.write(chunk(b"IEND", b""))
