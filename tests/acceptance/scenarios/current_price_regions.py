"""Правка > "Модификация районов и ценовых файлов" > "Добавление районов" >
"Создать районы для текущих цен" > "По одному району для каждого
базисного..." on demo G: Yes, the period "I квартал", Yes to the transport
calculations; one new region for every base-price region, pointing to it
through RAYON_BASE and named with the period; Правка > Отменить brings every
table back. Undo is switched on in the settings file."""

import basefiles
import steps
import window as w


def rows(s):
    return [r for r in basefiles.live_records(basefiles.table_path(s.base_folder("G"), "rayon.dbf"))
            if r["RAYON"].strip()]


def text(value):
    return value.decode("cp866").strip()


def run(s):
    steps.undo_on(s)
    steps.open_base(s)
    pristine = basefiles.tables(s.base_folder("G"))
    bases = [text(r["RAYON"]) for r in rows(s) if not text(r.get("RAYON_BASE", b""))]

    with s.step("По одному району для каждого базисного"):
        s.menu("Правка", "Модификация районов и ценовых файлов", "Добавление районов",
               "Создать районы для текущих цен", "По одному району для каждого базисного...")
        steps.answer(s, steps.box(s, "Склонировать все базисные районы для текущих цен?"), "Yes")
        period = s.window("Расчетный период")
        s.type("I квартал")
        s.key("Return")
        s.no_window(period.name)
        steps.answer(s, steps.box(s, "Склонировать транспортные калькуляции?"), "Yes")
        done = steps.box(s, f"Добавлено районов: {len(bases)}", timeout=60)
        steps.answer(s, done, "Ok")

    with s.step("the new regions"):
        added = rows(s)[len(rows(s)) - len(bases):]
        assert [text(r["RAYON_BASE"]) for r in added] == bases, [text(r["RAYON_BASE"]) for r in added]
        names = [r["NAIM_W"].decode("cp1251").strip() if "NAIM_W" in r else text(r["NAIM"]) for r in added]
        assert all(n.endswith(" (I квартал)") for n in names), names

    with s.step("Правка > Отменить"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(s.base_folder("G")) == pristine, 30, "every table as it was")
    steps.quit_program(s)
