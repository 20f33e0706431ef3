"""Правка > ... > "Создать районы для текущих цен" > "Задать произвольное
количество..." on demo G with a count that makes no region ("0", "-2", "три"):
the program says that nothing is made, asks no period, and rayon.dbf and every
table stay as they were."""

import basefiles
import steps
import window as w

NONE = "Количество районов должно быть больше нуля: районы не созданы."


def run(s):
    steps.open_base(s)
    pristine = basefiles.tables(s.base_folder("G"))
    for typed in ("0", "-2", "три"):
        with s.step(f"{typed} regions"):
            s.menu("Правка", "Модификация районов и ценовых файлов", "Добавление районов",
                   "Создать районы для текущих цен", "Задать произвольное количество...")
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
