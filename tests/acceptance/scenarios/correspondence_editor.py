"""Действия > "Работа с НБ Ruvudoduv" > "1. Просмотр и редактирование файла
соответствия ресурсов..." on demo base G, whose folder holds the base file
sootetal.dbf (one material paired with itself, coefficient 2) and whose
settings name demo G itself as the second base: the chooser lists the base
file; "Создать новый файл соответствия" with the typed name "abc" makes
abc.dbf and lists it after the base file in the new sootlist.dbf; the base
file, opened by "Просмотр файла", shows its record with the material's code
on both sides and the coefficient 2; "Дополнить файл соответствия по кодам" with
"Принять" in "Настройка параметров" appends every other material, machine and
labour resource of demo G mapped to itself (demo G is its own source base);
Esc and "Отменить" close both."""

import os

import basefiles
import steps
import window as w

MENU = ("Действия", "Работа с НБ Ruvudoduv", "1. Просмотр и редактирование файла соответствия ресурсов...")
CHOOSER = "Выбор файла соответствия ресурсов"
EDITOR = "Файл соответствия ресурсов"


def text(data):
    return data.decode("cp866")


def plant_second_base(s):
    """[Install2] and [Rayon2] naming demo G itself, region 01."""
    rows = basefiles.live_records(os.path.join(s.root, "SM_R", "instal.dbf"))
    demo = next(r for r in rows if text(r["DIR"]).rstrip().upper().endswith("DEMO_G\\"))
    folder = text(demo["DIR"]).rstrip()
    lines = ["[Install2]", "FileName=", "TipNormBase=" + text(demo["DOP"]).strip(), "PathForBase=" + folder,
             "PathForSM_D=" + folder[:folder.rstrip("\\").rfind("\\") + 1], "BaseName=" + "Вторая база".encode("cp866").decode("cp1251"),
             "BAZ_=" + text(demo["BAZ_"]).strip(), "[Rayon2]", "Rayon=01", "Rayon_X=01", "Poyas=01", "Name=",
             "Kod=01"]
    path = s.ini_path()
    before = open(path, "rb").read() if os.path.exists(path) else b""
    with open(path, "wb") as f:
        f.write(before + ("\r\n".join(lines) + "\r\n").encode("cp1251"))


def run(s):
    base = s.base_folder("G")
    materials = basefiles.table_path(base, "ZEN/z_poz_c.dbf")
    target = basefiles.live_records(materials)[0]
    key = target["TIP"] + target["SBOR"] + target["TABL"] + target["POZ"]
    basefiles.write_table(
        os.path.join(base, "sootetal.dbf"),
        [("TIP_OLD", 1), ("SBOR_OLD", 3), ("TABL_OLD", 3), ("POZ_OLD", 3), ("TIP", 1), ("SBOR", 3), ("TABL", 3),
         ("POZ", 3), ("KV_", 8), ("STATUS", 1), ("DA_NET", 1), ("USERNAME", 20), ("DATETIME", 14)],
        [{"TIP_OLD": text(key[0:1]), "SBOR_OLD": text(key[1:4]), "TABL_OLD": text(key[4:7]),
          "POZ_OLD": text(key[7:10]), "TIP": text(key[0:1]), "SBOR": text(key[1:4]), "TABL": text(key[4:7]),
          "POZ": text(key[7:10]), "KV_": text(basefiles.pack("2".ljust(16))), "USERNAME": "база"}])
    os.makedirs(os.path.dirname(s.ini_path()), exist_ok=True)
    plant_second_base(s)
    steps.open_base(s)

    with s.step("the chooser"):
        s.menu(*MENU)
        chooser = s.window(CHOOSER)
        tables = w.find(chooser, "list", "Файлы соответствия")
        w.find(tables, "list item", "sootetal.dbf", into_items=True)

    with s.step("a new table abc"):
        s.click(w.find(chooser, "push button", "Создать новый файл соответствия"))
        s.window("Создание нового файла")
        s.type("abc")
        s.key("Return")
        s.no_window("Создание нового файла")
        w.find(tables, "list item", "abc.dbf", into_items=True)
        assert os.path.exists(os.path.join(base, "abc.dbf"))
        listed = [text(r["FILE"]).strip() for r in basefiles.live_records(os.path.join(base, "sootlist.dbf"))]
        assert listed == ["sootetal.dbf", "abc.dbf"], listed

    with s.step("the base file in the editor"):
        s.click(w.find(tables, "list item", "sootetal.dbf", into_items=True))
        s.click(w.find(chooser, "push button", "Просмотр файла"))
        editor = s.window(EDITOR)
        w.find(editor, "label", " Вторая база")
        grid = w.Grid(w.find(editor, "table", EDITOR))
        w.wait_until(lambda: grid.rows == 1, 10, "one record")
        code = grid.text(0, 0)
        assert basefiles.resource_key_g(code) == key, (code, key)
        assert grid.text(0, 3) == code, grid.text(0, 3)
        assert grid.text(0, 6) == "2", grid.text(0, 6)

    with s.step("filled by codes"):
        s.click(w.find(editor, "push button", "Дополнить файл соответствия по кодам"))
        options = s.window("Настройка параметров")
        s.click(w.find(options, "push button", "Принять"))
        s.no_window("Настройка параметров")
        table = os.path.join(base, "sootetal.dbf")
        w.wait_until(lambda: len(basefiles.live_records(table)) > 1, 20, "records appended")
        rows = basefiles.live_records(table)
        for r in rows[1:]:
            assert r["TIP_OLD"] + r["SBOR_OLD"] + r["TABL_OLD"] + r["POZ_OLD"] == r["TIP"] + r["SBOR"] + r["TABL"] + \
                r["POZ"], r
            assert r["DA_NET"] == b"*", r
        keys = [r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"] for r in rows]
        assert len(set(keys)) == len(keys), "each code once"
        assert key not in keys[1:], "the base file's own pair not twice"
        w.wait_until(lambda: grid.rows == len(rows), 10, "the grid shows them")
        s.key("Escape")
        s.no_window(EDITOR)

    with s.step("Отменить"):
        s.click(w.find(chooser, "push button", "Отменить"))
        s.no_window(CHOOSER)
    steps.quit_program(s)
