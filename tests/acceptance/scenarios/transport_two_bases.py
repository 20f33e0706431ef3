"""Действия > "Работа с НБ Ruvudoduv" > "5.1 Проверить составные показатели цен" >
"5.1.2 Транспортных расходов" > "5.1.1.1 По проценту (вариант 1)" on demo G in
region 01, two of its materials given transport costs in regions 01 and 02 (the
others have the same in every region): in
"Выбор НБ" the button "Исходная НБ >>" takes demo G again with region 02 through
the base and region choosers, "Принять", then 5 typed as the threshold. The
protocol window shows protocol.txt: the material whose costs differ by 10 %
and the one without costs in region 02; the settings file keeps the second
base and region."""

import os
import re

import basefiles
import steps
import window as w

MENU = ("Действия", "Работа с НБ Ruvudoduv", "5.1 Проверить составные показатели цен",
        "5.1.2 Транспортных расходов", "5.1.1.1 По проценту (вариант 1)")
CHOOSER = "Выбор НБ"


def run(s):
    prices = basefiles.table_path(s.base_folder("G"), "ZEN/z_poz_c.dbf")
    materials = [r for r in basefiles.live_records(prices) if r["TIP"] == "С".encode("cp866")][:2]
    keys = [r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] for r in materials]
    costs = [{"TR_R01": "110", "TR_R02": "100"}, {"TR_R01": "40", "TR_R02": "0"}]
    for key, values in zip(keys, costs):
        basefiles.set_fields(prices, lambda r, key=key: r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] == key,
                             {f: (lambda size, v=v: basefiles.packed_price(v, size)) for f, v in values.items()})
    steps.open_base(s)

    with s.step("the check, a second base"):
        s.menu(*MENU)
        chooser = s.window(CHOOSER)
        assert not w.enabled(w.find(chooser, "push button", "Принять")), "no second base yet"
        s.click(w.find(chooser, "push button", "Исходная НБ >>"))
        steps.choose_base(s)
        with s.step("region 02"):
            grid = w.Grid(w.find(s.window(steps.RAYON_DIALOG), "table", "Районы"))
            rows = [r for r in range(grid.rows) if grid.text(r, 1) == "02"]
            assert rows, grid.column_texts(1)
            s.click(grid.cell(rows[0], 1))
            s.key("Return")
        accept = w.find(chooser, "push button", "Принять")
        w.wait_until(lambda: w.enabled(accept), 5, "Принять enabled")
        s.click(accept)
        s.no_window(CHOOSER)

    with s.step("5 %"):
        s.window("Ввод значения")
        s.key("ctrl+a")
        s.type("5")
        s.key("Return")
        s.no_window("Ввод значения")

    with s.step("the protocol"):
        s.window("Протокол")
        text = open(os.path.join(s.bin, "Kalmora", "protocol.txt"), "rb").read().decode("cp1251")
        assert text.startswith("Протокол проверки составных показателей цен транспортных расходов\r\n"), text
        assert "с процентом расхождения цен: 5%\r\n\r\n" in text, text
        found = re.findall(r"^1: У ресурса (\S+) транспортные расходы исходной НБ 100\.00 и текущей НБ 110\.00 "
                           r"отличаются на 10\.00%\r\n2: У ресурса (\S+) транспортные расходы в исходной НБ "
                           r"равны 0\.\r\n\Z", text, re.M)
        assert found, text
        assert [basefiles.resource_key_g(c) for c in found[0]] == keys, (found, keys)
        ini = s.ini()
        assert ini.get("Rayon2", "Rayon") == "02", ini.sections
        assert ini.get("Install2", "PathForBase", "").upper().endswith("DEMO_G\\"), ini.sections
        s.key("Escape")
        s.no_window("Протокол")
