"""Действия > "Выгрузка в формат" > "Универсальный формат" > "Единичные
расценки" of demo base G on collection Е01: "Параметры выгрузки" starts on
"Текущий сборник" with "Текущая позиция" disabled, "Принять", the file typed
into the save dialog; the file, read back in 1251 with CR LF, holds one
record a rate of Е01 (the main rows of o_poz.dbf read by python3-dbfread),
each with the region's prices of z_poz_e.dbf; the settings keep the range;
"Ruvudoduv (bdml)" and "Ruvudoduv (старт-стоп)" can be chosen and change
nothing; the base is only read."""

import os

import dbfread

import basefiles
import steps
import window as w

MENU = ("Действия", "Выгрузка в формат", "Универсальный формат", "Единичные расценки")


def records(path):
    """The header and the records (tag -> value, a block's items joined by a line feed)."""
    data = open(path, "rb").read()
    assert data.endswith(b"\r\n"), "CR LF at the end"
    lines = data[:-2].decode("cp1251").split("\r\n")
    assert not [line for line in lines if "\r" in line or "\n" in line], "a bare line break"
    assert lines[1] == "", "an empty line after the header"
    found, i = [], 2
    while i < len(lines):
        assert lines[i] == "#СТАРТ", (i, lines[i])
        i += 1
        record = {}
        while lines[i] != "#СТОП":
            tag = lines[i]
            assert tag.startswith("#"), (i, tag)
            if tag.endswith("_СТАРТ"):
                stop, items, name = tag[:-6] + "_СТОП", [], None
                i += 1
                while lines[i] != stop:
                    name = lines[i]
                    items.append(lines[i + 1])
                    i += 2
                record[name] = "\n".join(items)
            else:
                record[tag] = lines[i + 1]
                i += 1
            i += 1
        found.append(record)
        assert lines[i + 1] == "", "an empty line after a record"
        i += 2
    return lines[0], found


def run(s):
    base = s.base_folder("G")
    steps.open_base(s)
    before = basefiles.tables(base)
    target = os.path.join(s.root, "export", "rates.txt")
    os.makedirs(os.path.dirname(target))
    with s.step("the parameters"):
        s.menu(*MENU)
        dialog = s.window("Параметры выгрузки")
        radios = {r.name.replace("&", ""): r for r in w.find_all(dialog, "radio button")}
        assert w.checked(radios["Текущий сборник"]), "the current collection is chosen"
        assert not w.enabled(radios["Текущая позиция"]), "the current position is disabled"
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window("Параметры выгрузки")
    with s.step("the file"):
        steps.file_dialog(s, "Сохранить как", target)
        w.wait_until(lambda: os.path.exists(target), 30, "the file written")
        steps.wait_positions(s)
    with s.step("the file read back"):
        header, found = records(target)
        assert header == "#ЕР", header
        rows = [r for r in dbfread.DBF(basefiles.table_path(base, "ZEN/o_poz.dbf"), raw=True)
                if r["TIP"] == "Е".encode("cp866") and r["SBOR"] == b"\x11\x11\x56" and r["ROST"] == "А".encode("cp866")
                and r["STATUS"].strip() not in ("К".encode("cp866"), "З".encode("cp866"))]
        codes = sorted(basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]) for r in rows)
        assert sorted("Е" + r["#Код"] for r in found) == codes, ([r["#Код"] for r in found][:5], codes[:5])
        region = basefiles.first_region(base)
        for r in found[:10]:
            code = "Е" + r["#Код"]
            row = basefiles.norm_row_g(base, "ZEN/z_poz_e.dbf", code)
            price = {c: float(basefiles.unpack(row[c + "_R" + region]).strip() or 0) for c in ("C2", "C3", "C4", "C5")}
            assert abs(float(r["#ЗПРабочих"]) - price["C2"]) < 0.005, (code, r["#ЗПРабочих"], price)
            assert abs(float(r["#ЗПМашинистов"]) - price["C4"]) < 0.005, (code, r["#ЗПМашинистов"], price)
            direct = price["C2"] + price["C3"] + price["C5"]
            assert abs(float(r["#ПрямыеЗатраты"]) - direct) < 0.005, (code, r["#ПрямыеЗатраты"], direct)
            assert r["#Наим"], code
        assert s.ini().get("ExportToUniversalFormat", "TekSbornikCheck") == "1"
        assert not [f for f in os.listdir(os.path.dirname(target)) if f != "rates.txt"], "no other file"
        assert basefiles.tables(base) == before, "the base was written"
    with s.step("the Ruvudoduv entries do nothing"):
        for item in ("Ruvudoduv (bdml)", "Ruvudoduv (старт-стоп)"):
            s.menu("Действия", "Выгрузка в формат", item)
            steps.settle()
            steps.no_dialog(s)
        assert os.listdir(os.path.dirname(target)) == ["rates.txt"]
        assert basefiles.tables(base) == before, "the base was written"
    steps.quit_program(s)
