"""Действия > "Создать файл  с текущими ценами ресурсов..." on demo base G
opened on a current-price region: two current-price regions ticked in
"Выбор районов", the parameters accepted as they come, a new file named in the
save dialog. Every record pairs a chosen region's current prices with its
base-price region, whose code it carries. The same file again, "Добавлять в
файл только новые ресурсы": nothing is added. Each run ends with a box that
names the file and its records. The base is not written."""

import os

import basefiles
import steps
import window as w
from calc_indices import CHOOSER, base_of

ACTIONS = "Действия"
ITEM = "Создать файл  с текущими ценами ресурсов..."
PARAMS = "Параметры записи в файл текущих цен"
SAVE = "Сохранить как"
MODE = "Режим записи в файл"
PROGRESS = "Запись текущих цен. Ждите..."
CHOSEN = ("01-Т", "02-Т")


def records(path):
    return basefiles.live_records(path) if os.path.exists(path) else []


def start_command(s, path):
    s.menu(ACTIONS, ITEM)
    chooser = s.window(CHOOSER)
    for code in CHOSEN:
        steps.tick_region(s, chooser, code)
    s.click(w.find(chooser, "push button", "Принять"))
    s.no_window(CHOOSER)
    dialog = s.window(PARAMS)
    assert w.checked(w.find(dialog, "check box", "Записывать в файл ресурсы только при  наличии текущих цен"))
    s.key("Return")
    s.no_window(PARAMS)
    steps.file_dialog(s, SAVE, path)


def written(s, path):
    """The box that ends a run: the file and its records named; Ok."""
    said = steps.box(s, "Текущие цены ресурсов записаны в файл:", timeout=60)
    text = " ".join(w.text_of(label) or "" for label in w.find_all(said, "label", showing_only=True))
    assert path in text, text
    assert f"Записей в файле: {len(records(path))}" in text, (text, len(records(path)))
    steps.answer(s, said, "Ok")


def run(s):
    folder = os.path.join(s.root, "TEK")
    os.makedirs(folder)
    path = os.path.join(folder, "tek_cena.dbf")
    steps.open_on_current_prices(s, CHOSEN[0])
    pairs = base_of(s)
    pristine = basefiles.tables(s.base_folder("G"))

    with s.step("a new file"):
        start_command(s, path)
        s.no_window(PROGRESS, timeout=60)
        w.wait_until(lambda: len(records(path)) > 0, 10, "the file written")
        written(s, path)
        w.wait_until(lambda: s.ini().get("FileTekCena", "SaveOnlyNoZeroCena") == "1", 10, "the parameters kept")

    with s.step("the records"):
        rows = records(path)
        regions = sorted({r["RAYON"].decode("cp866").strip() for r in rows})
        assert regions == sorted(pairs[c] for c in CHOSEN), regions
        assert len(rows) % len(CHOSEN) == 0, len(rows)
        assert any(float(r["C_1"]) > float(r["C1"]) > 0 for r in rows), "no current price above its base price"
        assert not os.path.exists(os.path.join(folder, "tek_cena.mdx")), "an index file beside the user's file"

    with s.step("only new resources"):
        start_command(s, path)
        mode = s.window(MODE)
        s.click(w.find(mode, "radio button", "Добавлять в файл только новые ресурсы"))
        s.click(w.find(mode, "push button", "Принять"))
        s.no_window(MODE)
        s.no_window(PROGRESS, timeout=60)
        written(s, path)
        assert len(records(path)) == len(rows), len(records(path))
        assert basefiles.tables(s.base_folder("G")) == pristine, "the base was written"
    steps.quit_program(s)
