"""Действия > "Выгрузка сборника..." of the current collection of demo base G
into a folder that does not exist yet: "Что выгружать" starts on the current
collection, "Выбор папки" takes the typed folder and makes it with its
parents, the run ends with its message and the base opens again; the folder
holds the collection's description (read back in 1251) and the base's nb.ini
byte for byte, and the settings remember the folder."""

import configparser
import os

import dbfread

import basefiles
import steps
import window as w

ITEM = "Выгрузка сборника..."


def run(s):
    steps.open_base(s)
    folder = os.path.join(s.root, "exchange", "new", "E01")
    with s.step("what to unload: the current collection"):
        s.menu("Действия", ITEM)
        dialog = s.window("Что выгружать")
        current = [r for r in w.find_all(dialog, "radio button") if r.name.replace("&", "").startswith("Текущий сборник")]
        assert current and w.checked(current[0]), "the current collection is chosen"
        assert "Е01" in current[0].name, current[0].name
        s.click(w.find(dialog, "push button", predicate=lambda a: a.name.replace("&", "") == "Выгрузить"))
        s.no_window("Что выгружать")
    with s.step("the folder typed"):
        chooser = s.window("Выбор папки")
        steps.type_into(s, w.find(chooser, "text", "Папка"), folder + "/")
        s.click(w.find(chooser, "push button", predicate=lambda a: a.name.replace("&", "") == "Выбрать"))
        s.no_window("Выбор папки")
    with s.step("the run's message"):
        steps.answer(s, steps.box(s, "Сборник был успешно выгружен"), "Ok")
        steps.wait_positions(s)
    with s.step("the folder read back"):
        files = set(os.listdir(folder))
        assert {"OE01.dbf", "NE01.dbf", "EE01.dbf", "RE01.dbf", "ZE01.dbf", "KE01.dbf", "SE01.dbf", "TE01.dbf",
                "nb.ini", "sb_E01.txt", "sbor_E01.ini"} <= files, sorted(files)
        assert not [f for f in files if f.startswith("~")], sorted(files)
        base = s.base_folder("G")
        # Е01: the type letter in 866, the collection "    01" packed (11 11 56).
        rows = [r for r in dbfread.DBF(basefiles.table_path(base, "ZEN/o_poz.dbf"), raw=True)
                if r["TIP"] == "Е".encode("cp866") and r["SBOR"] == b"\x11\x11\x56"]
        unloaded = list(dbfread.DBF(os.path.join(folder, "OE01.dbf"), raw=True))
        assert len(unloaded) == len(rows) > 0, (len(unloaded), len(rows))
        assert "TIP" not in unloaded[0] and "SBOR" not in unloaded[0]
        assert open(os.path.join(folder, "nb.ini"), "rb").read() == open(os.path.join(base, "nb.ini"), "rb").read()
        ini = configparser.ConfigParser()
        ini.optionxform = str
        ini.read(os.path.join(folder, "sbor_E01.ini"), encoding="cp1251")
        assert ini.sections() == ["Е01"], ini.sections()
        assert ini["Е01"]["Тип базы"] == "G"
        assert ini["Е01"]["Наименование"], "the collection's name"
        remembered = s.ini().get("Export_Import", "DirWR")
        assert remembered and os.path.normpath(remembered) == os.path.normpath(folder), remembered
    steps.quit_program(s)
