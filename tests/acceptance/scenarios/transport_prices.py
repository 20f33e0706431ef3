"""Действия > "Работа с НБ Ruvudoduv" > "4.1 Рассчитать цены материалов" >
"4.1.1 Сметную/отпускную цену материалов..." on demo base G, undo on: in
"Параметры расчета цен материалов" "Заменять только нулевые цены" cleared and
the seventh step ticked, region 01 ticked in "Выбор районов". Every
material's C5_R01 of ZEN\\z_poz_c.dbf is then TN5_R01 + TR_R01 + STORE_R01
with some transport costs, the other regions' fields are byte for byte as
they were, the protocol window shows the findings and the settings file keeps
the choice; Правка > "Отменить: Сметную/отпускную цену материалов" brings
back every byte of the file. The first material is given no calculation
number and no transport costs before the program starts, so the protocol has
a finding."""

import basefiles
import steps
import window as w

ITEMS = ("Действия", "Работа с НБ Ruvudoduv", "4.1 Рассчитать цены материалов",
         "4.1.1 Сметную/отпускную цену материалов...")
SETTINGS = "Параметры расчета цен материалов"
CHOOSER = "Выбор районов"
PROTOCOL = "Протокол"
REGIONS = ("01", "02", "03", "51", "52", "53")
GROUP = ("C5_R", "TN5_R", "STORE_R", "TR_R", "TR_PRC_R")


def prices_path(s):
    return basefiles.table_path(s.base_folder("G"), "ZEN/z_poz_c.dbf")


def file_bytes(s):
    with open(prices_path(s), "rb") as f:
        return f.read()


def number(data):
    """A packed number; blanks are an empty field."""
    text = basefiles.unpack(data).strip() if data.strip() else ""
    return float(text) if text else 0.0


def run(s):
    first = basefiles.live_records(prices_path(s))[0]
    key = first["TIP"] + first["SBOR"] + first["TABL"] + first["POZ"]
    basefiles.set_fields(prices_path(s), lambda r: r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] == key, {"KTR": "", "TR_R01": lambda size: b" " * size})
    steps.undo_on(s)
    steps.open_base(s)
    pristine = file_bytes(s)
    before = basefiles.live_records(prices_path(s))

    with s.step("the settings"):
        s.menu(*ITEMS)
        dialog = s.window(SETTINGS)
        replace = w.find(dialog, "check box", "Заменять только нулевые цены")
        assert w.checked(replace), "only zero prices by default"
        s.click(replace)
        w.wait_until(lambda: not w.checked(replace), 5, "only zero prices cleared")
        seventh = w.find(dialog, "check box", "7-й шаг. Использовать единый заданный % транспортных расходов:")
        s.click(seventh)
        w.wait_until(lambda: w.checked(seventh), 5, "the seventh step ticked")
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(SETTINGS)

    with s.step("region 01"):
        chooser = s.window(CHOOSER)
        regions = w.find(chooser, "list", "Районы")
        item = w.find(regions, "list item", predicate=lambda a: (a.name or "").startswith("01: "), into_items=True)
        s.click(item)
        s.key("space")
        w.wait_until(lambda: w.checked(item), 5, "01 ticked")
        s.click(w.find(chooser, "push button", "Принять"))
        s.no_window(CHOOSER)

    with s.step("the protocol"):
        s.window(PROTOCOL, timeout=30)
        s.key("Escape")
        s.no_window(PROTOCOL)

    with s.step("the prices of region 01"):
        after = basefiles.live_records(prices_path(s))
        assert len(after) == len(before)
        for old, new in zip(before, after):
            c5, tn5 = number(new["C5_R01"]), number(new["TN5_R01"])
            tr, store = number(new["TR_R01"]), number(new["STORE_R01"])
            assert tr > 0, (new["POZ"], tr)
            assert abs(c5 - (tn5 + tr + store)) < 0.005, (new["POZ"], c5, tn5, tr, store)
            assert new["TN5_R01"] == old["TN5_R01"], "the release price kept"
            for r in REGIONS[1:]:
                for c in GROUP:
                    assert new[c + r] == old[c + r], f"{c + r} byte for byte"
        ini = s.ini()
        assert ini.get("TransportCalc", "ReplaceZeroCena") == "0", ini.sections
        assert ini.get("TransportCalc", "UseUserProcentTR") == "1", ini.sections

    with s.step("undo"):
        undo = s.menu_item("Правка", steps.UNDO_ITEM)
        assert undo.name == "Отменить: Сметную/отпускную цену материалов", undo.name
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: file_bytes(s) == pristine, 10, "the price file as it was")
