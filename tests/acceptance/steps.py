"""Steps that several scenarios share: the identity dialog, the opening
wizard, reading the main window's grids."""

import os
import re
import time

import window as w

USER_DIALOG = "Информация о пользователе"
BASE_DIALOG = "Выбор нормативной базы"
RAYON_DIALOG = "Выбор района"
SBORNIK_DIALOG = "Выбор сборника"
EXTENDED_SBORNIK_DIALOG = "Расширенный выбор сборника"

DEMO_G = "Демонстрационная база ГЭСН"


def UNDO_ITEM(caption):
    """Правка > "Отменить", or "Отменить: " and the step it takes back."""
    return caption == "Отменить" or caption.startswith("Отменить: ")


# Words of buttons and column titles: an undo step is named by what was done, never by one of them.
BARE_WORDS = {"Принять", "Добавить", "Изменить", "Удалить", "Редактировать", "Вставить", "Правка", "Включить",
              "Отменить", "Ins - Добавить", "Del - Удалить", "F2 - Редактировать", "Базисные Значение",
              "Текущие Значение", "Примечание", "Обоснование стоимости"}


def undo_step(s, step, timeout=10):
    """Правка > "Отменить: " + step once the command's step is kept; the step
    names what was done, not a button or a column."""
    assert step not in BARE_WORDS, step
    w.wait_until(lambda: s.menu_item("Правка", UNDO_ITEM).name == "Отменить: " + step, timeout,
                 lambda: f"Правка > \"Отменить: {step}\" (it reads {s.menu_item('Правка', UNDO_ITEM).name!r})")


def redo_item(s):
    """Правка > "Вернуть" (with or without its step)."""
    return s.menu_item("Правка", lambda c: c == "Вернуть" or c.startswith("Вернуть: "))


def undo_on(s):
    """Undo switched on in the settings file, as a person ticks it once."""
    with open(s.ini_path(), "wb") as f:
        f.write(b"[NB]\r\nUseUndo=1\r\n")


def accept_user(s, name="Тестов Иван", email="tester@example.org"):
    """Types the identity into the dialog of every start and accepts it with Enter."""
    with s.step("identity"):
        dialog = s.window(USER_DIALOG)
        name_edit = w.find(dialog, "text", "Имя:")
        w.wait_until(lambda: w.focused(name_edit), 5, "the focus in the name box")
        s.key("ctrl+a")
        s.type(name)
        s.key("Tab")
        s.key("ctrl+a")
        s.type(email)
        w.wait_until(lambda: w.enabled(w.find(dialog, "push button", "Принять")), 5, "Принять enabled")
        s.key("Return")
        s.no_window(USER_DIALOG)


def grid_row(grid, column, text):
    g = w.Grid(grid)
    for r in range(g.rows):
        if g.text(r, column) == text:
            return r
    raise AssertionError(f"no row {text!r} in column {column} of {w.describe(grid)}: {g.column_texts(column)}")


def choose_base(s, name=DEMO_G):
    """Clicks the base's row in the base chooser and goes on with Enter."""
    with s.step("base chooser"):
        dialog = s.window(BASE_DIALOG)
        grid = w.find(dialog, "table", "Нормативные базы")
        row = grid_row(grid, 0, name)
        s.click(w.Grid(grid).cell(row, 0))
        s.key("Return")


def choose_rayon(s):
    """Takes the region the chooser shows first, with Enter."""
    with s.step("region chooser"):
        dialog = s.window(RAYON_DIALOG)
        w.find(dialog, "table", "Районы")
        s.key("Return")


def collection_row(dialog, code):
    """The chooser's tree and the row of the collection."""
    g = w.Grid(w.find(dialog, "tree", "Сборники"))
    for r in range(g.rows):
        text = g.text(r, 0)
        if text.startswith(code + ":") or text.startswith(code + " "):
            return g, r
    raise AssertionError(f"no collection {code} in the chooser: {g.column_texts(0)}")


def in_view(grid, row, column=0):
    """Whether the view shows the whole cell (a cell below the fold still says it is showing)."""
    _, top, _, height = w.extents(grid.acc)
    _, y, _, h = w.extents(grid.cell(row, column))
    return top <= y and y + h <= top + height


def click_row(s, grid, row, column=0):
    """Clicks a row's cell of a list or tree; a row below the view is brought into it first by
    clicking the last row it shows whole and going down with the arrow key."""
    if not in_view(grid, row, column):
        shown = [r for r in range(grid.rows) if in_view(grid, r, column)]
        assert shown and shown[-1] < row, f"row {row} is not below the rows shown {shown}"
        s.click(grid.cell(shown[-1], column))
        for _ in range(row - shown[-1]):
            s.key("Down")
        w.wait_until(lambda: in_view(grid, row, column), 5, f"row {row} in view")
    s.click(grid.cell(row, column))


def choose_collection(s, code, title=SBORNIK_DIALOG):
    """Clicks the collection in the chooser's tree, then "Далее" with the mouse."""
    with s.step(f"collection {code}"):
        dialog = s.window(title)
        click_row(s, *collection_row(dialog, code))
        next_button = w.find(dialog, "push button", "Далее")
        w.wait_until(lambda: w.enabled(next_button), 5, "Далее enabled on a collection")
        s.click(next_button)
        s.no_window(title)


def type_into(s, edit, text):
    """Replaces a box's text by typing it, waiting until the box shows each part."""
    s.click(edit)
    s.key("ctrl+a")
    s.type(text, shows=lambda part: w.text_of(edit) == part)


def file_dialog(s, title, path):
    """The file dialog of that caption: the path typed into its name box, Enter."""
    dialog = s.window(title)
    box = w.wait_until(lambda: next((t for t in w.find_all(dialog, "text", showing_only=True) if w.focused(t)), None),
                       5, "the focus in the file name box")
    # The box may hold a name already, its stem selected: select all of it
    # first, so the path typed replaces the whole name.
    s.key("ctrl+a")
    s.type(path)
    try:
        w.wait_until(lambda: w.text_of(box) == path, 2, "the path in the name box")
    except AssertionError:
        # The dialog put its own name in after the select-all (the stem
        # selected, the extension left after what was typed): a person
        # selects all again and types the path once more.
        s.log(f"the name box holds {w.text_of(box)!r}: the path typed again")
        s.key("ctrl+a")
        s.type(path)
        w.wait_until(lambda: w.text_of(box) == path, 5, lambda: f"the path in the name box ({w.text_of(box)!r})")
    s.key("Return")
    try:
        s.no_window(title, timeout=5)
    except AssertionError:
        # The box's completion list, shown when the folder's listing came in,
        # took the Enter and closed: the program answered since (the box still
        # has the focus and the path), so a person presses Enter again.
        if not (w.showing(dialog) and w.focused(box) and w.text_of(box) == path):
            raise
        s.log("the completion list took the Enter: Enter again")
        s.key("Return")
        s.no_window(title)


def answer_yes(s, title):
    """The question of that caption (its window may have it too): Yes."""
    def box():
        for a in w.children(s.app):
            if a.name == title and w.showing(a):
                yes = [b for b in w.find_all(a, "push button") if b.name.replace("&", "") in ("Yes", "Да")]
                if yes:
                    return yes[0]
        return None
    s.click(w.wait_until(box, 5, f"the question of {title!r}"))


ANSWERS = {"Yes": ("Да", "Yes"), "No": ("Нет", "No"), "Cancel": ("Отмена", "Cancel"), "Ok": ("OK", "ОК")}


def command_caption(item):
    """The caption of a command's boxes: its menu text without the ellipsis."""
    return item.replace("&", "").rstrip(".…").strip()


def box(s, text, caption=None, timeout=20):
    """The shown window (a message box) with a label that says text, under
    caption when one is given."""
    def found():
        for a in w.children(s.app):
            if (caption is None or a.name == caption) and w.showing(a) and \
                    any(text in (w.text_of(label) or "") for label in w.find_all(a, "label", showing_only=True)):
                return a
        return None
    return w.wait_until(found, timeout, f"the box {text!r}")


def documents(s):
    """The documents in SM_R/RAB/DOC, sorted by name."""
    folder = os.path.join(s.root, "SM_R", "RAB", "DOC")
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


def form_parameters(s, timeout=60):
    """The form's parameters ("Параметры формы ...", asked before a form writes) taken as they
    stand with "Выпустить"; the dialog's caption."""
    def shown():
        found = [n for r, n in s.windows() if n.startswith("Параметры формы")]
        return found[0] if found else None
    title = w.wait_until(shown, timeout, "the window Параметры формы")
    s.click(w.find(s.window(title), "push button", "Выпустить"))
    s.no_window(title)
    return title


def opener_box(s, text, item, timeout=5):
    """The box of the one opener when the desktop has no program for a written document: it names
    the document (text), under the caption of the command of the menu item; answered Ok. None
    when the desktop showed the document."""
    try:
        opened = box(s, text, caption=command_caption(item), timeout=timeout)
    except AssertionError:
        return None
    answer(s, opened, "Ok")
    return opened


def answer(s, the_box, which):
    """Clicks the box's button of that answer ("Yes", "No", "Cancel", "Ok") and waits for it to close."""
    names = ANSWERS[which]

    def closed():
        return not w.showing(the_box) if the_box in w.children(s.app) else True

    # A click that reached the box before it took input (a loaded desktop)
    # is given once more while the box still stands.
    for attempt in range(2):
        if attempt and closed():
            return
        s.click(w.find(the_box, "push button", predicate=lambda a: a.name.replace("&", "") in names))
        try:
            w.wait_until(closed, 5 if attempt == 0 else 10, "the box closed")
            return
        except AssertionError:
            if attempt == 1:
                raise


def escape_closes(s, title):
    """Escape closes the window of that caption; a key that reached the window
    before it took input (a loaded desktop) is given once more while it stands."""
    for attempt in range(2):
        s.key("Escape")
        try:
            s.no_window(title, timeout=5 if attempt == 0 else 10)
            return
        except AssertionError:
            if attempt == 1:
                raise


def choose_enlarged_collection(s):
    """The first collection of enlarged norms (code "У...") in the chooser, chosen with the mouse."""
    with s.step("collection У"):
        dialog = s.window(SBORNIK_DIALOG)
        g = w.Grid(w.find(dialog, "tree", "Сборники"))
        rows = [r for r in range(g.rows) if re.match(r"У\d", g.text(r, 0))]
        assert rows, f"no collection of enlarged norms: {g.column_texts(0)}"
        click_row(s, g, rows[0])
        next_button = w.find(dialog, "push button", "Далее")
        w.wait_until(lambda: w.enabled(next_button), 5, "Далее enabled on a collection")
        s.click(next_button)
        s.no_window(SBORNIK_DIALOG)
    wait_positions(s)


def choose_collection_extended(s, code):
    choose_collection(s, code, EXTENDED_SBORNIK_DIALOG)


def open_base(s, name=DEMO_G, collection="Е01"):
    """From the start: the identity, the base, the first region and the collection."""
    s.start()
    accept_user(s)
    choose_base(s, name)
    choose_rayon(s)
    choose_collection(s, collection)
    wait_positions(s)


def typed_collection(s, code, column="Код ресурса"):
    """A collection below the tree's fold: a row clicked, then its code typed to reach it; its
    positions listed."""
    with s.step(f"collection {code}"):
        dialog = s.window(SBORNIK_DIALOG)
        g = w.Grid(w.find(dialog, "tree", "Сборники"))
        s.click(g.cell(1, 0))
        s.type(code)
        next_button = w.find(dialog, "push button", "Далее")
        w.wait_until(lambda: w.enabled(next_button), 5, "Далее enabled on a collection")
        s.click(next_button)
        s.no_window(SBORNIK_DIALOG)
    grid = positions(s)
    at = grid.column_of(column)
    w.wait_until(lambda: grid.rows > 0 and grid.text(0, at).startswith(code), 15,
                 lambda: f"the collection {code} listed (the list begins {grid.column_texts(at, 3)})")
    return grid, at


def machines_collection(s):
    """The collection of machines, below the tree's fold: a row clicked, then "Х91" typed to reach it."""
    with s.step("collection Х91"):
        dialog = s.window(SBORNIK_DIALOG)
        tree = w.find(dialog, "tree", "Сборники")
        g = w.Grid(tree)
        s.click(g.cell(1, 0))
        s.type("Х91")
        next_button = w.find(dialog, "push button", "Далее")
        w.wait_until(lambda: w.enabled(next_button), 5, "Далее enabled on a collection")
        s.click(next_button)
        s.no_window(SBORNIK_DIALOG)
    grid = positions(s)
    code = grid.column_of("Код норматива")
    w.wait_until(lambda: grid.rows > 0 and grid.text(0, code).startswith("Х91"), 15,
                 lambda: f"the machines listed (the list begins {grid.column_texts(code, 3)})")


def reopen(s):
    """A start after an earlier one: the identity, then the wizard on what it
    shows (the base and region of the last run), the collection with the mouse
    in whichever chooser the settings ask for."""
    s.start()
    accept_user(s)
    with s.step("base chooser: Enter"):
        s.window(BASE_DIALOG)
        s.key("Return")
    choose_rayon(s)
    chooser = s.window(lambda t: t in (SBORNIK_DIALOG, EXTENDED_SBORNIK_DIALOG))
    if chooser.name == SBORNIK_DIALOG:
        choose_collection(s, "Е01")
    else:
        choose_collection_extended(s, "Е01")
    wait_positions(s)


def no_dialog(s):
    """Nothing but the main window is open."""
    from harness import MAIN_CAPTION
    others = [(r, n) for r, n in s.windows() if not (r == "frame" and n.startswith(MAIN_CAPTION))]
    assert not others, f"unexpected windows: {others}"


def main_grid(s, name):
    return w.find(s.main, "table", name)


REGIONS_CHOOSER = "Выбор районов"


def tick_region(s, chooser, code):
    """The region's line of the chooser clicked and ticked with the space bar; its name as the
    list shows it."""
    regions = w.find(chooser, "list", "Районы")
    item = w.find(regions, "list item", predicate=lambda a: (a.name or "").startswith(code + ": "), into_items=True)
    s.click(item)
    s.key("space")
    w.wait_until(lambda: w.checked(item), 5, f"{code} ticked")
    return item.name[len(code) + 2:].strip()


def choose_regions(s, codes):
    """The regions ticked in the region chooser and taken."""
    chooser = s.window(REGIONS_CHOOSER)
    for code in codes:
        tick_region(s, chooser, code)
    s.click(w.find(chooser, "push button", "Принять"))
    s.no_window(REGIONS_CHOOSER)


def protocol_lines(s):
    """Kalmora/protocol.txt of the program folder, its lines (Windows-1251, CR LF)."""
    with open(os.path.join(s.bin, "Kalmora", "protocol.txt"), "rb") as f:
        return f.read().decode("cp1251").split("\r\n")


OLD_PROTOCOL = b"old protocol\r\n"


def old_protocol(s):
    """Kalmora/protocol.txt of the program folder written with OLD_PROTOCOL, for a run that must
    leave it; its path."""
    path = os.path.join(s.bin, "Kalmora", "protocol.txt")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(OLD_PROTOCOL)
    return path


def assert_old_protocol(path):
    with open(path, "rb") as f:
        assert f.read() == OLD_PROTOCOL, "the old protocol was changed"


def went_to_norm(s, window, norm, resource):
    """The window (a grid of findings) closed, the norm is the current position and the
    resource's line of its resource part selected."""
    s.no_window(window)
    grid = positions(s)
    code = grid.column_of("Код норматива")

    def current_norm():
        rows = grid.table.getSelectedRows()
        return rows and grid.text(rows[0], code).strip() == norm
    w.wait_until(current_norm, 10, f"{norm} the current position")
    part = w.Grid(main_grid(s, "Ресурсная часть"))

    def resource_selected():
        rows = part.table.getSelectedRows()
        return rows and part.text(rows[0], 0).strip().lower() == resource.lower()
    w.wait_until(resource_selected, 10, f"the line of {resource} selected")


def go_to_resource(s, code):
    """F2 in the positions list, the resource's code typed, Enter: the list on its collection, its row first."""
    with s.step(f"F2 {code} Enter"):
        grid = positions(s)
        s.click(grid.cell(0, 1))
        s.key("F2")
        box = w.labelled_by(s.main, "Код:")
        s.key("ctrl+a")
        s.type(code, shows=lambda part: box.name == part)
        s.key("Return")
        w.wait_until(lambda: grid.text(0, grid.column_of("Код ресурса")).strip() == code, 10, f"the list of {code}")


def positions(s):
    return w.Grid(main_grid(s, "Позиции сборника"))


def wait_positions(s, timeout=15):
    w.wait_until(lambda: positions(s).rows > 0, timeout, "rows in the positions list")


def status_texts(s):
    bar = w.find(s.main, "status bar")
    return [w.text_of(c) for c in w.children(bar)]


def status_panel(s, prefix):
    """The status bar's text that begins with prefix ("Опред.:" ...), or None."""
    return next((t for t in status_texts(s) if t.strip().startswith(prefix)), None)


def replace_in_collection(s, old_code, new_code):
    """Ctrl+R ("Замена/удаление ресурса в сборнике...") in the open collection: every slot of
    either letter case of old_code, each keeping its own case, with the protocol, which is closed."""
    with s.step("the dialog"):
        s.key("ctrl+r")
        dialog = s.window("Замена/удаление ресурса")
        old, new = w.find_all(dialog, "text", showing_only=True)
        type_into(s, old, old_code)
        type_into(s, new, new_code)
        for name in ("все", "как старый ресурс"):
            button = w.find(dialog, "radio button", name)
            if not w.checked(button):
                s.click(button)
                w.wait_until(lambda: w.checked(button), 5, f"{name!r} chosen")
        protocol = w.find(dialog, "check box", "Формировать протокол")
        if not w.checked(protocol):
            s.click(protocol)
            w.wait_until(lambda: w.checked(protocol), 5, "the protocol ticked")
    with s.step("the replacement"):
        s.key("Return")
        s.no_window("Замена/удаление ресурса", 30)
        s.window("Протокол", timeout=60)
        s.key("Escape")
        s.no_window("Протокол")


def quit_program(s):
    """Файл > Выход, and the program ends."""
    with s.step("exit"):
        s.menu("Файл", "Выход")
        code = s.wait_exit()
        assert code == 0, f"the program ended with {code}"


def settle(seconds=0.3):
    """Lets the window finish repainting after an input whose result cannot be observed otherwise."""
    time.sleep(seconds)


def open_on_current_prices(s, code, collection="Е01"):
    """The base opened in the region of that code (its row clicked in the chooser), on a collection."""
    s.start()
    accept_user(s)
    choose_base(s)
    with s.step(f"region {code}"):
        grid = w.Grid(w.find(s.window(RAYON_DIALOG), "table", "Районы"))
        rows = [r for r in range(grid.rows) if grid.text(r, 1).startswith(code + " ")]
        assert rows, f"no region {code}: {grid.column_texts(1)}"
        s.click(grid.cell(rows[0], 1))
        s.key("Return")
    choose_collection(s, collection)
    wait_positions(s)
