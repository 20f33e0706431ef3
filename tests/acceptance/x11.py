"""The X server from inside the harness's own process (ctypes): the screen
read through libX11, input sent through libxdo (the library of xdotool, so
keys, typed text and clicks reach the server exactly as xdotool sends them),
without starting a program for every picture, key or click."""

import ctypes
import time

_x11 = ctypes.CDLL("libX11.so.6")
_xdo = ctypes.CDLL("libxdo.so.3")

_Window = ctypes.c_ulong
IS_VIEWABLE = 2
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFFFFFFFFFF


class _WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", _Window), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class _Image(ctypes.Structure):
    pass


_Image._fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                   ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                   ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                   ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                   ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                   ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong), ("obdata", ctypes.c_void_p),
                   ("create_image", ctypes.c_void_p),
                   ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(_Image)))]

_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x11.XDefaultRootWindow.restype = _Window
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x11.XQueryTree.argtypes = [ctypes.c_void_p, _Window, ctypes.POINTER(_Window), ctypes.POINTER(_Window),
                            ctypes.POINTER(ctypes.POINTER(_Window)), ctypes.POINTER(ctypes.c_uint)]
_x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, _Window, ctypes.POINTER(_WindowAttributes)]
_x11.XGetImage.restype = ctypes.POINTER(_Image)
_x11.XGetImage.argtypes = [ctypes.c_void_p, _Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                           ctypes.c_ulong, ctypes.c_int]
_x11.XFree.argtypes = [ctypes.c_void_p]
_x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

# A window may go away between the listing and its reading: Xlib's own handler
# would end the process on that error; this one only lets the call fail.
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, event: 0)
_x11.XSetErrorHandler(_ERROR_HANDLER)


class Screen:
    """One connection to the server for reading what it shows."""

    def __init__(self, display_name):
        self._display = _x11.XOpenDisplay(display_name.encode())
        if not self._display:
            raise OSError(f"cannot open the display {display_name}")
        self.root = _x11.XDefaultRootWindow(self._display)

    def close(self):
        if self._display:
            _x11.XCloseDisplay(self._display)
            self._display = None

    def _viewable(self):
        """The viewable children of the root, bottom of the stack first, with
        their attributes."""
        root, parent = _Window(), _Window()
        children, count = ctypes.POINTER(_Window)(), ctypes.c_uint()
        if not _x11.XQueryTree(self._display, self.root, ctypes.byref(root), ctypes.byref(parent),
                               ctypes.byref(children), ctypes.byref(count)):
            return []
        ids = [children[i] for i in range(count.value)]
        if children:
            _x11.XFree(children)
        found = []
        for wid in ids:
            a = _WindowAttributes()
            if _x11.XGetWindowAttributes(self._display, wid, ctypes.byref(a)) and a.map_state == IS_VIEWABLE:
                found.append((wid, a))
        return found

    def top_windows(self):
        """The viewable children of the root, bottom of the stack first: (x, y
        of the inside, width, height, window)."""
        return [(a.x + a.border_width, a.y + a.border_width, a.width, a.height, wid) for wid, a in self._viewable()]

    def popups(self):
        """The viewable override-redirect children of the root (popup menus,
        the lists of boxes, tooltips): their windows."""
        return {wid for wid, a in self._viewable() if a.override_redirect}

    def image(self, window, width, height, x=0, y=0):
        """The window's pixels as the server holds them (`Pixels`), from x, y
        on; None when the server refuses them (the window went away or lies
        partly off the screen)."""
        img = _x11.XGetImage(self._display, window, x, y, width, height, ALL_PLANES, Z_PIXMAP)
        if not img:
            return None
        try:
            i = img.contents
            return Pixels(i.width, i.height, ctypes.string_at(i.data, i.bytes_per_line * i.height), i.bytes_per_line,
                          i.bits_per_pixel // 8,
                          channel_offsets(i.bits_per_pixel, i.byte_order, (i.red_mask, i.green_mask, i.blue_mask)))
        finally:
            img.contents.destroy_image(img)

    def screen(self, width, height):
        """The screen as a person sees it (`Pixels`, rows without padding).
        The server's picture of the root leaves some top-level windows black,
        so each viewable top-level window is read by itself and laid over the
        root in stacking order; the root is read only where no window lies
        (on Xvfb the whole root costs several times the strips beside the
        windows, in the harness and in the server)."""
        windows = []
        for x, y, w, h, window in self.top_windows():
            left, right, top, bottom = max(0, x), min(width, x + w), max(0, y), min(height, y + h)
            if left < right and top < bottom:
                pixels = self.image(window, w, h)
                if pixels is not None:
                    windows.append((x, y, left, right, top, bottom, pixels))
        parts = []
        for left, top, right, bottom in uncovered(width, height, [w[2:6] for w in windows]):
            pixels = self.image(self.root, right - left, bottom - top, left, top)
            if pixels is None:
                raise OSError("the server refuses the picture of the screen")
            parts.append((left, top, left, right, top, bottom, pixels))
        layouts = {(p.size, p.offsets) for *_, p in parts + windows}
        if len(layouts) > 1:
            raise ValueError("the windows' pixels are laid out unlike the screen's")
        size, offsets = layouts.pop()
        line = size * width
        screen = bytearray(line * height)
        for x, y, left, right, top, bottom, pixels in parts + windows:
            stride, data, n = pixels.bytes_per_line, memoryview(pixels.data), size * (right - left)
            at = (top - y) * stride + size * (left - x)
            for row in range(top * line + size * left, bottom * line, line):
                screen[row:row + n] = data[at:at + n]
                at += stride
        return Pixels(width, height, screen, line, size, offsets)


def uncovered(width, height, boxes):
    """The parts of a width x height screen that no box (left, right, top,
    bottom, inside the screen) covers: (left, top, right, bottom) boxes."""
    edges = sorted({0, height} | {v for _, _, top, bottom in boxes for v in (top, bottom)})
    out = []
    for top, bottom in zip(edges, edges[1:]):
        at = 0
        for left, right in sorted((b[0], b[1]) for b in boxes if b[2] <= top and b[3] >= bottom):
            if left > at:
                out.append((at, top, left, bottom))
            at = max(at, right)
        if at < width:
            out.append((at, top, width, bottom))
    return out


class Pixels:
    """A ZPixmap of `size` (3 or 4) bytes a pixel: `offsets` are the bytes of
    red, green and blue inside a pixel."""

    def __init__(self, width, height, data, bytes_per_line, size, offsets):
        self.width, self.height, self.data, self.bytes_per_line = width, height, data, bytes_per_line
        self.size, self.offsets = size, offsets

    def rgb(self):
        """The pixels as RGB, row after row (of a picture without padding,
        as `Screen.screen` gives)."""
        assert self.bytes_per_line == self.size * self.width, "a picture with padding"
        rgb = bytearray(3 * self.width * self.height)
        for channel, offset in enumerate(self.offsets):
            rgb[channel::3] = self.data[offset::self.size]
        return rgb


def channel_offsets(bits_per_pixel, byte_order, masks):
    """The bytes of red, green and blue inside a pixel of 24/32 bits
    (byte_order 0: least significant byte first)."""
    if bits_per_pixel not in (24, 32):
        raise ValueError(f"unsupported picture: {bits_per_pixel} bits a pixel")
    size = bits_per_pixel // 8
    offsets = []
    for mask in masks:
        shift = (mask & -mask).bit_length() - 1
        if mask >> shift != 0xFF or shift % 8:
            raise ValueError("unsupported colour masks")
        offsets.append(shift // 8 if byte_order == 0 else size - 1 - shift // 8)
    return tuple(offsets)


for _name in ("xdo_send_keysequence_window_down", "xdo_send_keysequence_window_up", "xdo_enter_text_window"):
    getattr(_xdo, _name).argtypes = [ctypes.c_void_p, _Window, ctypes.c_char_p, ctypes.c_uint]
_xdo.xdo_new.restype = ctypes.c_void_p
_xdo.xdo_new.argtypes = [ctypes.c_char_p]
_xdo.xdo_free.argtypes = [ctypes.c_void_p]
_xdo.xdo_move_mouse.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int]
_xdo.xdo_mouse_down.argtypes = [ctypes.c_void_p, _Window, ctypes.c_int]
_xdo.xdo_mouse_up.argtypes = [ctypes.c_void_p, _Window, ctypes.c_int]
_xdo.xdo_click_window_multiple.argtypes = [ctypes.c_void_p, _Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint]

_CURRENT_WINDOW = 0  # what has the input focus, as xdotool sends without --window
# Each event is waited for by the X server (XSync) before the next is sent, so
# the events reach the program in order and the pauses below only give it the
# moment to handle one before the next arrives; what an event changes in the
# window is waited for by the scenario.
_KEY_DELAY = 0.005  # after a key's press and release
_TYPE_DELAY = 0.004  # a typed letter
_MODIFIER_DELAY = 0.004  # a modifier held down or let go around a click
_CLICK_DELAY = 0.020  # after a click
_DOUBLE_CLICK_DELAY = 0.030  # between the clicks of a double click
# Two single clicks of a button at one place closer than this are a double
# click to the program (Qt's interval is 400 ms): the second waits.
_DOUBLE_CLICK_INTERVAL = 0.450
_DOUBLE_CLICK_DISTANCE = 8


class Input:
    """Keys, text and the pointer through XTest. Every event is taken by the
    X server before the call returns; the pause after the last event of a call
    is taken only when the next input comes, so the waits and reads in between
    count towards it."""

    def __init__(self, display_name):
        self._name = display_name.encode()
        self._xdo = None
        self._display = None
        self._quiet_until = 0.0
        self._pointer = (None, None)
        self._last_click = (None, None, 0.0)  # button, place, when
        self.reload_keymap()

    def reload_keymap(self):
        """libxdo reads the keymap once: after a layout change it reads it anew."""
        self.close()
        self._xdo = _xdo.xdo_new(self._name)
        if not self._xdo:
            raise OSError("libxdo cannot open the display")
        # libxdo's own connection: the first member of its handle
        self._display = ctypes.cast(self._xdo, ctypes.POINTER(ctypes.c_void_p))[0]

    def close(self):
        if self._xdo:
            _xdo.xdo_free(self._xdo)
            self._xdo = self._display = None

    def _pace(self):
        wait = self._quiet_until - time.monotonic()
        if wait > 0:
            time.sleep(wait)

    def _after(self, pause):
        self._quiet_until = time.monotonic() + pause

    @staticmethod
    def _us(seconds):
        return int(seconds * 1_000_000)

    def _check(self, result, what):
        if result != 0:
            raise OSError(f"libxdo could not send {what}")
        # the server has taken the events and queued them for the program
        _x11.XSync(self._display, 0)

    def key(self, *keys):
        """Each key (an xdotool key sequence: "Return", "ctrl+a") pressed and
        let go."""
        for k in keys:
            self._pace()
            self._check(_xdo.xdo_send_keysequence_window_down(self._xdo, _CURRENT_WINDOW, k.encode(), 0), k)
            self._check(_xdo.xdo_send_keysequence_window_up(self._xdo, _CURRENT_WINDOW, k.encode(), 0), k)
            self._after(_KEY_DELAY)

    def type(self, text):
        """The text typed letter by letter."""
        self._pace()
        self._check(_xdo.xdo_enter_text_window(self._xdo, _CURRENT_WINDOW, text.encode(), self._us(_TYPE_DELAY)),
                    repr(text))

    def hold(self, modifiers, down):
        """Modifier keys ("ctrl+shift") pressed or let go, as `xdotool keydown`/`keyup`."""
        self._pace()
        send = _xdo.xdo_send_keysequence_window_down if down else _xdo.xdo_send_keysequence_window_up
        self._check(send(self._xdo, _CURRENT_WINDOW, modifiers.encode(), self._us(_MODIFIER_DELAY)), modifiers)

    def move(self, x, y):
        self._pace()
        self._check(_xdo.xdo_move_mouse(self._xdo, int(x), int(y), 0), f"the pointer to {x},{y}")
        self._pointer = (int(x), int(y))

    def click(self, button, double=False):
        """A click, or two for a double click; a single click never makes a
        double click with the one before."""
        last_button, last_place, last_time = self._last_click
        if last_button == button and last_place is not None and all(
                abs(a - b) <= _DOUBLE_CLICK_DISTANCE for a, b in zip(last_place, self._pointer)):
            self._quiet_until = max(self._quiet_until, last_time + _DOUBLE_CLICK_INTERVAL)
        for pause in ((_DOUBLE_CLICK_DELAY, _CLICK_DELAY) if double else (_CLICK_DELAY,)):
            self._pace()
            self._check(_xdo.xdo_click_window_multiple(self._xdo, _CURRENT_WINDOW, button, 1, 0),
                        f"a click of button {button}")
            self._after(pause)
        self._last_click = (button, self._pointer, time.monotonic())

    def pause(self, seconds):
        """The next input waits this long after the last one."""
        self._after(seconds)

    def button(self, button, down):
        self._pace()
        send = _xdo.xdo_mouse_down if down else _xdo.xdo_mouse_up
        self._check(send(self._xdo, _CURRENT_WINDOW, button), f"button {button}")
