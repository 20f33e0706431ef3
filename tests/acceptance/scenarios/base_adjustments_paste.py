"""Copy and paste in "Редактор базовых поправок" on demo G (40 generated
adjustments П-1 … П-40 in order): П-1 copied (Ctrl+Shift+C), pasted after
П-3 (Ctrl+Shift+V) under the code "П-41" typed into "Вставка поправки 1 из 1";
the grid shows it fourth, Ctrl+S writes it with order number 4 and П-1's
ranges, and the rows behind it move by one."""

import basefiles
import steps
import window as w
from base_adjustments import EDITOR, open_editor_of_40, path, text


def obp(s):
    return {text(r["KOD"]): r for r in basefiles.live_records(path(s, "Obp.dbf"))}


def ranges(s, id_):
    return sorted((r["TIP_OT"], r["SBOR_OT"], r["TABL_OT"], r["POS_OT"], r["TIP_DO"], r["SBOR_DO"], r["TABL_DO"],
                   r["POS_DO"]) for r in basefiles.live_records(path(s, "Dbp.dbf")) if r["ID"].strip() == id_)


def run(s):
    steps.open_base(s)
    positions = steps.positions(s)
    source = obp(s)["П-1"]["ID"].strip()
    expected_ranges = ranges(s, source)
    assert len(expected_ranges) == 3, expected_ranges

    with s.step("the editor from the tab's popup"):
        editor, grid = open_editor_of_40(s, positions)

    def go_to(code):
        s.key("ctrl+f")
        find = w.find(editor, "text", "Поиск:")
        s.key("ctrl+a")
        s.type(code)
        w.wait_until(lambda: w.text_of(find) == code, 5, "the code typed")
        s.key("Return")

    with s.step("П-1 copied, pasted after П-3 as П-41"):
        go_to("П-1")
        s.key("ctrl+shift+c")
        go_to("П-3")
        s.key("ctrl+shift+v")
        s.window("Вставка поправки 1 из 1")
        s.key("ctrl+a")
        s.type("П-41")
        s.key("Return")
        s.no_window("Вставка поправки 1 из 1")
        w.wait_until(lambda: grid.text(3, 0) == "П-41", 5,
                     lambda: f"П-41 fourth (the grid shows {[grid.text(r, 0) for r in range(6)]})")
        assert [grid.text(r, 0) for r in range(6)] == ["П-1", "П-2", "П-3", "П-41", "П-4", "П-5"]

    with s.step("Ctrl+S writes it with its order number and П-1's ranges"):
        s.click(grid.cell(3, 0))  # the editor active again after the question
        s.key("ctrl+s")
        w.wait_until(lambda: "П-41" in obp(s), 10, "П-41 in Popravki\\Obp.dbf")
        rows = obp(s)
        assert rows["П-41"]["NN_POZ"].strip() == b"4.0", rows["П-41"]["NN_POZ"]
        assert rows["П-4"]["NN_POZ"].strip() == b"5.0", rows["П-4"]["NN_POZ"]
        assert rows["П-40"]["NN_POZ"].strip() == b"41.0", rows["П-40"]["NN_POZ"]
        pasted = rows["П-41"]["ID"].strip()
        w.wait_until(lambda: ranges(s, pasted) == expected_ranges, 10,
                     lambda: f"П-1's ranges under ID {pasted!r} ({ranges(s, pasted)})")
        s.key("Escape")
        s.no_window(EDITOR)
