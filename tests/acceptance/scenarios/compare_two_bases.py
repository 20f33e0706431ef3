"""Проверка > "Сравнение двух нормативных баз..." on demo G in region 01
against demo G in region 02: in "Выбор НБ" the button "Исходная НБ >>" takes
demo G again with region 02, "Принять"; the parameters dialog "Параметры
сравнения нормативов двух НБ" is accepted as it comes (physical parameters
compared, no percentage given: the heading leaves the tolerance out). One material has the transport percent 3 in region 01 and 5 in
region 02, every other value is the same in both regions: the protocol window
shows protocol.txt with that one line, and the settings file keeps the second
base and region and the parameters."""

import os
import re

import basefiles
import steps
import window as w

MENU = ("Проверка", "Сравнение двух нормативных баз...")
CHOOSER = "Выбор НБ"
PARAMETERS = "Параметры сравнения нормативов двух НБ"


def run(s):
    prices = basefiles.table_path(s.base_folder("G"), "ZEN/z_poz_c.dbf")
    material = [r for r in basefiles.live_records(prices) if r["TIP"] == "С".encode("cp866")][0]
    key = material["TIP"] + material["SBOR"] + material["TABL"] + material["POZ"]
    values = {"TR_PRC_R01": "3", "TR_PRC_R02": "5"}
    basefiles.set_fields(prices, lambda r: r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] == key,
                         {f: (lambda size, v=v: basefiles.packed_price(v, size)) for f, v in values.items()})
    steps.open_base(s)

    with s.step("the comparison, a second base"):
        s.menu(*MENU)
        chooser = s.window(CHOOSER)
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

    with s.step("the parameters as they come"):
        dialog = s.window(PARAMETERS)
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(PARAMETERS)

    with s.step("the protocol"):
        s.window("Протокол")
        text = open(os.path.join(s.bin, "Kalmora", "protocol.txt"), "rb").read().decode("cp1251")
        assert text.startswith("Протокол проверки значений параметров соответствующих нормативов\r\n"), text
        assert "с процентом расхождения цен" not in text, text
        found = re.findall(r"\r\n\r\n1: Норматив (\S+) \(процент транспортных расходов\): 3% и 5%\r\n\Z", text)
        assert found, text
        assert basefiles.resource_key_g(found[0]) == key, (found, key)
        ini = s.ini()
        assert ini.get("Rayon2", "Rayon") == "02", ini.sections
        assert ini.get("Install2", "PathForBase", "").upper().endswith("DEMO_G\\"), ini.sections
        assert ini.get("CompareParametersResursTwoNB", "CompareSost") == "1", ini.sections
        s.key("Escape")
        s.no_window("Протокол")
