"""Действия > "Рассчитать цены ресурсов на основе базисного района и индекса
введенного вручную" > "Все цены ресурсов (С1 и С2)..." on demo base G opened
on the current-price region 01-Т: "1,15" typed (the box shows "1.15"), the
whole base chosen, Yes to the question; every machine's machine-hour price and
wages of the region are those of its base-price region 01 times 1.15; Правка >
Отменить brings the price file back byte for byte (undo is switched on in the
settings file)."""

import basefiles
import steps
import window as w
from pricespage import file_bytes, prices_path, regions, text

MENU = "Рассчитать цены ресурсов на основе базисного района и индекса введенного вручную"
ITEM = "Все цены ресурсов (С1 и С2)..."
DIALOG = "Параметры расчета цен ресурсов"


def price(row, field):
    value = basefiles.unpack(row[field]).strip()
    return float(value) if value else 0.0


def run(s):
    steps.undo_on(s)
    steps.open_on_current_prices(s, "01-Т")
    current = next(r for r in regions(s) if text(r["KOD_RAYON"]) == "01-Т")
    base = next(r for r in regions(s) if text(r["RAYON"]) == text(current["RAYON_BASE"]))
    pristine = file_bytes(s)

    with s.step(ITEM):
        s.menu("Действия", MENU, ITEM)
        dialog = s.window(DIALOG)
        index = w.find(dialog, "text", "Индекс")
        s.click(index)
        s.key("ctrl+a")
        s.type("1,15", shows=lambda part: w.text_of(index) == part.replace(",", "."))
        w.wait_until(lambda: w.text_of(index) == "1.15", 5, "the comma shown as a point")
        s.click(w.find(dialog, "radio button", "Вся нормативная база"))
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(DIALOG)
        steps.answer(s, steps.box(s, "Рассчитать цены на основе индекса 1.15"), "Yes")
        steps.answer(s, steps.box(s, "Расчет цен на основе индекса закончен.", timeout=60), "Ok")

    with s.step("the machines' prices"):
        checked = 0
        for row in basefiles.live_records(prices_path(s)):
            for component in ("C3_X", "C4_X"):
                got = price(row, component + text(current["RAYON_X"]))
                want = price(row, component + text(base["RAYON_X"])) * 1.15
                assert abs(got - want) <= 0.0051, (row["TIP"] + row["SBOR"] + row["TABL"] + row["POZ"], component,
                                                   got, want)
                checked += 1
        assert checked > 0, "no machine in the price file"

    with s.step("Правка > Отменить"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: file_bytes(s) == pristine, 30, "the price file as it was")
    steps.quit_program(s)
