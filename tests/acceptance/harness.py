"""One scenario's run: a fresh copy of the program folder and a fresh HOME,
the staged program started on a private desktop, steps logged with a
screenshot each, the window read through accessibility and the base's files
read after each step.

A scenario is a module of scenarios/ with a function run(session).
"""

import contextlib
import os
import re
import shutil
import signal
import subprocess
import sys
import time

from desktop import Desktop

MAIN_CAPTION = "Редактор нормативных баз"


class Session:
    def __init__(self, name, program, tree, out):
        self.name = name
        self.program = program  # the staged executable
        self.tree = tree  # the pristine program root to copy
        self.out = out
        self.root = os.path.join(out, "root")
        self.bin = os.path.join(self.root, "bin")
        self.home = os.path.join(out, "home")
        self.desktop = Desktop(out)
        self.proc = None
        self.runs = 0
        self.shots = 0
        self.log_file = open(os.path.join(out, "log.txt"), "w", encoding="utf-8")
        self.app = None
        self.main = None

    # ----- set-up and tear-down
    def prepare(self):
        shutil.copytree(self.tree, self.root, symlinks=True)
        os.makedirs(self.home)
        run = os.path.join(self.out, "run")
        os.makedirs(run, mode=0o700)
        self.runtime = run
        self.desktop.start()
        self.log(f"desktop {self.desktop.env['DISPLAY']}")

    def finish(self, passed):
        if self.proc is not None and self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.desktop.stop()
        if passed:
            shutil.rmtree(self.root, ignore_errors=True)
        self.log_file.close()

    def log(self, text):
        line = f"{time.strftime('%H:%M:%S')} {text}"
        print(line, flush=True)
        self.log_file.write(line + "\n")
        self.log_file.flush()

    def screenshot(self, label):
        self.shots += 1
        safe = re.sub(r"[^0-9A-Za-zА-Яа-яЁё_-]+", "-", label).strip("-")[:60]
        path = os.path.join(self.out, f"{self.shots:02d}-{safe}.png")
        try:
            self.desktop.screenshot(path)
        except Exception as e:  # a failed picture must not hide the fault
            self.log(f"no screenshot: {e}")

    @contextlib.contextmanager
    def step(self, label):
        self.log(f"step: {label}")
        try:
            yield
        finally:
            self.screenshot(label)

    # ----- the program
    def start(self, *args):
        """Starts the program on the copy and waits for its main window."""
        return self._launch([self.program, "--home", self.bin, *args], lambda name: name.startswith(MAIN_CAPTION),
                            "the main window")

    def start_host(self, host, caption, *args):
        """Starts a host program of tests/acceptance/hosts (the windows the
        program has no menu item for yet) and waits for its window `caption`."""
        program = os.path.join(os.environ["KALMORA_ACCEPTANCE_HOSTS"], host)
        return self._launch([program, *args], lambda name: name == caption, f"the window {caption!r}")

    def _launch(self, argv, is_main, what):
        import window as w
        import pyatspi
        assert self.proc is None or self.proc.poll() is not None, "the program is still running"
        self.runs += 1
        env = {**os.environ, **self.desktop.env,
               "HOME": self.home, "XDG_RUNTIME_DIR": self.runtime,
               "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1",
               "QT_QPA_PLATFORM": "xcb", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
               # the splash still shows, without its pause of two seconds
               "KALMORA_SPLASH_MS": "0"}
        env.pop("KALMORA_HOME", None)
        log = open(os.path.join(self.out, f"program-{self.runs}.log"), "wb")
        self.proc = subprocess.Popen(argv, env=env, stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)

        def application():
            if self.proc.poll() is not None:
                raise AssertionError(f"the program ended with {self.proc.returncode}")
            desktop = pyatspi.Registry.getDesktop(0)
            for a in w.children(desktop):
                try:
                    if a.get_process_id() == self.proc.pid:
                        return a
                except Exception:
                    continue
            return None
        self.app = w.wait_until(application, 30, "the program on the accessibility bus")
        self.main = w.wait_until(
            lambda: next((f for f in w.children(self.app)
                          if w.role(f) == "frame" and is_main(f.name) and w.showing(f)), None),
            30, what)
        self.log(f"program started (run {self.runs}, pid {self.proc.pid})")
        return self.main

    def wait_exit(self, timeout=20):
        try:
            code = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end")
        self.log(f"program ended with {code}")
        self.app = self.main = None
        return code

    def window(self, title, role_name=None, timeout=10, active=True):
        """A top-level window of the program (dialog or frame) by its caption,
        by default once it is also the active one: keys pressed before that go
        to the window it came from, as a person's would."""
        import window as w

        def matches(a):
            name = a.name
            return (name == title or (callable(title) and title(name))) and w.showing(a) and (
                role_name is None or w.role(a) == role_name) and (not active or w.active(a))
        return w.wait_until(lambda: next((a for a in w.children(self.app) if matches(a)), None), timeout,
                            f"the window {title!r}" + (" active" if active else ""))

    def no_window(self, title, timeout=10):
        import window as w
        w.wait_until(lambda: not any(a.name == title and w.showing(a) for a in w.children(self.app)), timeout,
                     f"the window {title!r} to close")

    def windows(self):
        import window as w
        return [(w.role(a), a.name) for a in w.children(self.app) if w.showing(a)]

    # ----- input through the X server
    def key(self, *keys):
        self.log(f"keys {' '.join(keys)}")
        self.desktop.key(*keys)

    def type(self, text, shows=None):
        """Types the text. With `shows` (the typed part -> whether the window
        shows it), letter by letter: a letter the X server lost under load is
        typed again (every Cyrillic letter has a key of its own, see
        `Desktop._map_cyrillic`)."""
        self.log(f"types {text!r}")
        if shows is None:
            self.desktop.type(text)
            return
        import window as w
        for i, letter in enumerate(text):
            for attempt in range(3):
                self.desktop.type(letter)
                try:
                    w.wait_until(lambda: shows(text[:i + 1]), 2, f"{text[:i + 1]!r} in the window")
                    break
                except AssertionError:
                    if attempt == 2:
                        raise
                    self.log(f"types {letter!r} again")

    def click(self, acc, button=1, double=False, modifiers=None):
        """A click on the middle of the control; modifiers held down as xdotool
        names them ("ctrl", "shift", "ctrl+shift")."""
        import window as w
        x, y = w.center(acc)
        if not (0 <= x < self.desktop.width and 0 <= y < self.desktop.height):
            raise AssertionError(f"{w.describe(acc)} lies off the screen at {x},{y}: a click would not land on it")
        held = f"{modifiers}+" if modifiers else ""
        self.log(f"{held}{'double ' if double else ''}click on {w.describe(acc)} at {x},{y}")
        self.desktop.click(x, y, button, double, modifiers)

    @contextlib.contextmanager
    def popup(self, timeout=5):
        """Waits, after the input inside, for the popup it opens (a context menu,
        a box's list: not on the accessibility bus) to show on the X server."""
        import window as w
        before = self.desktop.popups()
        yield
        w.wait_until(lambda: self.desktop.popups() - before, timeout, "a popup shown")

    def drag(self, acc, dx, dy):
        """Drags the control with the left button from its middle by dx, dy
        pixels (a splitter's bar)."""
        import window as w
        x, y = w.center(acc)
        self.log(f"drag of {w.describe(acc)} from {x},{y} by {dx},{dy}")
        self.desktop.drag(x, y, x + dx, y + dy)

    def click_at(self, x, y, button=1, double=False):
        self.log(f"click at {x},{y}")
        self.desktop.click(x, y, button, double)

    def menu(self, *path, window=None):
        """Chooses a menu item with the mouse: the menu bar item, then each item of the path."""
        import window as w
        frame = window or self.main
        bar = w.find(frame, "menu bar")
        item = w.find(bar, "menu item", path[0])
        self.click(item)
        for name in path[1:]:
            popup = w.wait_until(lambda: next((c for c in w.children(item) if w.showing(c)), None), 5,
                                 f"the menu under {item.name!r}")
            item = w.find(popup, "menu item", name)
            self.click(item)
        return item

    def menu_item(self, *path, window=None):
        """The accessible of a menu item without opening its menu (for its tick and enabled state)."""
        import window as w
        frame = window or self.main
        item = w.find(w.find(frame, "menu bar"), "menu item", path[0])
        for name in path[1:]:
            popup = next(c for c in w.children(item) if w.role(c) == "popup menu")
            item = w.find(popup, "menu item", name, showing_only=False)
        return item

    # ----- files
    def ini_path(self):
        return os.path.join(self.bin, "Kalmora", "kalmora.ini")

    def ini(self):
        return IniFile(self.ini_path())

    def base_folder(self, kind):
        return os.path.join(self.root, "NB", f"DEMO_{kind}")


class IniFile:
    """The settings file as the program writes it (1251, CR LF)."""

    def __init__(self, path):
        self.sections = {}
        if not os.path.exists(path):
            return
        section = None
        with open(path, "rb") as f:
            for line in f.read().decode("cp1251").splitlines():
                line = line.strip()
                if line.startswith("[") and line.endswith("]"):
                    section = self.sections.setdefault(line[1:-1].lower(), {})
                elif "=" in line and section is not None:
                    key, value = line.split("=", 1)
                    section[key.strip().lower()] = value.strip()

    def get(self, section, key, default=None):
        return self.sections.get(section.lower(), {}).get(key.lower(), default)

    def flag(self, section, key, default=None):
        value = self.get(section, key)
        return default if value is None else value not in ("0", "", "false", "False")


def run_scenario(name, program, tree, out):
    """Runs scenarios/<name>.py; answers the exit code (0 passed, 1 failed)."""
    from desktop import DesktopUnavailable
    if os.path.exists(out):
        shutil.rmtree(out)
    os.makedirs(out)
    session = Session(name, program, tree, out)
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenarios"))
    module = __import__(name)
    # A scenario may ask for a screen of its own size: SCREEN = (width, height).
    session.desktop.width, session.desktop.height = getattr(module, "SCREEN", (session.desktop.width,
                                                                                session.desktop.height))
    try:
        session.prepare()
    except DesktopUnavailable as e:
        session.finish(False)
        # A scenario that cannot run fails by name: it never skips.
        print(f"FAILED: the virtual desktop could not start: {e}; scripts/setup.sh installs what it needs",
              flush=True)
        return 1
    passed = False
    try:
        started = time.time()
        module.run(session)
        session.log(f"passed in {time.time() - started:.1f} s")
        passed = True
    except BaseException as e:
        import traceback
        session.log("FAILED: " + "".join(traceback.format_exception_only(type(e), e)).strip())
        session.log_file.write(traceback.format_exc())
        traceback.print_exc()
        session.screenshot("failure")
        try:
            if session.app is not None:
                session.log(f"windows: {session.windows()}")
        except Exception:
            pass
        session.log(f"the base's files stay in {session.root}")
    finally:
        session.finish(passed)
    return 0 if passed else 1
