"""The calculation settings: "Параметры" > "Параметры расчета..." shows them,
"Принять" keeps the choice in the settings file and the dialog shows it the
next time; Escape changes nothing."""

import steps
import window as w

TITLE = "Параметры расчета"
HI_PRECISION = "Расчет укрупненных нормативов с повышенной точностью"


def calc_param(s, key):
    return s.ini().get("CalcParam", key)


def open_dialog(s):
    s.menu("Параметры", "Параметры расчета...")
    return s.window(TITLE)


def run(s):
    steps.open_base(s)
    with s.step("the dialog as the defaults fill it"):
        dialog = open_dialog(s)
        assert w.checked(w.find(dialog, "radio button", "Округлять цены ресурсов")), "rounded by default"
        assert not w.find_all(dialog, "text", "Точность расхождения", showing_only=True), \
            "the precision row is the check's"
    with s.step("Методика ДМБ and high precision, Принять"):
        s.click(w.find(dialog, "radio button", "Методика ДМБ"))
        s.click(w.find(dialog, "check box", HI_PRECISION))
        s.click(w.find(dialog, "push button", "Принять"))
        s.no_window(TITLE)
        w.wait_until(lambda: calc_param(s, "VariantCalc_OkruglCenaResurs") == "2", 10,
                     lambda: f"variant 2 stored (the file holds {calc_param(s, 'VariantCalc_OkruglCenaResurs')!r})")
        assert calc_param(s, "CalcUkrupWithHiPrecisionRound") == "1"
        assert calc_param(s, "bCalcOborud") == "0"
    with s.step("shown again; Escape"):
        dialog = open_dialog(s)
        assert w.checked(w.find(dialog, "radio button", "Методика ДМБ")), "the stored variant is shown"
        assert w.checked(w.find(dialog, "check box", HI_PRECISION))
        s.click(w.find(dialog, "radio button", "Не огруглять цены ресурсов"))
        s.key("Escape")
        s.no_window(TITLE)
        assert calc_param(s, "VariantCalc_OkruglCenaResurs") == "2", "a cancel stores nothing"
    steps.quit_program(s)
