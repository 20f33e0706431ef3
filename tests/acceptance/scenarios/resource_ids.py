"""Правка > "Замена ID ресурсов значениями из другой НБ..." on demo base G,
undo switched on. Before the start a copy of demo G is made as NB/SECOND_G,
every byte of its ID_RES slices one further (raw bytes), and listed in
SM_R/instal.dbf as "Вторая база ГЭСН". The base chooser shows under the
command's caption; the copy is chosen; the base opens again with the
collection choice. Read with dbfread: every slot whose code (letter case
aside) and consumption stand once in the same norm of the copy carries the
copy's identifier, every other slot a new one, a free slot (its code begins
with a blank) keeps its own; the copy's files are as before; a protocol is shown exactly when some slot got a new identifier. One
undo step, named by the menu text, puts every byte of the tables back."""

import os
import shutil
import struct

import basefiles
import steps
import window as w

ITEM = ("Правка", "Замена ID ресурсов значениями из другой НБ...")
CHOOSER = "Выбор нормативной базы, из которой необходимо импортировать ID ресурсов"
PROTOCOL = "Протокол"
SECOND = "Вторая база ГЭСН"


def alter_ids(path):
    with open(path, "rb") as f:
        data = bytearray(f.read())
    count, header, size = struct.unpack_from("<IHH", data, 4)
    at, offset = 32, 1
    start = width = None
    while data[at] != 0x0D:
        name = data[at:at + 11].split(b"\0")[0].decode()
        if name == "ID_RES":
            start, width = offset, data[at + 16]
        offset += data[at + 16]
        at += 32
    for i in range(count):
        for b in range(width):
            p = header + i * size + start + b
            data[p] = 0x11 if data[p] >= 0xFF else data[p] + 1
    with open(path, "wb") as f:
        f.write(data)


def slots(rows, free=False):
    """The slots of every norm; with free, those whose code begins with a blank
    (the empty code, or ten blanks) instead of the others."""
    out = {}
    for r in rows:
        key = r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]
        kod = r["KOD"].ljust(60, b" ")
        for i in range(6):
            code = kod[i * 10:i * 10 + 10]
            if (code[:1] == b" ") == free:
                out.setdefault(key, []).append((code, r["RASH_6"][i * 6:i * 6 + 6], r["ID_RES"][i * 2:i * 2 + 2]))
    return out


def folded(code):
    return code.decode("cp866").upper().encode("cp866")


def run(s):
    steps.undo_on(s)
    folder = s.base_folder("G")
    second = os.path.join(s.root, "NB", "SECOND_G")
    shutil.copytree(folder, second)
    parts = basefiles.table_path(second, "ZEN/r_poz_c.dbf")
    alter_ids(parts)
    for name in os.listdir(os.path.dirname(parts)):
        if name.lower() == "r_poz_c.mdx":
            os.remove(os.path.join(os.path.dirname(parts), name))
    basefiles.append_row(os.path.join(s.root, "SM_R", "instal.dbf"),
                         {"NAIM": SECOND.encode("cp866"), "DIR": b"K:\\NB\\SECOND_G\\", "BAZ_": b"SECOND_G"})
    before_slots = slots(basefiles.live_records(basefiles.table_path(folder, "ZEN/r_poz_c.dbf")))
    free_before = slots(basefiles.live_records(basefiles.table_path(folder, "ZEN/r_poz_c.dbf")), free=True)
    source = slots(basefiles.live_records(parts))
    source_bytes = basefiles.tables(second)
    fresh = sum(1 for key, cells in before_slots.items() for code, rash, _ in cells
                if [folded(c) + r for c, r, _ in source[key]].count(folded(code) + rash) != 1)

    steps.open_base(s)
    before = basefiles.tables(folder)
    with s.step("the command"):
        s.menu(*ITEM)
    with s.step("the source base"):
        dialog = s.window(CHOOSER)
        grid = w.find(dialog, "table", "Нормативные базы")
        s.click(w.Grid(grid).cell(steps.grid_row(grid, 0, SECOND), 0))
        s.key("Return")
    steps.choose_collection(s, "Е01")
    if fresh:
        with s.step("the protocol"):
            s.window(PROTOCOL)
            s.key("Escape")
            s.no_window(PROTOCOL)
    steps.wait_positions(s)

    after = slots(basefiles.live_records(basefiles.table_path(folder, "ZEN/r_poz_c.dbf")))
    taken = 0
    for key, cells in before_slots.items():
        src = [folded(c) + r for c, r, _ in source[key]]
        for i, (code, rash, old) in enumerate(cells):
            now = after[key][i]
            assert now[:2] == (code, rash), (key, i)
            if src.count(folded(code) + rash) == 1:
                taken += 1
                assert now[2] == source[key][src.index(folded(code) + rash)][2], (key, i)
            else:
                assert now[2] != old, (key, i)
    assert taken > 100, taken
    assert slots(basefiles.live_records(basefiles.table_path(folder, "ZEN/r_poz_c.dbf")), free=True) == free_before, \
        "free slots are left alone"
    assert basefiles.tables(second) == source_bytes, "the source is only read"
    assert os.path.exists(os.path.join(s.bin, "Kalmora", "protocol.txt")) == (fresh > 0)

    with s.step("Правка > Отменить"):
        steps.undo_step(s, ITEM[1])
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(folder) == before, 10, "every byte of the tables back")
    steps.quit_program(s)
