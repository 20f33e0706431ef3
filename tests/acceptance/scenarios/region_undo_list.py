"""A region added and undone, then Правка > "Модификация районов и ценовых
файлов" > "Добавление районов" > "Создать районы для текущих цен" > "По одному
району для каждого базисного..." on demo G: the empty region 04 typed into
"Создание нового района", Правка > Отменить bringing every table back, and
the current-price regions made only for the base-price regions rayon.dbf
holds (none for the undone 04). Undo is switched on in the settings file."""

import basefiles
import steps
import window as w
from regions_add_delete import ADD, DIALOG, MOD, accept, type_row


def rows(s):
    return [r for r in basefiles.live_records(basefiles.table_path(s.base_folder("G"), "rayon.dbf"))
            if r["RAYON"].strip()]


def text(value):
    return value.decode("cp866").strip()


def codes(s):
    return [text(r["RAYON"]) for r in rows(s)]


def run(s):
    steps.undo_on(s)
    steps.open_base(s)
    pristine = basefiles.tables(s.base_folder("G"))
    pristine_codes = codes(s)
    bases = [text(r["RAYON"]) for r in rows(s) if not text(r.get("RAYON_BASE", b""))]
    assert "04" not in pristine_codes, pristine_codes

    with s.step("region 04 added"):
        s.menu("Правка", MOD, ADD, "Добавление нового района...")
        dialog = s.window(DIALOG)
        type_row(s, dialog, "04", "Четвёртый район")
        accept(s, dialog)
        w.wait_until(lambda: "04" in codes(s), 20, lambda: f"04 in rayon.dbf ({codes(s)})")

    with s.step("Правка > Отменить"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(s.base_folder("G")) == pristine, 30, "every table as it was")

    with s.step("По одному району для каждого базисного"):
        s.menu("Правка", MOD, ADD, "Создать районы для текущих цен", "По одному району для каждого базисного...")
        steps.answer(s, steps.box(s, "Склонировать все базисные районы для текущих цен?"), "Yes")
        period = s.window("Расчетный период")
        s.type("I квартал")
        s.key("Return")
        s.no_window(period.name)
        steps.answer(s, steps.box(s, "Склонировать транспортные калькуляции?"), "No")
        done = steps.box(s, "Добавлено районов: ", timeout=60)
        said = [w.text_of(label) or "" for label in w.find_all(done, "label", showing_only=True)]
        steps.answer(s, done, "Ok")
        assert any(t.strip().endswith(f"Добавлено районов: {len(bases)}") for t in said), said

    with s.step("only the regions of rayon.dbf cloned"):
        now = rows(s)
        assert len(now) == len(bases) + len(pristine_codes), codes(s)
        added = now[len(pristine_codes):]
        assert [text(r["RAYON_BASE"]) for r in added] == bases, [text(r["RAYON_BASE"]) for r in added]
        assert "04" not in codes(s), codes(s)
    steps.quit_program(s)
