""""Выбор районов" of Пр&оверка > "Проверить цены ресурсов" > "Единая отпускная цена для всех
районов" on demo base G, one region left without its print code KOD_RAYON before the start: every
other region is listed as "KOD_RAYON: name" in the order of rayon.dbf (names from NAIM_W, as the
table read here gives them), none ticked; "Принять" with nothing ticked shows "Не выбраны районы!"
and the chooser stays; a blank ticks the current item and moves to the next; Esc closes it and
nothing is checked. The base is not written."""

import basefiles
import steps
import window as w
from check_release_prices import ITEM


def expected(rayon):
    out = []
    for r in basefiles.live_records(rayon):
        code = r["KOD_RAYON"].decode("cp866").strip()
        if not code or not r["RAYON"].strip():
            continue
        name = r["NAIM_W"].decode("cp1251").strip() if "NAIM_W" in r else r["NAIM"].decode("cp866").strip()
        out.append(f"{code}: {name}")
    return out


def run(s):
    folder = s.base_folder("G")
    rayon = basefiles.table_path(folder, "rayon.dbf")
    records = basefiles.live_records(rayon)
    dropped = records[1]["RAYON"]
    basefiles.set_fields(rayon, lambda r: r["RAYON"] == dropped, {"KOD_RAYON": ""})
    texts = expected(rayon)
    assert len(texts) == len([r for r in records if r["RAYON"].strip()]) - 1, texts
    steps.open_base(s)
    planted = basefiles.tables(folder)

    with s.step("the regions listed"):
        s.menu(*ITEM)
        chooser = s.window(steps.REGIONS_CHOOSER)
        regions = w.find(chooser, "list", "Районы")
        items = w.find_all(regions, "list item", into_items=True)
        assert [i.name for i in items] == texts, ([i.name for i in items][:4], texts[:4])
        assert not any(w.checked(i) for i in items), "nothing ticked beforehand"

    with s.step("nothing ticked is refused"):
        s.click(w.find(chooser, "push button", "Принять"))
        steps.answer(s, steps.box(s, "Не выбраны районы!"), "Ok")
        s.window(steps.REGIONS_CHOOSER)

    with s.step("a blank ticks and moves on"):
        s.click(items[0])
        s.key("space")
        w.wait_until(lambda: w.checked(items[0]), 5, "the first region ticked")
        s.key("space")
        w.wait_until(lambda: w.checked(items[1]), 5, "the second region ticked after the move")
        s.key("Escape")
        s.no_window(steps.REGIONS_CHOOSER)
    assert basefiles.tables(folder) == planted, "the base was written"
    steps.quit_program(s)
