"""The viewer's bookmark and find in the contents: a position of the viewed base is
bookmarked with F6, Shift+F3 finds a word of another node's name from the top of the
contents, and Alt+F6 comes back to the bookmarked position."""

import steps
import window as w

VIEWER = "Просмотр нормативной базы №1"
FIND = "Поиск в оглавлении"
WORDS = ("траншей", "котлованов")


def run(s):
    steps.open_base(s)
    grid = steps.positions(s)
    column = grid.column_of("Код норматива")
    source = grid.text(1, column).strip()
    with s.step("Alt+B"):
        s.click(grid.cell(0, column))
        s.key("alt+b")
    steps.choose_base(s, steps.DEMO_G)
    steps.choose_rayon(s)
    viewer = s.window(VIEWER, active=False)
    tree = w.Grid(w.find(viewer, "tree", "Оглавление"))
    w.wait_until(lambda: tree.rows > 0, 10, "the viewer's contents")
    name = w.find(viewer, "text", "Наименование")
    with s.step(f"find {source}"):
        s.click(w.find(viewer, "combo box", "Поиск по коду:"))
        s.type("e" + source[1:])
        s.key("Return")
        w.wait_until(lambda: w.text_of(name).startswith(source + ":"), 10,
                     lambda: f"the name of {source} in the viewer (it shows {w.text_of(name)!r})")
    own = w.text_of(name).lower()
    word = next(x for x in WORDS if x not in own)
    with s.step("F6"):
        s.key("F6")
    with s.step(f"Shift+F3 {word}"):
        s.key("shift+F3")
        s.window(FIND)
        s.key("ctrl+a")
        s.type(word)
        s.key("Return")
        s.no_window(FIND)
        w.wait_until(lambda: word in w.text_of(name).lower(), 10,
                     lambda: f"a node with {word} (the name page shows {w.text_of(name)!r})")
    with s.step("Alt+F6"):
        s.key("alt+F6")
        w.wait_until(lambda: w.text_of(name).startswith(source + ":"), 10,
                     lambda: f"back on {source} (the name page shows {w.text_of(name)!r})")
