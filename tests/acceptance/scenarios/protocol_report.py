"""Выпуск > "Протокол  сравнения двух НБ": two protocol files of a comparison
(OEM, tab-separated) chosen together in "Открыть" ("two.txt" first), one run
of the report library writes one document a file into SM_R/RAB/DOC, named
after the file (two_<hex>.rtf, one_<hex>.rtf), and, the desktop having no
program for RTF, a box names the first."""

import os

import steps
import window as w

MENU = ("Выпуск", "Протокол  сравнения двух НБ")


def write(folder, name, value):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(("a\tb\tПротокол\t" + value + "\r\n").encode("cp866"))
    return path


def run(s):
    folder = os.path.join(s.root, "protocols")
    os.makedirs(folder, exist_ok=True)
    write(folder, "one.txt", "1")
    write(folder, "two.txt", "2")
    steps.open_base(s)
    before = steps.documents(s)

    with s.step("both files chosen"):
        s.menu(*MENU)
        steps.file_dialog(s, "Открыть", " ".join(f'"{os.path.join(folder, n)}"' for n in ("two.txt", "one.txt")))

    with s.step("one document a file"):
        steps.box(s, "Не найдена программа для открытия файла:")
        s.key("Return")
        # The library's working copy of the template goes once the last is written.
        def made():
            return sorted(set(steps.documents(s)) - set(before))

        w.wait_until(lambda: len(made()) == 2 and all(n.endswith(".rtf") for n in made()), 10,
                     lambda: f"two new documents in RAB/DOC (there are {made()})")
        stems = sorted(n.rsplit("_", 1)[0] for n in made())
        assert stems == ["one", "two"], made()
