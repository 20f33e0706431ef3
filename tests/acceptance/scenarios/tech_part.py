"""The technical part of the current position: "Просмотр" > "Тех. часть" shows
the part the base's index gives for it, at its anchor; the scale chosen with
the keys is kept in the settings file; "Закрыть" closes the window and Ctrl+T
opens it again."""

import steps
import window as w

TITLE = 'Тех. часть: "Техническая часть сборника Е01"'


def browser_text(viewer):
    return w.text_of(w.find(viewer, None, "Техническая часть"))


def scale(s):
    return s.ini().get("TTechTDialog1", "Scale")


def run(s):
    steps.open_base(s)
    with s.step("a position of Е01"):
        grid = steps.positions(s)
        s.click(grid.cell(0, 1))
    with s.step("Просмотр > Тех. часть"):
        s.menu("Просмотр", "Тех. часть")
        viewer = s.window(TITLE)
        w.wait_until(lambda: "Правила применения" in browser_text(viewer), 10,
                     lambda: f"the part in the window (it shows {browser_text(viewer)[:200]!r})")
    with s.step("scale 160%"):
        with s.popup():
            s.click(w.find(viewer, "combo box"))  # the list of parts is hidden: one part
        s.key("Down", "Down", "Down", "Return")
        w.wait_until(lambda: scale(s) == "3", 10, lambda: f"Scale 3 in the settings file (it holds {scale(s)!r})")
        assert "Правила применения" in browser_text(viewer), "the part is shown again"
    with s.step("Закрыть"):
        s.click(w.find(viewer, "push button", "Закрыть"))
        s.no_window(TITLE)
    with s.step("Ctrl+T"):
        s.click(steps.positions(s).cell(0, 1))
        s.key("ctrl+t")
        viewer = s.window(TITLE)
        w.wait_until(lambda: "Правила применения" in browser_text(viewer), 10, "the part shown again")
        s.key("Escape")
        s.no_window(TITLE)
    steps.quit_program(s)
