"""Every enabled checkable item of every menu of the menu bar switched on,
then off, each with the mouse, with one restart after each round: the tick
follows the click, survives the restart where the settings file keeps it,
and agrees with the settings file."""

import steps
import window as w

# The checkable items of the menu bar, each with the place the settings file
# keeps its state in, the state a missing key stands for, and the tick every
# start shows whatever the file holds (None: the start takes the tick from
# the file). The accessibility bridge of Qt 6.4 reports a menu
# item's tick but not that it can carry one, so the items are listed here.
PARAMETERS = "Параметры"
CHECKABLE = {
    "Сортировать по порядковому номеру": ("SpisokNormativov", "SortForNPItem", False, None),
    "Отображать номер по порядку": ("SpisokNormativov", "ShowNP", False, None),
    "Отображать информацию о закрытой расценке": ("SpisokNormativov", "ShowZakrNormaItem", False, None),
    "Отображать информацию о ресурсах-представителях": ("SpisokNormativov", "ShowInfoResursPredstavitelItem", False, None),
    "Отображать информацию о количестве расценок для  ресурса": ("SpisokNormativov", "ShowInfoResursForEdNormaItem", False, None),
    "Расширенный режим показа сборников": ("SelectTable", "ExtendedModeForSbornikItem", False, False),
    "Отображать два варианта книги": ("Kniga", "ShowVariantKniga", True, True),
    "Использовать режим Отменить/Вернуть": ("NB", "UseUndo", False, None),
    "Режим наличия обязательных атрибутов": ("NB", "ObyazatelAttributMode", False, None),
    "Автоматически изменять дату/время в ini-файле НБ": ("NB", "AutoChangeDateTimeInNBIni", False, None),
    "Словарь для быстрого ввода слов": ("Smeta", "T9", False, None),
}
KEPT = CHECKABLE


def checkable_items(s):
    """(menu path, accessible) of every enabled checkable item of the menu bar."""
    found = []
    for caption in CHECKABLE:
        item = s.menu_item(PARAMETERS, caption)
        if w.enabled(item):
            found.append(([PARAMETERS, caption], item))
        else:
            s.log(f"{caption}: disabled")
    return found


def restart(s):
    steps.quit_program(s)
    steps.reopen(s)


def stored_flags(s, items):
    """What the settings file holds for each item, by caption."""
    ini = s.ini()
    return {path[-1]: ini.flag(*KEPT[path[-1]][:3]) for path, _ in items}


def check_kept(s, items, want, before, switched):
    """After a restart the settings file holds the round's state for each item
    the round switched (the others keep what they held), and every tick agrees
    with the file, but for the items every start shows the same way."""
    ini = s.ini()
    faults = []
    for path, _ in items:
        caption = path[-1]
        section, key, default, start = KEPT[caption]
        stored, ticked = ini.flag(section, key, default), w.checked(s.menu_item(*path))
        if stored != (want if caption in switched else before[caption]) or ticked != (want if start is None else start):
            faults.append(f"{caption} after the restart: ticked {ticked}, {section}/{key} = {ini.get(section, key)!r}, "
                          f"switched {'on' if want else 'off'}")
    return faults


def switch_all(s, items, want, switched):
    """Clicks every item whose tick is not `want`, adding its caption to
    `switched`; answers what went wrong, item by item."""
    faults = []
    for path, _ in items:
        with s.step(("on: " if want else "off: ") + path[-1]):
            if w.checked(s.menu_item(*path)) == want:
                continue
            switched.add(path[-1])
            s.menu(*path)
            try:
                w.wait_until(lambda: w.checked(s.menu_item(*path)) == want, 3,
                             f"the tick of {path[-1]} to become {want}")
                section, key, default, _ = KEPT[path[-1]]
                w.wait_until(lambda: s.ini().flag(section, key, default) == want, 3,
                             lambda: f"{section}/{key} = {want} in the settings file (it is {s.ini().get(section, key)!r})")
            except AssertionError as e:
                faults.append(str(e))
                s.log(f"FAULT: {e}")
            steps.no_dialog(s)
    return faults


def run(s):
    steps.open_base(s)
    items = checkable_items(s)
    captions = [p[-1] for p, _ in items]
    assert "Использовать режим Отменить/Вернуть" in captions, captions
    s.log(f"checkable items: {captions}")
    faults = []
    for want in (True, False):
        before, switched = stored_flags(s, items), set()
        faults += switch_all(s, items, want, switched)
        restart(s)
        faults += check_kept(s, items, want, before, switched)
    assert not faults, "\n".join(faults)
