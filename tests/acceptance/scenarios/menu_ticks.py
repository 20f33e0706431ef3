"""Every enabled checkable item of every menu of the menu bar switched on,
then off, each with the mouse, with one restart after each round: the tick
follows the click, survives the restart where the settings file keeps it,
and agrees with the settings file."""

import steps
import window as w

# Items whose state the settings file keeps: caption -> (section, key).
KEPT = {
    "Сортировать по порядковому номеру": ("SpisokNormativov", "SortForNPItem"),
    "Отображать номер по порядку": ("SpisokNormativov", "ShowNP"),
    "Отображать информацию о закрытой расценке": ("SpisokNormativov", "ShowZakrNormaItem"),
    "Отображать информацию о ресурсах-представителях": ("SpisokNormativov", "ShowInfoResursPredstavitelItem"),
    "Отображать информацию о количестве расценок для  ресурса": ("SpisokNormativov", "ShowInfoResursForEdNormaItem"),
    "Расширенный режим показа сборников": ("SelectTable", "ExtendedModeForSbornikItem"),
    "Отображать два варианта книги": ("Kniga", "ShowVariantKniga"),
    "Использовать режим Отменить/Вернуть": ("NB", "UseUndo"),
    "Режим наличия обязательных атрибутов": ("NB", "ObyazatelAttributMode"),
    "Автоматически изменять дату/время в ini-файле НБ": ("NB", "AutoChangeDateTimeInNBIni"),
    "Словарь для быстрого ввода слов": ("Smeta", "T9"),
}


def checkable_items(s):
    """(menu path, accessible) of every enabled checkable item under the menu bar."""
    import pyatspi
    found = []

    def visit(item, path):
        for popup in (c for c in w.children(item) if w.role(c) == "popup menu"):
            for child in w.children(popup):
                if w.role(child) != "menu item":
                    continue
                if child.childCount:
                    visit(child, path + [child.name])
                elif pyatspi.STATE_CHECKABLE in w.states(child) and w.enabled(child):
                    found.append((path + [child.name], child))
    bar = w.find(s.main, "menu bar")
    for top in w.children(bar):
        if w.enabled(top):
            visit(top, [top.name])
    return found


def restart(s):
    steps.quit_program(s)
    steps.reopen(s)


def check_kept(s, items, want):
    ini = s.ini()
    for path, _ in items:
        caption = path[-1]
        if caption not in KEPT:
            s.log(f"{caption}: not kept in the settings file")
            continue
        section, key = KEPT[caption]
        assert ini.flag(section, key) == want, f"{caption}: {section}/{key} = {ini.get(section, key)!r}"
        ticked = w.checked(s.menu_item(*path))
        assert ticked == want, f"{caption}: ticked {ticked} after the restart, {section}/{key} = {want}"


def switch_all(s, items, want):
    for path, _ in items:
        with s.step(("on: " if want else "off: ") + path[-1]):
            before = w.checked(s.menu_item(*path))
            if before == want:
                continue
            s.menu(*path)
            w.wait_until(lambda: w.checked(s.menu_item(*path)) == want, 5,
                         f"the tick of {path[-1]} to become {want}")
            if path[-1] in KEPT:
                section, key = KEPT[path[-1]]
                w.wait_until(lambda: s.ini().flag(section, key) == want, 5,
                             f"{section}/{key} = {want} in the settings file (it is {s.ini().get(section, key)!r})")
            steps.no_dialog(s)


def run(s):
    steps.open_base(s)
    items = checkable_items(s)
    captions = [p[-1] for p, _ in items]
    assert "Использовать режим Отменить/Вернуть" in captions, captions
    s.log(f"checkable items: {captions}")
    for want in (True, False):
        switch_all(s, items, want)
        restart(s)
        check_kept(s, items, want)
