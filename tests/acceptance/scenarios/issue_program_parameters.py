"""The parameters of the collection release program for the first collection of unit rates of demo
base G ("Параметры модуля выпуска" of the host report-forms): the interval of tables is the first
and last table of the collection as ZEN/n_tabl.dbf gives them (python3-dbfread); a percent typed
"12,5" shows 12.5 and is taken as 12.5; an edition ticked in "Выбор версий" (the editions of
VerRed.dbf) fills the version filter; a release by contents without a chosen node is refused with
"Не выбрано оглавление!" and writes nothing; "Принять" then writes the section ParametersForModuleB8
with the values chosen (UnionZona stored inverted), and the next opening shows them; "Отменить"
takes nothing."""

import os

import steps
import window as w
from basefiles import live_records, table_path, unpack

HOST = "kalmora-report-forms"
HOST_CAPTION = "Формы отчетов"
BUTTON = "Параметры модуля выпуска"
DIALOG = "Параметры для выпуска сборников единичных расценок"
VERSIONS = "Выбор версий"
SECTION = "ParametersForModuleB8"
FIRST = "А".encode("cp866")
TIP, SBOR = "Е".encode("cp866"), b"\x11\x11\x56"  # "Е01"


def interval_text(code):
    """The shown text of a table code: without a final "-", after its first "-"."""
    code = code.strip()
    if code.endswith("-"):
        code = code[:-1].strip()
    return code[code.index("-") + 1:] if "-" in code else code


def interval(folder):
    """The first and last base rows of the collection's tables in key order, as printed codes."""
    rows = [r for r in live_records(table_path(folder, "ZEN/n_tabl.dbf"))
            if r["TIP"] == TIP and r["SBOR"] == SBOR and r["ROST"] == FIRST and r["TABL"].strip()]
    rows.sort(key=lambda r: r["TABL"])
    codes = ["Е" + r["TABL_KOD"].decode("cp866").strip() for r in rows]
    return interval_text(codes[0]), interval_text(codes[-1])


def editions(folder):
    """The edition codes of VerRed.dbf in file order."""
    return [unpack(r["RED"]).strip() for r in live_records(table_path(folder, "VerRed.dbf"))]


def taken(s):
    labels = [a.name for a in w.find_all(s.main, "label") if (a.name or "").startswith("Параметры")]
    return labels[0] if labels else None


def run(s):
    ini = s.ini_path()
    os.makedirs(os.path.dirname(ini), exist_ok=True)
    with open(ini, "wb") as f:
        f.write(b"[Main]\r\n")
    docs = os.path.join(s.root, "SM_R", "RAB", "DOC")
    base = os.path.join(s.root, "NB", "DEMO_G")
    first, last = interval(base)
    assert (first, last) == ("01-001", "02-002"), (first, last)
    codes = editions(base)
    assert len(codes) >= 2, codes
    s.start_host(HOST, HOST_CAPTION, ini, docs, base)

    with s.step("the interval of the collection and the defaults"):
        s.click(w.find(s.main, "push button", BUTTON))
        d = s.window(DIALOG)
        start, end = w.find(d, "text", "Начало:"), w.find(d, "text", "Конец:")
        assert (w.text_of(start), w.text_of(end)) == (first, last), (w.text_of(start), w.text_of(end))
        assert w.checked(w.find(d, "radio button", "Калькулирование расценки с ресурсами"))
        percent = w.find(d, "text", "Процент:")
        assert not w.enabled(percent), "the percent waits for the single figure"

    with s.step("a percent typed with a comma"):
        s.click(w.find(d, "radio button", "По единому показателю для сборника на монтаж оборудования"))
        w.wait_until(lambda: w.enabled(percent), 5, "the percent enabled")
        s.click(percent)
        s.key("ctrl+a")
        s.type("12,5")
        w.wait_until(lambda: w.text_of(percent) == "12.5", 5, lambda: f"12.5 shown ({w.text_of(percent)!r})")

    with s.step("an edition chosen from the list"):
        s.click(w.find(d, "check box", "Фильтровать по номерам версий:"))
        chooser_button = w.find(d, "push button", "Выбрать из списка")
        w.wait_until(lambda: w.enabled(chooser_button), 5, "the chooser enabled")
        s.click(chooser_button)
        chooser = s.window(VERSIONS)
        items = w.find_all(w.find(chooser, "list"), "list item", into_items=True)
        assert [i.name.split()[0] for i in items] == codes, ([i.name for i in items], codes)
        s.click(items[1])
        s.key("space")
        w.wait_until(lambda: w.checked(items[1]), 5, "the second edition ticked")
        s.click(w.find(chooser, "push button", "Принять"))
        s.no_window(VERSIONS)
        version = w.find(d, "text", "Фильтровать по номерам версий:")
        w.wait_until(lambda: w.text_of(version).strip() == codes[1], 5,
                     lambda: f"the edition {codes[1]!r} ({w.text_of(version)!r})")

    with s.step("by contents without a node is refused"):
        s.click(w.find(d, "radio button", "Выпуск расценок по оглавлению"))
        s.click(w.find(d, "push button", "Принять"))
        steps.answer(s, steps.box(s, "Не выбрано оглавление!", DIALOG), "Ok")
        s.window(DIALOG)
        assert SECTION.lower() not in s.ini().sections, "a refused Принять wrote the section"
        s.click(w.find(d, "radio button", "Выпуск текущего сборника"))

    with s.step("Принять writes the section"):
        union = w.find(d, "check box", "Объединять зоны с одинаковыми ценами")
        assert w.checked(union), "zones united by default"
        s.click(w.find(d, "push button", "Принять"))
        s.no_window(DIALOG)
        shown = w.wait_until(lambda: taken(s), 10, "the values taken")
        assert shown == f"Параметры: вариант 0, процент 12.5, таблицы {first} - {last}, версии {codes[1]}", shown
        ini_file = s.ini()
        got = {k: ini_file.get(SECTION, k) for k in ("VarFormVypusk", "UnionZona", "VidProcent", "ValueProcent",
                                                     "VidPrint", "CheckVersion", "StrVersion")}
        want = {"VarFormVypusk": "0", "UnionZona": "0", "VidProcent": "1",
                "ValueProcent": "12.5", "VidPrint": "0", "CheckVersion": "1", "StrVersion": codes[1]}
        assert got == want, (got, want)

    with s.step("the next opening shows the values, Отменить takes nothing"):
        s.click(w.find(s.main, "push button", BUTTON))
        d = s.window(DIALOG)
        w.wait_until(lambda: w.text_of(w.find(d, "text", "Процент:")) == "12.5", 5, "12.5 kept")
        assert w.checked(w.find(d, "radio button", "По единому показателю для сборника на монтаж оборудования"))
        assert w.checked(w.find(d, "check box", "Фильтровать по номерам версий:"))
        s.click(w.find(d, "push button", "Отменить"))
        s.no_window(DIALOG)
        w.wait_until(lambda: taken(s) == "Параметры не приняты", 10, "nothing taken")
