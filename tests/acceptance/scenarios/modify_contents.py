"""Действия > "Модифицировать оглавление..." on demo base G, undo switched on,
with the dialog's options 2 and 3 ticked (source and alternative codes of the
norms): before the start the rate Е01-01-001-02 is moved to the table
"Е01-01-099", which has no contents node, and unbound. Read with dbfread
afterwards: the empty source and alternative codes of Е01-01-001-01 are
filled ("01-01-001-01", "ГЭСН 01-01-001-01", worked from its code and the
prefix of a type 5 collection of edition 1), the moved rate hangs in a new
table node "Таблица 01-01-099"; the protocol shown names that table twice.
The base opens again on its collection, its contents tree filled; one
undo step, named by the menu text, puts every byte of the base back."""

import basefiles
import steps
import window as w

ITEM = ("Действия", "Модифицировать оглавление...")
DIALOG = "Параметры модификации оглавления"
PROTOCOL = "Протокол"
MOVED = "Е01-01-001-02"
FILLED = "Е01-01-001-01"
NO_TABLE = bytes([0x56, 0x5E, 0x39])  # TABL of the table "01-099" of Е01
LINES = ["Е01-01-099 наименование таблицы не определено",
         "Е01-01-099 префикс кода и код таблицы не установлены: Таблица 01-01-099"]


def code(r):
    return basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"])


def run(s):
    steps.undo_on(s)
    folder = s.base_folder("G")
    positions = basefiles.table_path(folder, "ZEN/o_poz.dbf")
    contents = basefiles.table_path(folder, "ZEN/n_tabl.dbf")
    first_row = "А".encode("cp866")
    filled = [r for r in basefiles.live_records(positions) if code(r) == FILLED and r["ROST"] == first_row]
    assert filled and not filled[0]["SRC_NORM"].strip() and not filled[0]["ALT_NORM"].strip(), filled
    basefiles.set_fields(positions, lambda r: code(r) == MOVED, {"TABL": NO_TABLE, "DED": ""})

    steps.open_base(s)
    before = basefiles.tables(folder)

    with s.step("options 2 and 3"):
        s.menu(*ITEM)
        dialog = s.window(DIALOG)
        boxes = w.find_all(dialog, "check box")
        ticked = [b.name for b in boxes if w.checked(b)]
        assert ticked == ["Сформировать в o_poz исходный код норматива для пустых записей",
                          "Сформировать в o_poz альтернативный код норматива для пустых записей"], ticked
        s.click(w.find(dialog, "push button", "Модифицировать"))
        s.no_window(DIALOG)
    with s.step("the base open again, the protocol"):
        window = s.window(PROTOCOL, timeout=60)
        text = w.find(window, "text", "Текст протокола")
        w.wait_until(lambda: LINES[1] in (w.text_of(text) or ""), 30, "the table's lines in the protocol")
        s.key("Escape")
        s.no_window(PROTOCOL)
    assert [line for line in steps.protocol_lines(s) if line] == LINES, steps.protocol_lines(s)

    rows = [r for r in basefiles.live_records(positions) if r["ROST"] == first_row]
    norm = next(r for r in rows if code(r) == FILLED)
    assert norm["SRC_NORM"].rstrip(b" ") == b"01-01-001-01", norm["SRC_NORM"]
    assert norm["ALT_NORM"].rstrip(b" ") == "ГЭСН 01-01-001-01".encode("cp866"), norm["ALT_NORM"]
    moved = next(r for r in rows if code(r) == MOVED.replace("-001-", "-099-"))
    node = [r for r in basefiles.live_records(contents) if r["ID"] == moved["DED"]]
    assert len(node) == 1 and node[0]["VID"] == b"T" and node[0]["TABL"] == NO_TABLE, node
    assert basefiles.oem(node[0]["NAIM"]).strip() == "Таблица 01-01-099", node[0]["NAIM"]

    with s.step("the positions and the contents tree"):
        steps.wait_positions(s)
        s.click(w.find(s.main, "page tab", "Книга (вариант 2)"))
        tree = w.find(s.main, "tree", "Оглавление")
        w.wait_until(lambda: w.Grid(tree).rows > 0, 10, "nodes in the contents tree")

    with s.step("Правка > Отменить"):
        steps.undo_step(s, ITEM[1])
        s.menu("Правка", steps.UNDO_ITEM)
        w.wait_until(lambda: basefiles.tables(folder) == before, 20, "every byte of the base back")
    steps.quit_program(s)
