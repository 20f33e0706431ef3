"""Сервис > "Файлы dBASE..." on demo base G: ZEN/o_poz.dbf opened through the
file dialog; with "В полях TIP, SBOR, TABL, POZ" ticked, the code of a later
position (worked out here from the key read with dbfread) typed into the
search box and Enter: the code panel shows it. A code the base's rules refuse
gets "Неверный код". The file is never written."""

import basefiles
import steps
import window as w

TITLE = "Просмотр файлов dBASE"


def run(s):
    folder = s.base_folder("G")
    path = basefiles.table_path(folder, "ZEN/o_poz.dbf")
    rows = basefiles.live_records(path)
    # Norms of collection Е: their keys read in the norm layout.
    codes = [basefiles.norm_code_g(r["TIP"] + r["SBOR"] + r["TABL"] + r["POZ"]) for r in rows
             if r["TIP"].decode("cp866") == "Е"]
    wanted = next(c for c in codes[5:] if c != codes[0])
    steps.open_base(s)
    before = basefiles.tables(folder)

    with s.step("Сервис > Файлы dBASE..."):
        s.menu("Сервис", "Файлы dBASE...")
        viewer = s.window(TITLE)
    with s.step("the file opened"):
        s.click(w.find(viewer, "push button", "Открыть файл"))
        steps.file_dialog(s, "Открыть", path)
        w.wait_until(lambda: viewer.name.startswith("Просмотр файла dBASE: "), 10, "the file's caption")
    with s.step("a code searched"):
        s.click(w.find(viewer, "check box", "В полях TIP, SBOR, TABL, POZ"))
        steps.type_into(s, w.find(viewer, "text", "F3-Поиск:"), wanted)
        s.key("Return")
        # The code panel is the label that reads " " + the code.
        panel = w.wait_until(lambda: next((a for a in w.find_all(viewer, "label", showing_only=True)
                                           if (w.text_of(a) or "") == " " + wanted), None), 10,
                             lambda: f"the code panel showing {wanted}")
    with s.step("a bad code"):
        steps.type_into(s, w.find(viewer, "text", "F3-Поиск:"), "abc")
        s.key("Return")
        steps.answer(s, steps.box(s, "Неверный код"), "Ok")
        assert w.text_of(panel) == " " + wanted, "the row stays"
    with s.step("closed"):
        s.key("Escape")
        s.no_window(TITLE)
    assert basefiles.tables(folder) == before, "the viewer wrote nothing"
    steps.quit_program(s)
