"""Действия > Импорт > "Текущих цен из файла формата КЛМ..." on demo base G
opened in current-price region 51 ("01-Т"): a file written by "Создать файл
с текущими ценами ресурсов..." for regions 01-Т and 02-Т, two of its prices
changed, is imported back. Its regions are the base-price regions 01 and 02,
so the question of all regions comes and is answered Yes; overwrite Yes. The
closing box counts the two prices changed and every record of the file as a
resource written; each region 51 and 52 holds the
prices of its base-price region's records, the changed two among them, and
the base-price regions are as they were. Правка > Отменить brings every
table back."""

import os
import struct

import basefiles
import steps
import window as w
from current_price_file import start_command, written

ITEM = "Текущих цен из файла формата КЛМ..."
ALL = "Заменить цены по всем районам?"
OVERWRITE = "Перезаписывать ненулевые цены?"
DONE = "Заменено цен: "
WRITTEN = "Записано ресурсов: "
DERIVED = {"01": "51", "02": "52"}


def text(value):
    return value.decode("cp866").strip()


def number(data):
    t = basefiles.unpack(data).strip()
    return float(t) if t else 0.0


def set_number(path, index, name, value):
    """Writes a number into a numeric field of a record, as another program would."""
    with open(path, "r+b") as f:
        head = f.read(32)
        count, header, length = struct.unpack("<IHH", head[4:12])
        fields, offset = {}, 1
        while True:
            d = f.read(32)
            if d[0] == 0x0D:
                break
            fields[d[:11].split(b"\0")[0].decode()] = (offset, d[16])
            offset += d[16]
        at, width = fields[name]
        f.seek(header + index * length + at)
        f.write(("%*.2f" % (width, value)).encode("ascii"))


def key(r):
    """The file's decomposed code and the price file's stored key do not meet:
    compare by the printable code of kind G, which both give."""
    letter = r["TIP"].decode("cp866")
    sbor, tabl, poz = (r[f].decode("cp866").strip() for f in ("SBOR", "TABL", "POZ"))
    return letter + "-".join(p for p in (sbor, tabl, poz) if p)


def printable(r):
    letter = r["TIP"].decode("cp866")
    sbor = basefiles.unpack(r["SBOR"]).strip()
    t = (basefiles.unpack(r["TABL"][:2]) + r["TABL"][2:3].decode("cp866")).strip()
    p = (basefiles.unpack(r["POZ"][:2]) + r["POZ"][2:3].decode("cp866")).strip()
    return letter + "-".join(x for x in (sbor, t, p) if x)


def run(s):
    steps.undo_on(s)
    folder = os.path.join(s.root, "TEK")
    os.makedirs(folder)
    path = os.path.join(folder, "tek_cena.dbf")
    steps.open_on_current_prices(s, "01-Т")
    materials = basefiles.table_path(s.base_folder("G"), "ZEN/z_poz_c.dbf")

    with s.step("the file"):
        start_command(s, path)
        s.no_window("Запись текущих цен. Ждите...", timeout=60)
        w.wait_until(lambda: os.path.exists(path) and len(basefiles.live_records(path)) > 0, 10, "the file written")
        written(s, path)
        rows = basefiles.live_records(path)
        changed = next(i for i, r in enumerate(rows) if r["TIP"].decode("cp866") == "С" and text(r["RAYON"]) == "01")
        set_number(path, changed, "C_1", 4321.5)
        set_number(path, changed, "C_2", 1234.25)
        rows = basefiles.live_records(path)
    pristine = basefiles.tables(s.base_folder("G"))
    before = {printable(r): r for r in basefiles.live_records(materials)}

    caption = s.main.name.split(":")[0]
    with s.step("the import"):
        s.menu("Действия", "Импорт", ITEM)
        steps.file_dialog(s, "Открыть", path)
        steps.answer(s, steps.box(s, ALL, caption=caption), "Yes")
        steps.answer(s, steps.box(s, OVERWRITE, caption=caption), "Yes")
        done = steps.box(s, DONE, caption=caption, timeout=60)
        said = " ".join(w.text_of(label) or "" for label in w.find_all(done, "label", showing_only=True))
        assert f"{DONE}2" in said, said
        assert said.strip().endswith(f"{WRITTEN}{len(rows)}"), said
        steps.answer(s, done, "Ok")

    with s.step("the prices of 51 and 52"):
        after = {printable(r): r for r in basefiles.live_records(materials)}
        seen = 0
        for r in rows:
            if r["TIP"].decode("cp866") != "С":
                continue
            base, into = text(r["RAYON"]), DERIVED[text(r["RAYON"])]
            row = after[key(r)]
            assert abs(number(row["C5_R" + into]) - float(r["C_1"])) < 0.005, (key(r), into)
            assert abs(number(row["TN5_R" + into]) - float(r["C_2"])) < 0.005, (key(r), into)
            assert row["C5_R" + base] == before[key(r)]["C5_R" + base], (key(r), base)
            seen += 1
        assert seen > 0, "no material in the file"
        mine = after[key(rows[changed])]
        assert number(mine["C5_R51"]) == 4321.5 and number(mine["TN5_R51"]) == 1234.25, key(rows[changed])

    with s.step("Правка > Отменить"):
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(s.base_folder("G")) == pristine, 30, "every table as it was")
    steps.quit_program(s)
