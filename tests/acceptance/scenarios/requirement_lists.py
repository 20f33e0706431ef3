"""The resource requirement lists after "Выборка ресурсов": a threshold that is not a number is
refused and nothing is written; "Все сборники" with the specific weight 2,5 % is kept in
[VyborkaResurs]; both lists pass their parameter dialogs into SM_R/RAB/DOC, where LibreOffice
finds in "PotrebResurs" the region of the estimate, the kinds in order and the
material's release price of component 6, and in "PotrebResursEh" the titles of its tables."""

import os

import documents
import steps
import window as w
from price_list_regions import HOST, HOST_CAPTION, cells, shown_document

SELECTION = "Выборка ресурсов"


def run(s):
    ini = s.ini_path()
    os.makedirs(os.path.dirname(ini), exist_ok=True)
    with open(ini, "wb") as f:
        f.write(b"[Main]\r\n")
    docs = os.path.join(s.root, "SM_R", "RAB", "DOC")
    s.start_host(HOST, HOST_CAPTION, ini, docs, s.base_folder("G"))

    with s.step("a threshold that is not a number"):
        s.click(w.find(s.main, "push button", "Выборка ресурсов"))
        dialog = s.window(SELECTION)
        assert w.checked(w.find(dialog, "radio button", "Текущий сборник"))
        assert w.checked(w.find(dialog, "check box", "Кроме начислений (Н)"))
        s.click(w.find(dialog, "radio button", "Все сборники"))
        s.click(w.find(dialog, "check box", "Удельный вес ресурса >="))
        edit = w.wait_until(lambda: next((e for e in w.find_all(dialog, "text") if w.enabled(e)), None), 5,
                            "the specific weight editable")
        s.click(edit)
        s.type("два")
        s.click(w.find(dialog, "push button", "Выборка"))
        steps.answer(s, steps.box(s, 'Значение "два" поля Удельный вес ресурса не является числом'), "Ok")
        assert "VyborkaResurs" not in s.ini().sections

    with s.step("the selection kept and both lists written"):
        s.click(edit)
        s.key("ctrl+a")
        s.type("2,5")
        s.click(w.find(dialog, "push button", "Выборка"))
        s.no_window(SELECTION)
        for title in ("Ведомость потр.рес.", "Выборка ресурсов расширенная"):
            form = s.window(f'Параметры формы "{title}"')
            s.click(w.find(form, "push button", "Выпустить"))
            s.no_window(form.name)
        shown = w.wait_until(lambda: shown_document(s) if (shown_document(s) or "").startswith("Документы: ") else None,
                             30, "the documents named")
        paths = shown[len("Документы: "):].split("; ")
        assert len(paths) == 2 and all(os.path.dirname(p) == docs for p in paths), paths
        ini_file = s.ini()
        assert ini_file.get("VyborkaResurs", "VidDiapason") == "1", ini_file.sections
        assert ini_file.get("VyborkaResurs", "UseUdelVes") == "1"
        assert ini_file.get("VyborkaResurs", "UdelVes") == "2,5"

    with s.step("the documents read by LibreOffice"):
        short, extended = documents.read_back(paths)
        texts = [c[0] for c in cells(short)]
        assert "Цены по районам (зонам), руб" in texts, texts[:12]
        assert "01" in texts[:12], texts[:12]
        kinds = [texts.index(t) for t in ("Затраты труда рабочих-строителей", "Машины и механизмы",
                                          "Материальные ресурсы")]
        assert kinds == sorted(kinds), kinds
        at = texts.index("Бетон тяжелый, класс B15")
        assert texts[at + 1:at + 4] == ["т", "1 234,50", "1 100,00"], texts[at - 1:at + 4]
        whole = "".join(extended.itertext())
        for title in ("ПОКАЗАТЕЛИ ЧАСОВОЙ ОПЛАТЫ ТРУДА РАБОЧИХ-СТРОИТЕЛЕЙ",
                      "СМЕТНЫЕ РАСЦЕНКИ НА ЭКСПЛУАТАЦИЮ СТРОИТЕЛЬНЫХ МАШИН И МЕХАНИЗМОВ",
                      "СМЕТНЫЕ ЦЕНЫ НА МАТЕРИАЛЫ, ИЗДЕЛИЯ И КОНСТРУКЦИИ"):
            assert title in whole, title
