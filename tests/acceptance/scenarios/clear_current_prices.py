"""The current prices of region 52 of demo G emptied in the labour file through
Действия > "Поля базы данных" > "Очистить ценовые поля текущих цен...": the
file ticked in "Выбор файлов", the region in "Выбор районов" (current-price
regions only), the closing box; C2_R52 empty, K2_R52 and every other table as
they were, then Правка > Отменить bringing every byte back. Undo is switched
on in the settings file."""

import basefiles
import steps
import window as w

ITEM = ("Действия", "Поля базы данных", "Очистить ценовые поля текущих цен...")
DONE = "Процедура очистки ценовых полей с текущими ценами закончена."


def tables(s):
    return basefiles.tables(s.base_folder("G"))


def labour(s):
    return basefiles.live_records(basefiles.table_path(s.base_folder("G"), "ZEN/z_poz_l.dbf"))


def tick(s, dialog, prefix):
    item = w.find(dialog, "list item", predicate=lambda a: (a.name or "").startswith(prefix), into_items=True)
    s.click(item)
    s.key("space")
    w.wait_until(lambda: w.checked(item), 5, f"{prefix} ticked")


def run(s):
    steps.undo_on(s)
    steps.open_base(s)
    before = tables(s)
    k2 = [r["K2_R52"] for r in labour(s)]

    with s.step("the labour file of region 52 emptied"):
        s.menu(*ITEM)
        files = s.window("Выбор файлов")
        tick(s, files, "Трудозатраты.")
        s.click(w.find(files, "push button", "Принять"))
        s.no_window(files.name)
        chooser = s.window("Выбор районов")
        names = [(a.name or "") for a in w.find_all(chooser, "list item", into_items=True)]
        # Only the current-price regions 51, 52 and 53, by their print codes.
        assert names == ["01-Т: Московская область", "02-Т: Ленинградская область", "03-Т: Тверская область"], names
        tick(s, chooser, "02-Т:")
        s.click(w.find(chooser, "push button", "Принять"))
        steps.answer(s, steps.box(s, DONE), "Ok")
        rows = labour(s)
        assert all(r["C2_R52"] == b"\x11" * len(r["C2_R52"]) for r in rows), "C2_R52 is not empty"
        assert [r["K2_R52"] for r in rows] == k2, "K2_R52 changed"
        after = tables(s)
        changed = sorted(p for p, b in after.items() if before.get(p) != b)
        assert all(p.lower().endswith("z_poz_l.dbf") for p in changed), changed

    with s.step("Правка > Отменить"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: tables(s) == before, 20,
                     lambda: f"every table as before (differ: {[p for p, b in tables(s).items() if before.get(p) != b]})")
    steps.quit_program(s)
