"""Выпуск > "Расчет и выпуск индексов пересчета..." on demo base G opened
on a current-price region (the command is enabled on one only): two
current-price regions ticked in "Выбор районов", a new index file named in the
save dialog, the parameters accepted as they come (an index for each position,
no printed form). The file holds the kind's heading and, for every position,
one record per chosen region against its base-price region; the protocol
names each region with its pair and is shown. The base is not written."""

import os

import basefiles
import steps
import window as w

VYPUSK = "Выпуск"
ITEM = "Расчет и выпуск индексов пересчета..."
CHOOSER = "Выбор районов"
SAVE = "Сохранить как"
PARAMS = "Параметры расчета текущих индексов"
PROTOCOL = "Протокол"
CHOSEN = ("01-Т", "02-Т")


def text(value):
    return value.decode("cp866").strip()


def base_of(s):
    """KOD_RAYON of each current-price region -> its RAYON_BASE."""
    rows = basefiles.live_records(basefiles.table_path(s.base_folder("G"), "rayon.dbf"))
    return {text(r["KOD_RAYON"]): text(r["RAYON_BASE"]) for r in rows if text(r["RAYON_BASE"])}


def run(s):
    folder = os.path.join(s.root, "IND")
    os.makedirs(folder)
    path = os.path.join(folder, "ind_calc.dbf")
    steps.open_on_current_prices(s, CHOSEN[0])
    pairs = base_of(s)
    assert all(code in pairs for code in CHOSEN), pairs
    pristine = basefiles.tables(s.base_folder("G"))

    with s.step("regions"):
        s.menu(VYPUSK, ITEM)
        chooser = s.window(CHOOSER)
        names = {code: steps.tick_region(s, chooser, code) for code in CHOSEN}
        s.click(w.find(chooser, "push button", "Принять"))
        s.no_window(CHOOSER)

    with s.step("new index file"):
        steps.file_dialog(s, SAVE, path)

    with s.step("parameters as they come"):
        dialog = s.window(PARAMS)
        assert w.checked(w.find(dialog, "radio button", "Не выводить")), "a printed form is chosen"
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(PARAMS)
        w.wait_until(lambda: s.ini().get("CalcTekIndex", "VidIndex") == "0", 10, "the parameters kept")
        assert s.ini().get("CalcTekIndex", "InputWord") == "0", s.ini().sections

    with s.step("protocol shown"):
        protocol = s.window(PROTOCOL, timeout=60)
        shown = w.find(protocol, "text", "Текст протокола")
        w.wait_until(lambda: "Протокол расчета текущих индексов" in (w.text_of(shown) or ""), 10,
                     lambda: f"the protocol's text (it shows {w.text_of(shown)!r})")
        written = open(os.path.join(s.bin, "Kalmora", "protocol.txt"), "rb").read().decode("cp1251")
        for code in CHOSEN:
            line = f'Для района с текущими ценами {code} "{names[code]}" использовался район с базисными ценами ' \
                   f'{pairs[code]} "'
            assert line in written, f"{line!r} not in {written!r}"
            assert line in w.text_of(shown), f"{line!r} not shown"
        s.key("Escape")
        s.no_window(PROTOCOL)

    with s.step("the index file"):
        records = basefiles.live_records(path)
        assert records and text(records[0]["VID"]) == "r", records[:1]
        assert text(records[0]["NAIM"]) == "Индексы по каждой единичной позиции", records[0]
        indices = [r for r in records if text(r["VID"]) == "i"]
        assert indices, f"no index records among {len(records)}"
        bases = [pairs[code] for code in CHOSEN]
        assert sorted({text(r["RAYON"]) for r in indices}) == sorted(bases), {text(r["RAYON"]) for r in indices}
        by_region = {b: [text(r["NORM"]) for r in indices if text(r["RAYON"]) == b] for b in bases}
        assert by_region[bases[0]] == by_region[bases[1]], "each position once for every region"
        assert "З1000-0001" not in by_region[bases[0]]
        for r in indices:
            float(text(r["IND_1"]))
        assert basefiles.tables(s.base_folder("G")) == pristine, "the base was written"
    steps.quit_program(s)
