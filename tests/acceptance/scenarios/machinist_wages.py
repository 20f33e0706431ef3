"""Действия > "Работа с НБ Ruvudoduv" > "4.2 Рассчитать машины" > "4.2.2
Рассчитать зарплату механизаторов" on demo base G: region 01-Т ticked in
"Выбор районов", "Параметры расчета" accepted with "Округлять цены
ресурсов", "Параметры расчета зарплаты механизаторов" filtering by the status
"Д" (OK disabled until it is ticked) and "Рассчитать", No to rounding the
first-rank rate. Х91-0001 (one machinist of rank 5, status Д, its wage there
made 1.00 first) then earns in C4_X of the region its rank's rate from the
price of З0-0001 there; Х91-0002
(status Д, two machinists against TRUD_4 1) keeps its wage and is named in
the protocol, Х91-0003 (status Н) is not. Nothing else of the base changed;
Правка > Отменить brings every table back."""

import basefiles
import machinists as m
import steps
import window as w
from calc_indices import CHOOSER

PATH = ("Действия", "Работа с НБ Ruvudoduv", "4.2 Рассчитать машины", "4.2.2 Рассчитать зарплату механизаторов")
PARAMS = "Параметры расчета"
DIALOG = "Параметры расчета зарплаты механизаторов"
ROUND = "Округлять з/п механизатора 1-го разряда?"
PROTOCOL = "Протокол"


def run(s):
    steps.undo_on(s)
    folder = s.base_folder("G")
    region = m.region(folder, "01-Т")
    wage_field = "C4_X" + region["RAYON_X"]
    first, second, third = (basefiles.resource_key_g(f"Х91-000{n}") for n in (1, 2, 3))
    # Every machine's wage is its crew's: the first one's is made 1.00 before the base opens.
    basefiles.set_fields(basefiles.table_path(folder, "ZEN/z_poz_x.dbf"),
                         lambda r: r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] == first,
                         {wage_field: lambda size: basefiles.packed_price("1.00", size)})
    steps.open_on_current_prices(s, "01-Т")
    pristine = basefiles.tables(folder)
    before = m.machine_rows(folder)
    want = m.wage(folder, region["RAYON"], first)
    assert m.number(before[first][wage_field]) != want, "the wage is right already"
    caption = s.main.name.split(":")[0]

    with s.step("regions"):
        s.menu(*PATH)
        chooser = s.window(CHOOSER)
        steps.tick_region(s, chooser, "01-Т")
        s.click(w.find(chooser, "push button", "Принять"))
        s.no_window(CHOOSER)

    with s.step("calculation parameters"):
        dialog = s.window(PARAMS)
        s.click(w.find(dialog, "radio button", "Округлять цены ресурсов"))
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(PARAMS)

    with s.step("status Д"):
        dialog = s.window(DIALOG)
        ok = w.find(dialog, "push button", "Рассчитать")
        s.click(w.find(dialog, "radio button", "Фильтровать по статусу:"))
        w.wait_until(lambda: not w.enabled(ok), 5, "OK disabled with no status ticked")
        statuses = w.find(dialog, "list", "Статусы")
        item = w.find(statuses, "list item", "Д", into_items=True)
        s.click(item)
        s.key("space")
        w.wait_until(lambda: w.checked(item) and w.enabled(ok), 5, "Д ticked and OK enabled")
        s.click(ok)
        s.no_window(DIALOG)
        steps.answer(s, steps.box(s, ROUND, caption=caption), "No")
        w.wait_until(lambda: s.ini().get("CalcZPMDialog1", "VidFilter") == "1", 10, "the filter kept")

    with s.step("protocol"):
        protocol = s.window(PROTOCOL, timeout=60)
        shown = w.find(protocol, "text", "Текст протокола")
        w.wait_until(lambda: "Х91-0002" in (w.text_of(shown) or ""), 10,
                     lambda: f"the protocol's text (it shows {w.text_of(shown)!r})")
        with open(basefiles.table_path(s.bin, "Kalmora/protocol_zpm.txt"), "rb") as f:
            written = f.read().decode("cp1251")
        assert written.startswith("Протокол расчета зарплаты механизаторов по таблице разрядов: "), written[:200]
        assert "У кода Х91-0002 не совпадают TRUD_4 в таблице разрядов машинистов и НБ (2 и 1)\r\n" in written
        assert "Х91-0003" not in written, "a row of status Н"
        s.key("Escape")
        s.no_window(PROTOCOL)

    with s.step("the wages"):
        after = m.machine_rows(folder)
        assert m.number(after[first][wage_field]) == want, (after[first][wage_field], want)
        for k in (second, third):
            assert after[k] == before[k], basefiles.norm_code_g(k)
        for k, row in after.items():
            for field, value in row.items():
                if (k, field) != (first, wage_field):
                    assert value == before[k][field], (field, basefiles.norm_code_g(k))
        now = basefiles.tables(folder)
        assert [p for p in now if now[p] != pristine[p]] == [basefiles.table_path(folder, "ZEN/z_poz_x.dbf")]

    with s.step("Правка > Отменить"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(folder) == pristine, 30, "every table as it was")
    steps.quit_program(s)
