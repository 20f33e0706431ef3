"""Действия > "Выгрузка в формат" > "Кельварская область" of a collection of
demo base M whose rates hold no unaccounted resource but materials (the
first such collection of unit rates, found in r_poz_c.dbf by python3-dbfread):
"Параметры выгрузки" on "Текущий сборник", "Принять", the file typed into the
save dialog; the file, read back by python3's XML parser, declares
windows-1251 and holds one "Норма" a position of the list, each with its
prices and its resource lines linked by "КодТаблицы"; then "Вся нормативная
база" asks for a folder ("Выбор директории") and ends at the first collection
the format refuses, with the format's text in a box and no file of that
collection; the base is only read."""

import os
import xml.etree.ElementTree as ET

import basefiles
import steps
import window as w

DEMO_M = "Демонстрационная база МТСН"
MENU = ("Действия", "Выгрузка в формат", "Кельварская область")


def clean_collection(base):
    """The display code of the first collection of unit rates ("Е3.6") whose
    resource parts hold no lower-case (unaccounted) code but materials ("с")."""
    refused = set()
    for r in basefiles.live_records(basefiles.table_path(base, "ZEN/r_poz_c.dbf")):
        for i in range(0, len(r["KOD"]), 10):
            b = r["KOD"][i]
            if (0xA0 <= b <= 0xAF or 0xE0 <= b <= 0xEF) and b != "с".encode("cp866")[0]:
                refused.add(r["TIP"] + r["SBOR"])
    rates = sorted({r["TIP"] + r["SBOR"] for r in basefiles.live_records(basefiles.table_path(base, "ZEN/o_poz.dbf"))
                    if r["TIP"] == "Е".encode("cp866")})
    clean = [k for k in rates if k not in refused]
    assert clean and len(clean) < len(rates), (len(clean), len(rates))
    return "Е" + ".".join(basefiles.unpack(clean[0][1:]).split())


def parameters(s, range_caption):
    s.menu(*MENU)
    dialog = s.window("Параметры выгрузки")
    radio = w.find(dialog, "radio button", predicate=lambda a: a.name.replace("&", "") == range_caption)
    if not w.checked(radio):
        s.click(radio)
        w.wait_until(lambda: w.checked(radio), 5, f"{range_caption} chosen")
    s.click(w.find(dialog, "push button", "Принять"))
    s.no_window("Параметры выгрузки")


def run(s):
    base = s.base_folder("M")
    steps.open_base(s, DEMO_M, clean_collection(base))
    before = basefiles.tables(base)
    folder = os.path.join(s.root, "export")
    os.makedirs(folder)
    target = os.path.join(folder, "rates.xml")
    grid = steps.positions(s)
    listed = [c.strip() for c in grid.column_texts(grid.column_of("Код норматива"))]
    with s.step("the collection into a file"):
        parameters(s, "Текущий сборник")
        steps.file_dialog(s, "Сохранить как", target)
        w.wait_until(lambda: os.path.exists(target), 30, "the file written")
    with s.step("the file read back"):
        head = open(target, "rb").read(60)
        assert head.startswith(b'<?xml version="1.0" encoding="windows-1251"?>\r\n'), head
        sprav = ET.parse(target).getroot().find("Sprav")
        norms = sprav.findall("Норма")
        assert len(norms) == len(listed) > 0, (len(norms), listed[:5])
        for listed_code, norm in zip(listed, norms):
            code = norm.findtext("Код")
            assert code and listed_code.endswith(code), (listed_code, code)
            assert float(norm.findtext("ПрямыеЗатраты")) > 0, code
            lines = [r for r in sprav if r.tag != "Норма" and r.findtext("КодТаблицы") == code]
            assert lines, f"no resource lines of {code}"
    with s.step("the whole base into a folder"):
        parameters(s, "Вся нормативная база")
        steps.file_dialog(s, "Выбор директории", folder)
        steps.answer(s, steps.box(s, "Ограничения формата экспорта. Недопустимый тип неучтенного ресурса "), "Ok")
        left = sorted(os.listdir(folder))
        assert not [f for f in left if f.startswith(".") or f.startswith("~")], left
        for name in left:
            ET.parse(os.path.join(folder, name))
    assert basefiles.tables(base) == before, "the base was written"
    steps.quit_program(s)
