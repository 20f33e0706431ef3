"""Пр&оверка > "Проверка использования ресурса в расценках..." on demo base G
whose rates name the material С101-0002 wherever they named С101-0001 (the
resource parts changed before the start), with the collection С101 shown:
the text protocol names С101-0001 alone, as no rate uses it; the base is not
written."""

import basefiles
import steps
import window as w

ITEM = ("Проверка", "Проверка использования ресурса в расценках...")
PROTOCOL = "Протокол"
LINE = "1: Ресурс С101-0001: не используется ни в одном сборнике."


def lower(key):
    return key[:1].decode("cp866").lower().encode("cp866") + key[1:]


def run(s):
    folder = s.base_folder("G")
    parts = basefiles.table_path(folder, "ZEN/r_poz_c.dbf")
    lost = basefiles.resource_key_g("С101-0001")
    kept = basefiles.resource_key_g("С101-0002")
    for kod in {r["KOD"] for r in basefiles.live_records(parts)}:
        slots = [kod[i:i + 10] for i in range(0, len(kod), 10)]
        if lost in slots or lower(lost) in slots:
            changed = b"".join(kept if x in (lost, lower(lost)) else x for x in slots)
            basefiles.set_fields(parts, lambda r, kod=kod: r["KOD"] == kod, {"KOD": changed})
    s.start()
    steps.accept_user(s)
    steps.choose_base(s)
    steps.choose_rayon(s)
    with s.step("collection С101"):
        dialog = s.window(steps.SBORNIK_DIALOG)
        g = w.Grid(w.find(dialog, "tree", "Сборники"))
        s.click(g.cell(1, 0))
        s.type("С101")
        next_button = w.find(dialog, "push button", "Далее")
        w.wait_until(lambda: w.enabled(next_button), 5, "Далее enabled on a collection")
        s.click(next_button)
        s.no_window(steps.SBORNIK_DIALOG)
    positions = steps.positions(s)
    code = positions.column_of("Код ресурса")
    w.wait_until(lambda: positions.rows > 0 and positions.text(0, code).startswith("С101"), 15,
                 lambda: f"the materials listed (the list begins {positions.column_texts(code, 3)})")
    planted = basefiles.tables(folder)

    with s.step("the check"):
        s.menu(*ITEM)
        window = s.window(PROTOCOL, timeout=30)
        text = w.find(window, "text", "Текст протокола")
        w.wait_until(lambda: LINE in (w.text_of(text) or ""), 30, f"{LINE!r} in the protocol")
        s.key("Escape")
        s.no_window(PROTOCOL)
    lines = steps.protocol_lines(s)
    assert lines == ["Протокол проверки использования ресурса в расценках.", "", LINE, ""], lines
    assert basefiles.tables(folder) == planted, "the base was written"
    steps.quit_program(s)
