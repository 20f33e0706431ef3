"""Действия > "Работа с НБ Ruvudoduv" > "2. Внесение цен ресурсов из исходной НБ
по файлу соответствия ресурсов" > "2.1 Внести цены заново..." on demo G in region
01, whose sootetal.dbf pairs its first material X with itself (marked "R" from an
earlier run). The first material's region 02 prices are 12.34 / 10 and it has no
ZSR percent, so nothing is split.

First run: in "Выбор НБ" the source is demo G in region 02 and the reference
demo M, both chosen with the mouse through the base and region choosers;
"Настройка параметров" with machines and labour unticked; Yes. Demo M holds none
of demo G's materials, so every material (Сxxx-9xxx left out) is counted and
gets the line "N: Ресурс CODE не найден в базе Ruvudoduv" in the positions'
order, no price is written and X's mark is emptied. The closing box, then the
protocol window.

Second run: the chooser shows the stored choice; "Использовать" unticked; the
same options; Yes: X gets 12.34 / 10 in region 01 and the mark "R", the box
says one price, no protocol is shown; one undo step."""

import os

import basefiles
import steps
import window as w

MENU = ("Действия", "Работа с НБ Ruvudoduv", "2. Внесение цен ресурсов из исходной НБ по файлу соответствия ресурсов",
        "2.1 Внести цены заново...")
CHOOSER = "Выбор НБ"
OPTIONS = "Настройка параметров"
DEMO_M = "Демонстрационная база МТСН"


def key_of(r):
    return r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]


def code_of(key):
    """The printable code of a two-group resource key of kind "G" (basefiles.resource_key_g reversed)."""
    return (key[0:1].decode("cp866") + basefiles.unpack(key[1:4]).strip() + "-" +
            basefiles.unpack(key[7:9]).strip() + key[9:10].decode("cp866").strip())


def value(record, field):
    return basefiles.unpack(record[field]).strip()


def text(data):
    return data.decode("cp866")


def choose_region(s, code):
    with s.step(f"region {code}"):
        grid = w.Grid(w.find(s.window(steps.RAYON_DIALOG), "table", "Районы"))
        rows = [r for r in range(grid.rows) if grid.text(r, 1) == code]
        assert rows, grid.column_texts(1)
        s.click(grid.cell(rows[0], 1))
        s.key("Return")


def options(s):
    """Machines and labour unticked (the settings keep them so), "Принять"."""
    dialog = s.window(OPTIONS)
    for caption in ("Обрабатывать машины и механизмы", "Обрабатывать затраты труда"):
        box = w.find(dialog, "check box", caption)
        if w.checked(box):
            s.click(box)
            w.wait_until(lambda box=box: not w.checked(box), 5, f"{caption} unticked")
    s.click(w.find(dialog, "push button", "Принять"))
    s.no_window(OPTIONS)


def run(s):
    steps.undo_on(s)
    base = s.base_folder("G")
    prices = basefiles.table_path(base, "ZEN/z_poz_c.dbf")
    positions = basefiles.table_path(base, "ZEN/o_poz.dbf")
    first = next(key_of(r) for r in basefiles.live_records(prices) if r["TIP"] == "С".encode("cp866"))
    assert code_of(first) == code_of(basefiles.resource_key_g(code_of(first))), code_of(first)
    basefiles.set_fields(prices, lambda r: key_of(r) == first,
                         {"STORE_PRC": lambda size: basefiles.packed_price("", size),
                          "C5_R02": lambda size: basefiles.packed_price("12.34", size),
                          "TN5_R02": lambda size: basefiles.packed_price("10", size)})
    soot = os.path.join(base, "sootetal.dbf")
    basefiles.write_table(
        soot,
        [("TIP_OLD", 1), ("SBOR_OLD", 3), ("TABL_OLD", 3), ("POZ_OLD", 3), ("TIP", 1), ("SBOR", 3), ("TABL", 3),
         ("POZ", 3), ("KV_", 8), ("STATUS", 1), ("DA_NET", 1), ("USERNAME", 20), ("DATETIME", 14)],
        [{"TIP_OLD": text(first[0:1]), "SBOR_OLD": text(first[1:4]), "TABL_OLD": text(first[4:7]),
          "POZ_OLD": text(first[7:10]), "TIP": text(first[0:1]), "SBOR": text(first[1:4]), "TABL": text(first[4:7]),
          "POZ": text(first[7:10]), "KV_": text(basefiles.pack("1".ljust(16))), "STATUS": "R",
          "USERNAME": "база"}])
    # The materials the walk counts, in the order of TSTPR_IND (the key's bytes, then ROST).
    rows = sorted((key_of(r) + r["ROST"], key_of(r)) for r in basefiles.live_records(positions)
                  if r["ROST"] == "А".encode("cp866") and text(r["TIP"]).lower() == "с")
    materials = [k for _, k in rows if not code_of(k).split("-", 1)[1].startswith("9")]
    assert first in materials
    assert basefiles.first_region(base) == "01"
    steps.open_base(s)

    with s.step("2.1 against demo M"):
        s.menu(*MENU)
        chooser = s.window(CHOOSER)
        s.click(w.find(chooser, "push button", "Исходная НБ >>"))
        steps.choose_base(s)
        choose_region(s, "02")
        s.click(w.find(chooser, "push button", "Ruvudoduv >>"))
        steps.choose_base(s, DEMO_M)
        steps.choose_rayon(s)
        accept = w.find(chooser, "push button", "Принять")
        w.wait_until(lambda: w.enabled(accept), 5, "Принять enabled")
        s.click(accept)
        s.no_window(CHOOSER)
        options(s)
        steps.answer(s, steps.box(s, "Внести цены соответствующих ресурсов"), "Yes")
        done = steps.box(s, "Внесение цен ресурсов завершено.", timeout=60)
        said = [w.text_of(label) for label in w.find_all(done, "label", showing_only=True)]
        assert any(f"Обработано ресурсов: {len(materials)}\nВнесено цен: 0" in (t or "") for t in said), said
        steps.answer(s, done, "Ok")
        s.window("Протокол", timeout=30)
        s.key("Escape")
        s.no_window("Протокол")
    lines = steps.protocol_lines(s)
    assert lines[0] == "Протокол внесения цен ресурсов", lines[:5]
    assert lines[1].startswith("из исходной НБ Демонстрационная база ГЭСН район 02: "), lines[1]
    assert lines[2].startswith("в текущую НБ Демонстрационная база ГЭСН район 01: "), lines[2]
    assert lines[3].startswith("с контролем по НБ Демонстрационная база МТСН район "), lines[3]
    expected = [f"{i}: Ресурс {code_of(k)} не найден в базе Ruvudoduv" for i, k in enumerate(materials, 1)]
    assert lines[4:] == [""] + expected + [""], lines[4:]
    assert [text(r["STATUS"]).strip() for r in basefiles.live_records(soot)] == [""]
    ini = open(os.path.join(base, "protocol_sootetal.ini"), "rb").read().decode("cp1251")
    assert "PathForBase=K:\\NB\\DEMO_G\\" in ini and "PathForBase=K:\\NB\\DEMO_M\\" in ini, ini
    assert "Rayon=02" in ini, ini

    with s.step("2.1 without the reference"):
        s.menu(*MENU)
        chooser = s.window(CHOOSER)
        use = w.find(chooser, "check box", "Использовать")
        assert w.checked(use)
        s.click(use)
        w.wait_until(lambda: not w.checked(use), 5, "Использовать unticked")
        s.click(w.find(chooser, "push button", "Принять"))
        s.no_window(CHOOSER)
        options(s)
        steps.answer(s, steps.box(s, "Внести цены соответствующих ресурсов"), "Yes")
        done = steps.box(s, "Внесение цен ресурсов завершено.", timeout=60)
        said = [w.text_of(label) for label in w.find_all(done, "label", showing_only=True)]
        assert any("\nВнесено цен: 1" in (t or "") for t in said), said
        steps.answer(s, done, "Ok")
        steps.undo_step(s, "2.1 Внести цены заново...")
        steps.no_dialog(s)
    row = next(r for r in basefiles.live_records(prices) if key_of(r) == first)
    assert (value(row, "C5_R01"), value(row, "TN5_R01")) == ("12.34", "10"), (value(row, "C5_R01"),
                                                                             value(row, "TN5_R01"))
    assert [text(r["STATUS"]).strip() for r in basefiles.live_records(soot)] == ["R"]
    steps.quit_program(s)
