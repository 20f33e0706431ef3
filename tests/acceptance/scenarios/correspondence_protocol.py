"""Действия > "Работа с НБ Ruvudoduv" > "3. Поиск соответствия ресурсов и перенос
цен из другой НБ" > "3.1 Создать протокол..." on demo base G (region 01) against
demo G itself in region 02 as the source base, with an empty sootetal.dbf. A
material X is priced 12.34 / 10 in region 02. "Выбор НБ" takes the source with
the mouse, "Настройка параметров" with machines and labour unticked; the tool
window "Протокол соответствия ресурсов" lists X among the source's priced
materials (Сxxx-9xxx left out). On X's row Ctrl+Space puts the first three
words of its name into the context; F3 opens "Поиск" with them, the third is
cleared, "Начать поиск" closes the dialog and its rows (the positions of the
open base without a price, X among them: its region 01 price is 0) land in the
window's lower grid; Enter on X's row there takes the main window to X, Ctrl+Enter takes
X's prices over: X holds 12.34 / 10 in region 01, sootetal.dbf pairs X with
itself ("H") and X leaves the list. "3.2 Просмотр протокола..." is offered
after Esc closes the window."""

import os

import basefiles
import steps
import window as w

MENU = ("Действия", "Работа с НБ Ruvudoduv", "3. Поиск соответствия ресурсов и перенос цен из другой НБ")
MAKE = MENU + ("3.1 Создать протокол...",)
CHOOSER = "Выбор НБ"
OPTIONS = "Настройка параметров"
TOOL = "Протокол соответствия ресурсов"
SOOT_FIELDS = [("TIP_OLD", 1), ("SBOR_OLD", 3), ("TABL_OLD", 3), ("POZ_OLD", 3), ("TIP", 1), ("SBOR", 3),
               ("TABL", 3), ("POZ", 3), ("KV_", 8), ("STATUS", 1), ("DA_NET", 1), ("USERNAME", 20),
               ("DATETIME", 14)]


def key_of(r):
    return r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]


def code_of(key):
    """The printable code of a two-group resource key of kind "G"."""
    return (key[0:1].decode("cp866") + basefiles.unpack(key[1:4]).strip() + "-" +
            basefiles.unpack(key[7:9]).strip() + key[9:10].decode("cp866").strip())


def current_code(s):
    grid = steps.positions(s)
    rows = grid.table.getSelectedRows()
    return grid.text(rows[0], grid.column_of("Код ресурса")) if len(rows) == 1 else None


def run(s):
    base = s.base_folder("G")
    prices = basefiles.table_path(base, "ZEN/z_poz_c.dbf")
    first = next(key_of(r) for r in basefiles.live_records(prices)
                 if r["TIP"] == "С".encode("cp866") and not code_of(key_of(r)).split("-", 1)[1].startswith("9"))
    code = code_of(first)
    basefiles.set_fields(prices, lambda r: key_of(r) == first,
                         {"STORE_PRC": lambda size: basefiles.packed_price("", size),
                          "C5_R01": lambda size: basefiles.packed_price("0", size),
                          "TN5_R01": lambda size: basefiles.packed_price("0", size),
                          "C5_R02": lambda size: basefiles.packed_price("12.34", size),
                          "TN5_R02": lambda size: basefiles.packed_price("10", size)})
    soot = os.path.join(base, "sootetal.dbf")
    basefiles.write_table(soot, SOOT_FIELDS, [])
    assert basefiles.first_region(base) == "01"
    steps.open_base(s)

    with s.step("3.1 against demo G in region 02"):
        s.menu(*MAKE)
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
        dialog = s.window(OPTIONS)
        for caption in ("Обрабатывать машины и механизмы", "Обрабатывать затраты труда"):
            box = w.find(dialog, "check box", caption)
            if w.checked(box):
                s.click(box)
                w.wait_until(lambda box=box: not w.checked(box), 5, f"{caption} unticked")
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(OPTIONS)
        # The progress window of the making has the same caption: the window is the one with the list.
        tool, table = w.wait_until(lambda: (lambda t: (t, w.find(t, "table", "Протокол", timeout=0.5)))(
            s.window(TOOL, timeout=1, active=False)), 60, "the tool window with its list")
        listed = w.Grid(table)
        w.wait_until(lambda: listed.rows > 0, 10, "the list")
        row = steps.grid_row(listed.acc, 0, code)
        assert listed.text(row, 3) == "12.34" and listed.text(row, 4) == "10.00", (listed.text(row, 3),
                                                                                    listed.text(row, 4))

    with s.step("the first three words, the third cleared, F3"):
        s.click(listed.cell(row, 1))
        s.key("ctrl+space")
        context = w.find(tool, "label", predicate=lambda a: a.description == "Контекст поиска")
        w.wait_until(lambda: len((w.text_of(context) or "").split()) == 3, 5,
                     lambda: f"three words in the context ({w.text_of(context)!r})")
        words = w.text_of(context).split()
        s.key("F3")
        search = s.window("Поиск")
        for n, word in enumerate(words, 1):
            field = w.find(search, "text", f"Должно встречаться слово {n}")
            w.wait_until(lambda field=field, word=word: w.text_of(field) == word, 5, f"word {n} {word!r}")
        third = w.find(search, "text", "Должно встречаться слово 3")
        s.click(third)
        s.key("ctrl+a")
        s.key("Delete")
        w.wait_until(lambda: not w.text_of(third), 5, "the third word cleared")
        s.click(w.find(search, "push button", "Начать поиск"))
        s.no_window("Поиск", timeout=60)
        w.wait_until(lambda: len((w.text_of(context) or "").split()) == 2, 5,
                     lambda: f"two words read back ({w.text_of(context)!r})")
        found = w.Grid(w.find(tool, "table", "Протокол поиска ресурсов"))
        w.wait_until(lambda: found.rows > 0 and found.text(0, 0), 10, "the rows found")
        target = steps.grid_row(found.acc, 0, code)

    with s.step(f"Enter: the main window on {code}"):
        s.click(found.cell(target, 1))
        s.key("Return")
        w.wait_until(lambda: current_code(s) == code, 10,
                     lambda: f"the positions list on {code} (it shows {current_code(s)!r})")

    with s.step("Ctrl+Enter: the prices taken over"):
        s.click(found.cell(target, 1))
        s.key("ctrl+Return")
        w.wait_until(lambda: all(listed.text(r, 0) != code for r in range(listed.rows)), 10,
                     f"{code} gone from the list")
    record = next(r for r in basefiles.live_records(prices) if key_of(r) == first)
    assert basefiles.unpack(record["C5_R01"]).strip() in ("12.34", "12.340000"), record["C5_R01"]
    pairs = basefiles.live_records(soot)
    assert len(pairs) == 1, pairs
    assert pairs[0]["TIP_OLD"] + pairs[0]["SBOR_OLD"] + pairs[0]["TABL_OLD"] + pairs[0]["POZ_OLD"] == first
    assert key_of(pairs[0]) == first and pairs[0]["STATUS"] == b"H", pairs[0]

    with s.step("closed: 3.2 offered"):
        s.click(listed.cell(0, 1))
        s.key("Escape")
        s.no_window(TOOL)
        submenu = s.menu(*MENU)
        popup = w.wait_until(lambda: next((c for c in w.children(submenu) if w.showing(c)), None), 5,
                             "the submenu of 3.")
        item = w.find(popup, "menu item", "3.2 Просмотр протокола...")
        w.wait_until(lambda: w.enabled(item), 5, "3.2 enabled")
        s.key("Escape")
        s.key("Escape")
        s.key("Escape")
    steps.quit_program(s)
