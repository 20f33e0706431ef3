"""Действия > Импорт > "Текущих цен из файла формата КЛМ..." on demo base G
opened in region 51 ("01-Т"), through a correspondence table: a file of
another base's code С999-0001 without regions goes whole into the current
region; the base file sootetal.dbf of the base folder maps that code to a
material of the base with the coefficient 3. "Выбор файла соответствия
ресурсов" lists it; chosen and accepted, the material's prices in region 51
are the file's times 3 (the new code's price is the old one's times KV_). Правка > Отменить brings every table back."""

import os

import basefiles
import steps
import window as w

ITEM = "Текущих цен из файла формата КЛМ..."
CHOOSER = "Выбор файла соответствия ресурсов"
OVERWRITE = "Перезаписывать ненулевые цены?"
DONE = "Записано ресурсов: 1"


def number(data):
    t = basefiles.unpack(data).strip()
    return float(t) if t else 0.0


def text(data):
    return data.decode("cp866")


def run(s):
    steps.undo_on(s)
    steps.open_on_current_prices(s, "01-Т")
    base = s.base_folder("G")
    materials = basefiles.table_path(base, "ZEN/z_poz_c.dbf")
    target = basefiles.live_records(materials)[0]
    key = target["TIP"] + target["SBOR"] + target["TABL"] + target["POZ"]
    old = basefiles.resource_key_g("С999-0001")
    basefiles.write_table(
        os.path.join(base, "sootetal.dbf"),
        [("TIP_OLD", 1), ("SBOR_OLD", 3), ("TABL_OLD", 3), ("POZ_OLD", 3), ("TIP", 1), ("SBOR", 3), ("TABL", 3),
         ("POZ", 3), ("KV_", 8)],
        [{"TIP_OLD": text(old[0:1]), "SBOR_OLD": text(old[1:4]), "TABL_OLD": text(old[4:7]),
          "POZ_OLD": text(old[7:10]), "TIP": text(key[0:1]), "SBOR": text(key[1:4]), "TABL": text(key[4:7]),
          "POZ": text(key[7:10]), "KV_": text(basefiles.pack("3".ljust(16)))}])
    path = os.path.join(s.root, "tek.dbf")
    basefiles.write_table(path, [("TIP", 1), ("SBOR", 6), ("TABL", 5), ("POZ", 5), ("C2", 15), ("C_1", 15),
                                 ("C_2", 15)],
                          [{"TIP": "С", "SBOR": "   999", "TABL": "     ", "POZ": "0001 ", "C_1": "300",
                            "C_2": "120,00"}])
    pristine = basefiles.tables(base)

    caption = s.main.name.split(":")[0]
    with s.step("the import"):
        s.menu("Действия", "Импорт", ITEM)
        steps.file_dialog(s, "Открыть", path)
        chooser = s.window(CHOOSER)
        tables = w.find(chooser, "list", "Файлы соответствия")
        s.click(w.find(tables, "list item", "sootetal.dbf", into_items=True))
        s.click(w.find(chooser, "push button", "Принять"))
        s.no_window(CHOOSER)
        steps.answer(s, steps.box(s, OVERWRITE, caption=caption), "Yes")
        steps.answer(s, steps.box(s, DONE, caption=caption), "Ok")

    with s.step("the material's prices in 51"):
        row = next(r for r in basefiles.live_records(materials)
                   if r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] == key)
        # 300 x 3 and 120 x 3.
        assert number(row["C5_R51"]) == 900 and number(row["TN5_R51"]) == 360, (row["C5_R51"], row["TN5_R51"])
        assert row["C5_R01"] == target["C5_R01"], "the base-price region"

    with s.step("Правка > Отменить"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(base) == pristine, 30, "every table as it was")
    steps.quit_program(s)
