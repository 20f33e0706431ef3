"""Правка > ... > "Создать районы для текущих цен" > "Задать произвольное
количество..." on demo G with a count that makes no region ("0", "-2"): the
program says that nothing is made, asks no period, and rayon.dbf and every
table stay as they were. A text that is no number ("три", "abc") is said so
and asked again; Escape then ends the command with nothing changed."""

import basefiles
import steps
import window as w

NONE = "Количество районов должно быть больше нуля: районы не созданы."
ITEM = ("Правка", "Модификация районов и ценовых файлов", "Добавление районов",
        "Создать районы для текущих цен", "Задать произвольное количество...")


def run(s):
    steps.open_base(s)
    pristine = basefiles.tables(s.base_folder("G"))
    for typed in ("три", "abc"):
        with s.step(f"{typed} regions: asked again"):
            s.menu(*ITEM)
            s.window("Количество районов")
            s.type(typed)
            s.key("Return")
            said = steps.box(s, f'Значение "{typed}" поля Количество районов не является числом')
            steps.answer(s, said, "Ok")
            again = s.window("Количество районов")
            s.key("Escape")
            s.no_window(again.name)
            steps.settle()
            assert not any(a.name == "Расчетный период" and w.showing(a) for a in w.children(s.app)), \
                "the period was asked after Escape"
            assert basefiles.tables(s.base_folder("G")) == pristine, "a table changed"
    for typed in ("0", "-2"):
        with s.step(f"{typed} regions"):
            s.menu(*ITEM)
            count = s.window("Количество районов")
            s.type(typed)
            s.key("Return")
            s.no_window(count.name)
            said = steps.box(s, NONE)
            assert not any(a.name == "Расчетный период" and w.showing(a) for a in w.children(s.app)), \
                "the period was asked for no region"
            steps.answer(s, said, "Ok")
            steps.settle()
            assert not any(a.name == "Расчетный период" and w.showing(a) for a in w.children(s.app)), \
                "the period asked after the box"
            assert basefiles.tables(s.base_folder("G")) == pristine, "a table changed"
