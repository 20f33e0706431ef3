"""Справка > "Нормативная документация" on demo base G: without the viewer in
the program folder a warning names the missing file; with kalmora-viewhtml
installed there and two documents planted in NormDoc/, the viewer starts as a
program of its own (the editor does not wait for it) and shows the index of
the documents by name, while the editor still answers."""

import os
import shutil
import signal

import pyatspi

import steps
import window as w

ITEM = ("Справка", "Нормативная документация")
TITLE = "Нормативная документация"
DOCS = {"gesn.htm": "<html><body><p>Государственные элементные сметные нормы</p></body></html>",
        "mds81.htm": "<html><body><h1>МДС 81-35</h1><p>Методика определения сметной стоимости</p></body></html>"}


def viewer():
    """The viewer's application and frame on the accessibility bus."""
    for app in w.children(pyatspi.Registry.getDesktop(0)):
        try:
            for f in w.children(app):
                if f.name == TITLE and w.showing(f):
                    return app, f
        except Exception:
            continue
    return None


def run(s):
    folder = os.path.join(s.bin, "NormDoc")
    os.makedirs(folder, exist_ok=True)
    for name, html in DOCS.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write(html)
    steps.open_base(s)
    installed = os.path.join(s.bin, "kalmora-viewhtml")
    with s.step("the viewer missing"):
        s.menu(*ITEM)
        warning = steps.box(s, f"Файл: {installed} не найден!")
        steps.answer(s, warning, "Ok")
    shutil.copy(os.path.join(os.path.dirname(s.program), "kalmora-viewhtml"), installed)
    with s.step("the viewer on the index"):
        s.menu(*ITEM)
        app, frame = w.wait_until(viewer, 20, "the viewer's window")
        pid = app.get_process_id()
        assert pid != s.proc.pid, "the viewer runs in the editor's process"
        try:
            browser = w.find(frame, predicate=lambda a: "gesn.htm" in (w.text_of(a) or ""), timeout=10)
            index = w.text_of(browser)
            assert index.index("gesn.htm") < index.index("mds81.htm"), index
            # The editor answers while the viewer is open.
            s.menu_item(*ITEM)
        finally:
            os.kill(pid, signal.SIGTERM)
