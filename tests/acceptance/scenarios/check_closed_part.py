"""Пр&оверка > "Проверить соответствие цен закрытой части расценки и
включенных ресурсов" on demo base G: the calculation parameters in their
check form (the row "Точность расхождения:" shown, a text that is not a number
refused in the position editor's words); Escape leaves the old
protocol; "Принять" and No to the transport question price every unit rate:
the ordinary and enlarged rates store the pricing goldens' figures, so the
check ends with its success note and the protocol holds its heading alone.
The choice is not saved and the base is not written."""


import basefiles
import steps
import window as w

ITEM = ("Проверка", "Проверить соответствие цен закрытой части расценки и включенных ресурсов")
TITLE = "Параметры расчета"
TRANSPORT = "Учитывать перевозки (Т)?"
PROTOCOL = "Протокол"


def run(s):
    folder = s.base_folder("G")
    enlarged = {basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"])
                for r in basefiles.live_records(basefiles.table_path(folder, "ZEN/o_poz.dbf"))
                if basefiles.oem(r["TIP"]) == "У" and basefiles.oem(r["ROST"]) == "А"}
    assert enlarged, "the base has enlarged rates"
    protocol = steps.old_protocol(s)
    steps.open_base(s)
    before = basefiles.tables(folder)
    settings = dict(s.ini().sections.get("calcparam", {}))

    with s.step("the dialog in its check form, Escape"):
        s.menu(*ITEM)
        dialog = s.window(TITLE)
        assert w.find_all(dialog, "text", "Точность расхождения", showing_only=True), "the precision row is shown"
        s.key("Escape")
        s.no_window(TITLE)
        steps.assert_old_protocol(protocol)

    with s.step("a precision that is not a number refused, Escape"):
        s.menu(*ITEM)
        dialog = s.window(TITLE)
        s.click(w.find(dialog, "text", "Точность расхождения"))
        s.key("ctrl+a")
        s.type("1.2.3")
        s.click(w.find(dialog, "push button", "Принять"))
        steps.answer(s, steps.box(s, 'Значение "1.2.3" поля Точность расхождения не является числом', TITLE), "Ok")
        assert w.showing(dialog), "the dialog stays"
        s.key("Escape")
        s.no_window(TITLE)
        steps.assert_old_protocol(protocol)

    with s.step("Принять, no transport: the success note"):
        s.menu(*ITEM)
        dialog = s.window(TITLE)
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(TITLE)
        steps.answer(s, steps.box(s, TRANSPORT), "No")
        steps.answer(s, steps.box(s, "Проверка успешно закончена.", timeout=60), "Ok")
        s.no_window(PROTOCOL)
    with open(protocol, "rb") as f:
        lines = f.read().decode("cp1251").split("\r\n")
    assert lines[0] == "Протокол проверки соответствия цен закрытой части расценки и включенных ресурсов.", lines[:2]
    assert lines[5:] == [""], lines[5:8]
    after = dict(s.ini().sections.get("calcparam", {}))
    assert after == settings, "the check's choice was saved"
    assert basefiles.tables(folder) == before, "the base was written"
    steps.quit_program(s)
