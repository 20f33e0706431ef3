// The layout of the parameter dialog: ten tabs, their groups and controls.
// A control that carries a parameter has tag 1; labels, groups, tab sheets
// and panels have tag 0 (the merge panels of the "Объединение" tab and the
// copies on "Ширина" excepted).

#include "reportengine/ui/TPrmOutFrm.h"

#include "platform/ui/Choice.h"
#include "reportengine/CtBaseFormMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Captions here are Cyrillic literals, so they have to be decoded as UTF-8. Object names are plain
// ASCII and go through fromLatin1 instead, which maps one byte to one character and would garble a
// caption.
QString s(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Stamps the object name and the tag that binding relies on. The accessible name is set only when
// one is passed, so containers and labels keep Qt's default. The name may be empty, as for a group
// that nobody has to look up.
void mark(QWidget* w, const QString& name, int tag, const QString& accessible = {})
{
    w->setObjectName(name);
    w->setProperty("tag", tag);
    if (!accessible.isEmpty())
        w->setAccessibleName(accessible);
}

// Helpers that create a widget as a child of the given parent, mark it and append it to the
// parent's layout. The order of the calls is therefore the order on screen. Sheets, groups and
// panels stack their children vertically, a row puts them side by side. Qt's parent-child tree
// owns the widgets, so the returned pointers are for further set-up and not for deletion.
class Build {
public:
    // The dialog is kept as the first argument for ui::Choice in radios(); the other helpers work
    // from the parent they are given.
    explicit Build(QWidget* dialog) : m_dialog(dialog) {}

    // The page is created without a parent because addTab() reparents it into the tab widget. The
    // order of sheet() calls on one tab widget is the order of its tabs.
    QWidget* sheet(QTabWidget* tabs, const QString& name, const char* caption)
    {
        auto* w = new QWidget;
        mark(w, name, 0);
        // Sheets, groups and panels carry this flag; rows and nested tab widgets do not. A control
        // that must disappear together with its labels therefore needs a group, panel or sheet
        // around it, since a row is not marked as a container.
        w->setProperty("container", true);
        // A layout constructed with a widget installs itself on that widget, so the pointer need
        // not be kept. Without it add() would find no layout and the children would not be
        // arranged.
        new QVBoxLayout(w);
        tabs->addTab(w, s(caption));
        return w;
    }
    QTabWidget* tabs(QWidget* parent, const QString& name)
    {
        auto* t = new QTabWidget(parent);
        mark(t, name, 0);
        add(parent, t);
        return t;
    }
    QGroupBox* group(QWidget* parent, const char* caption, const QString& name = {})
    {
        auto* g = new QGroupBox(s(caption), parent);
        mark(g, name, 0);
        g->setProperty("container", true);
        new QVBoxLayout(g);
        add(parent, g);
        return g;
    }
    // A plain container without frame or margins, so its content lines up with the controls around
    // it. With tag 1 the panel counts as a parameter control itself: Panel_MergeEIA4PT has the key
    // MergeEIA4PT.
    QWidget* panel(QWidget* parent, const QString& name, int tag = 0)
    {
        auto* p = new QWidget(parent);
        mark(p, name, tag);
        p->setProperty("container", true);
        new QVBoxLayout(p);
        p->layout()->setContentsMargins(0, 0, 0, 0);
        add(parent, p);
        return p;
    }
    QCheckBox* check(QWidget* parent, const QString& name, const char* caption)
    {
        auto* c = new QCheckBox(s(caption), parent);
        mark(c, name, 1, s(caption));
        add(parent, c);
        return c;
    }
    // The button is not put into a button group here. Qt by itself makes radio buttons exclusive
    // among siblings of one parent, so buttons that sit under different parents must be joined by
    // the caller through ui::Choice.
    QRadioButton* radio(QWidget* parent, const QString& name, const char* caption)
    {
        auto* r = new QRadioButton(s(caption), parent);
        mark(r, name, 1, s(caption));
        add(parent, r);
        return r;
    }
    QLabel* label(QWidget* parent, const char* caption, const QString& name = {})
    {
        auto* l = new QLabel(s(caption), parent);
        mark(l, name, 0);
        add(parent, l);
        return l;
    }
    // An edit (or a combo box) after its label, on one line.
    QLineEdit* edit(QWidget* parent, const QString& name, const char* caption, int filter = -1)
    {
        // The caption becomes the accessible name only; the visible text comes from a separate
        // label() call made before this one on the same row.
        auto* e = new QLineEdit(parent);
        mark(e, name, 1, s(caption));
        // Zero counts as a real filter value, which is why "no filter" is -1. Without a filter the
        // property stays unset, as for the free text of the merge separator.
        if (filter >= 0)
            e->setProperty("filter", filter);
        add(parent, e);
        return e;
    }
    QComboBox* combo(QWidget* parent, const QString& name, const char* caption,
                     std::initializer_list<const char*> items)
    {
        auto* c = new QComboBox(parent);
        mark(c, name, 1, s(caption));
        // The order of the items fixes their indexes, and Qt selects the first one as soon as it
        // is added, so the combo box never starts out blank.
        for (const char* i : items)
            c->addItem(s(i));
        add(parent, c);
        return c;
    }
    // A row of widgets side by side inside parent.
    QWidget* row(QWidget* parent)
    {
        // A row has no object name and cannot be found by one. Its children have the row as their
        // parent, not the group around it, which matters for radio buttons.
        auto* r = new QWidget(parent);
        r->setProperty("tag", 0);
        auto* l = new QHBoxLayout(r);
        l->setContentsMargins(0, 0, 0, 0);
        add(parent, r);
        return r;
    }
    void checks(QWidget* parent, std::initializer_list<std::pair<const char*, const char*>> list)
    {
        // The pairs are object name first, caption second. The marginNames table in buildLayout()
        // has them the other way round.
        for (auto [name, caption] : list)
            check(parent, QString::fromLatin1(name), caption);
    }
    // The radio buttons of one choice.
    void radios(QWidget* parent, std::initializer_list<std::pair<const char*, const char*>> list)
    {
        // Every call opens a new, empty choice and fills it as the buttons are created. Two calls
        // give two independent choices, so buttons that exclude one another have to be in the same
        // list.
        QButtonGroup* choice = ui::Choice(m_dialog, {});
        for (auto [name, caption] : list)
            choice->addButton(radio(parent, QString::fromLatin1(name), caption));
    }
    // Takes up the free height so that the controls stay at the top of the page. Call it last: a
    // widget added afterwards would land below the gap, at the bottom edge.
    void stretch(QWidget* parent)
    {
        if (auto* box = qobject_cast<QBoxLayout*>(parent->layout()))
            box->addStretch(1);
    }

private:
    // A parent without a layout is skipped silently. The widget is still its child and gets
    // deleted with it, but has no managed position.
    void add(QWidget* parent, QWidget* w)
    {
        if (parent->layout())
            parent->layout()->addWidget(w);
    }
    QWidget* m_dialog;
};

} // namespace

// Builds the tabs from left to right and then the line of buttons. The variables r, p and g are
// reused for the current row, page and group, so a control lands wherever they point at that
// moment; set them before adding to a new place. The object names are the link to the parameters:
// renaming CheckBox_NormaBold would make binding look for another key than NormaBold. The digits
// in the TabSheet names do not follow the tab order.
void TPrmOutFrm::buildLayout()
{
    Build b(this);
    auto* top = new QVBoxLayout(this);
    PageControl_Params = new QTabWidget(this);
    mark(PageControl_Params, QStringLiteral("PageControl_Params"), 0);
    top->addWidget(PageControl_Params);
    // For ASCII names and keys only. It returns a QString, so that the + operators below build
    // names from prefix, key and suffix.
    const auto L = [](const char* latin) { return QString::fromLatin1(latin); };
    // The filter travels as an int because it ends up in a dynamic property of the edit, where -1
    // stands for none.
    const int decimal = int(KeyFilter::Decimal), integer = int(KeyFilter::Integer);

    // 1. Лист
    QWidget* t1 = b.sheet(PageControl_Params, L("TabSheet1"), "Лист");
    QWidget* r = b.row(t1);
    b.label(r, "Размер:");
    b.combo(r, L("ComboBox_PageSize"), "Размер:", {"A4", "A3"});
    QGroupBox* margins = b.group(t1, " Поля (см): ");
    const std::pair<const char*, const char*> marginNames[] = {
        {"Верхнее:", "MarginTopWidth"},
        {"Нижнее:", "MarginBottomWidth"},
        {"Правое:", "MarginRightWidth"},
        {"Левое:", "MarginLeftWidth"},
        {"Верхний колонтитул:", "MarginHeaderyWidth"},
        {"Нижний колонтитул:", "MarginFooteryWidth"},
    };
    // One line with two edits per margin, the PT one first: the key MarginTopWidth gives
    // Edit_MarginTopWidthPT and Edit_MarginTopWidthLS. The six entries make twelve parameters. The
    // keys must match those of the set letter for letter, otherwise binding hides the edit.
    for (auto [caption, key] : marginNames) {
        QWidget* line = b.row(margins);
        b.label(line, caption);
        b.edit(line, L("Edit_") + L(key) + L("PT"), caption, decimal);
        b.edit(line, L("Edit_") + L(key) + L("LS"), caption, decimal);
    }
    QGroupBox* orient = b.group(t1, " Ориентация: ");
    // The same two parameters appear again on the tab "Столбцы" as RadioButton2_..., in a choice
    // of their own.
    b.radios(orient, {{"RadioButton_OrientPortrait", "Узкая"}, {"RadioButton_OrientLandScape", "Широкая"}});
    b.stretch(t1);

    // 2. Вид
    QWidget* t2 = b.sheet(PageControl_Params, L("TabSheet2"), "Вид");
    // The inner pages are added to this nested tab widget, not to PageControl_Params. Passing the
    // wrong one to sheet() would turn an inner page into a main tab.
    QTabWidget* view = b.tabs(t2, L("PageControl2"));
    QWidget* p = b.sheet(view, L("TabSheet8"), "Общие");
    b.checks(p, {{"CheckBox_NormaBold", "Выделять норму полужирным шрифтом"},
                 {"CheckBox_RazdelCenter", "Центрировать строку раздела"},
                 {"CheckBox_NormaSplitByRow", "Разделять нормы строкой"},
                 {"CheckBox_UseGESNKodes", "Выводить коды норм и ресурсов в нотации ГЭСН"},
                 {"CheckBox_NormaShadow", "Выделять норму серым"},
                 {"CheckBox_RazdelShowIfEmpty", "Выводить пустые разделы"},
                 {"CheckBox_NormaKodBold", "Выделять код нормы полужирным шрифтом"},
                 {"CheckBox_ZTMItalic", "Выделять затраты труда и зар.плату машинистов курсивом"}});
    b.stretch(p);
    p = b.sheet(view, L("TabSheet9"), "Лок.Смета / Рес.расчет");
    b.checks(p, {{"CheckBox_GrayRazdelLS", "Выделять наименование раздела серым"},
                 {"CheckBox_GraySmetaKonzLS", "Выделять концовку сметы серым"},
                 {"CheckBox_GrayRazdelKonzLS", "Выделять концовку раздела серым"}});
    b.stretch(p);
    p = b.sheet(view, L("TabSheet10"), "План произв. / Рес.расчет с уровня стройки");
    QGroupBox* g = b.group(p, " Для одной сметы: ");
    b.checks(g, {{"CheckBox_GrayRazdelPPSingle", "Выделять наименование раздела серым"},
                 {"CheckBox_GraySmetaPPSingle", "Выделять наименование сметы серым"},
                 {"CheckBox_GrayRazdelKonzPPSingle", "Выделять концовку раздела серым"},
                 {"CheckBox_GraySmetaKonzPPSingle", "Выделять концовку сметы серым"}});
    g = b.group(p, " Для нескольких смет: ");
    // The captions repeat those of the group above and the suffix PP instead of PPSingle makes the
    // difference. The last two boxes also come in the opposite order, so match them by name and
    // not by position.
    b.checks(g, {{"CheckBox_GrayRazdelPP", "Выделять наименование раздела серым"},
                 {"CheckBox_GraySmetaPP", "Выделять наименование сметы серым"},
                 {"CheckBox_GraySmetaKonzPP", "Выделять концовку сметы серым"},
                 {"CheckBox_GrayRazdelKonzPP", "Выделять концовку раздела серым"}});
    b.stretch(p);
    QWidget* lines = b.sheet(view, L("TabSheet11"), "Линии");
    g = b.group(lines, " Сетка таблицы ");
    b.radios(g, {{"RadioButton_TablSetkaHide", "Не показывать"},
                 {"RadioButton_TablSetkaShowAll", "Показывать полностью"},
                 {"RadioButton_TablSetkaShowPart", "Показывать частично:"}});
    // These boxes share the group box with the radio buttons but are not in their choice, so both
    // kinds of lines can be on together.
    b.checks(g, {{"CheckBox_TablSetkaShowPartVert", "Вертикальные разделительные линии"},
                 {"CheckBox_TablSetkaShowPartHoriz", "Горизонтальные разделительные линии"}});
    b.check(lines, L("CheckBox_TablSetkaShowPartHorizForNorma"), "Горизонтальные разделительные линии для норм");
    b.stretch(lines);
    p = b.sheet(view, L("TabSheet12"), "Печать сборников");
    b.check(p, L("CheckBox_SbrnShowDeficeInsteadtZero"), "Выводить дефис при отсутствии значения");
    g = b.group(p, "Единицы измерения");
    b.radios(g, {{"RadioButton_SbrnShowEIFromLines", "Показать отдельной строкой"},
                 {"RadioButton_SbrnDelimeterEIComa", "Разделитель - запятая"}});
    b.check(g, L("CheckBox_SbrnSelectEIBracket"), "Выделять скобкой");
    b.check(p, L("CheckBox_RayonVOdnoyStroke"), "Выводить районы с одинаковой ценой в одну строку ");
    g = b.group(p, "Общая часть наименования расценки");
    b.checks(g, {{"CheckBox_SbrnShowObshChast", "Не выводить отдельно"},
                 {"CheckBox_ObshChastBold", "Выделить жирным шрифтом"}});
    g = b.group(p, "Неучтенные ресурсы");
    b.checks(g, {{"CheckBox_SbrnNoShowC999", "Не выводить C999-..."},
                 {"CheckBox_SbrnShowBracketForResurs", "Выделять скобкой"},
                 {"CheckBox_SbrnShowItalicForResurs", "Выделять курсивом"},
                 {"CheckBox_NeuchtResFontAdj", "Шрифт на 1пт. меньше расценки"},
                 {"CheckBox_ResShowDeficeInsteadtZero", "Дефис при отсутствии значения"}});
    g = b.group(p, "Название таблицы");
    b.check(g, L("CheckBox_TablUpperCase"), "Заглавными буквами");
    // This sets a mark and nothing more: Qt gives a dynamic property of this name no meaning, so
    // the line itself does not disable the box.
    b.check(g, L("CheckBox_ShifrDeatatchName"), "Шифр отделить от названия")->setProperty("alwaysDisabled", true);
    g = b.group(p, "Оглавление");
    b.checks(g, {{"CheckBox_CentrNaimRazdel", "Центрировать названия"},
                 {"CheckBox_ShowHeaderFirstOnly", "Выводить шапку после каждого элемента"}});
    b.check(g, L("CheckBox_ShowFirstElementBeforeTable"), "Первый элемент перед таблицей")
        ->setToolTip(s("Если установлен данный параметр, то первый элемент оглавления выводится перед таблицей.\n"
                       "В противном случае - все элементы попадают внутрь таблицы."));
    g = b.group(p, "Измеритель");
    b.radios(g, {{"RadioButton_Add1WithSpace", "Добавлять \"1\""},
                 {"RadioButton_Delete1WithSpace", "Удалять \"1\""},
                 {"RadioButton_NotChangedIzmeritel", "Не изменять"}});
    b.stretch(p);
    p = b.sheet(view, L("TabSheet13"), "Выборка ресурсов");
    b.checks(p, {{"CheckBox_CenterPriseColumns", "Центрировать ценовые колонки"},
                 {"CheckBox_ShowTarif", "Выводить затраты рабочих как тарифную сетку"},
                 {"CheckBox_NoShowPricesCols", "Не выводить ценовые колонки"}});
    b.stretch(p);
    p = b.sheet(view, L("TabSheet14"), "Шрифты");
    g = b.group(p, " Шрифты элементов оглавления ");
    // Created with three columns and no rows; the rows belong to bindFontList(). Build has no
    // helper for tables, so marking and adding to the layout are done by hand. The key is
    // FontSize.
    auto* fonts = new QTableWidget(0, 3, g);
    mark(fonts, L("ValueListEditor_FontSize"), 1, s("Шрифты элементов оглавления"));
    fonts->setHorizontalHeaderLabels({s("Раздел"), s("Шрифт"), QString()});
    fonts->verticalHeader()->hide();
    g->layout()->addWidget(fonts);
    // An empty caption leaves just the frame, which sets the two basic font settings apart from
    // the list above.
    g = b.group(p, "");
    r = b.row(g);
    b.label(r, "Название шрифта:");
    b.combo(r, L("ComboBox_FontName"), "Название шрифта:", {"Verdana", "Times New Roman"});
    r = b.row(g);
    b.label(r, "Размер основного шрифта:");
    b.edit(r, L("Edit_FontSizeBasic"), "Размер основного шрифта:", integer);
    // The inner tabs open on "Линии" instead of the first page. That page has its own variable
    // because p has been reassigned several times since.
    view->setCurrentWidget(lines);

    // 3. Шапка (of the document)
    QWidget* t5 = b.sheet(PageControl_Params, L("TabSheet5"), "Шапка");
    QTabWidget* head = b.tabs(t5, L("PageControl3"));
    p = b.sheet(head, L("TabSheet16"), "Дата");
    g = b.group(p, " Дата расчета в текущем уровне цен: ");
    QRadioButton* current = b.radio(g, L("RadioButton_DateCurrent"), "Текущая");
    r = b.row(g);
    // One button sits in the group box and the other in the row beside its month and year. As they
    // have different parents, Qt would not exclude one when the other is chosen; the explicit
    // choice does that.
    ui::Choice(this, {current, b.radio(r, L("RadioButton_DateDefine"), "Задать:")});
    // The index equals the month number: 0 is the whole year, 1 to 12 are the months and 13 to 16
    // the quarters. "Март" has index 3 and "2-й квартал" index 14. Inserting an item would shift
    // those after it.
    b.combo(r, L("ComboBox_DateDefineMonth"), "Задать:",
            {"- весь год -", "Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август", "Сентябрь",
             "Октябрь", "Ноябрь", "Декабрь", "1-й квартал", "2-й квартал", "3-й квартал", "4-й квартал"});
    // A line edit despite the prefix of its name, so control<QComboBox>() returns null for it. The
    // class has to be taken from the widget and not from the name.
    b.edit(r, L("ComboBox_DateDefineYear"), "год", integer);
    b.label(r, "год", L("LabelYear"));
    g = b.group(p, " Выводить форму в уровне цен: ");
    b.radios(g, {{"RadioButton_ShapkaKonzPriceLevelAuto", "Авто"},
                 {"RadioButton_ShapkaKonzPriceLevelBasic", "Базисный"},
                 {"RadioButton_ShapkaKonzPriceLevelCurrent", "Текущий"}});
    b.stretch(p);
    p = b.sheet(head, L("TabSheet17"), "Колонтитул");
    b.checks(p, {{"CheckBox_KolontitulShowTelFax", " Выводить телефон фирмы изготовителя программного комплекса"},
                 {"CheckBox_ShowKolontitul", "Выводить колонтитул"}});
    b.stretch(p);
    p = b.sheet(head, L("TabSheet18"), "Вид");
    b.check(p, L("CheckBox_UseKS2Shapka"), "Использовать шапку формы КС-2");
    const std::pair<const char*, const char*> hides[] = {
        {"NaimStroykaHide", "Не выводить строку \"Наименование стройки\""},
        {"NaimObjectHide", "Не выводить строку \"Наименование объекта\""},
        {"OsnovanieHide", "Не выводить строку \"Основание\""},
        {"DogovorNumHide", "Не выводить строку \"Номер договора\""},
        {"DogovorDateHide", "Не выводить строку \"Дата договора\""},
    };
    // Each entry gives two boxes on one line: NaimObjectHide becomes CheckBox_NaimObjectHide and
    // CheckBox_NaimObjectHideIfEmpty. A new entry needs both keys in the parameter set, or the box
    // whose key is absent will be hidden.
    for (auto [key, caption] : hides) {
        r = b.row(p);
        b.check(r, L("CheckBox_") + L(key), caption);
        b.check(r, L("CheckBox_") + L(key) + L("IfEmpty"), "если пустое");
    }
    b.check(p, L("CheckBox_AddToSmetaNaimNA"), "Добавить к наименованию сметы \"на\"");
    b.stretch(p);
    p = b.sheet(head, L("TabSheet20"), "Расчетные строки");
    b.check(p, L("CheckBox_AddToShapkaKonzLines"), "Выводить расчетные строки в шапку");
    g = b.group(p, " Единица вывода ценовых показателей: ");
    b.radios(g, {{"RadioButton_ShapkaKonzLinesEIAuto", "Авто"},
                 {"RadioButton_ShapkaKonzLinesEI1", "Рубль"},
                 {"RadioButton_ShapkaKonzLinesEI1000", "Тысяча рублей"}});
    b.check(p, L("CheckBox_AddToShapkaEconomPokazat"), "Выводить технико-экономический показатель");
    b.stretch(p);

    // 4. Шапка (of the table)
    QWidget* t3 = b.sheet(PageControl_Params, L("TabSheet3"), "Шапка");
    // This tab has the same caption as the one before it, but holds the settings of the table
    // heading. Tell the two apart by name, TabSheet5 and TabSheet3, and not by caption.
    b.check(t3, L("CheckBox_ShowColsNums"), "Выводить номера столбцов");
    g = b.group(t3, " Выводить на каждой странице ");
    b.radios(g, {{"RadioButton_ShowOnPagesHeader", "Заголовок"},
                 {"RadioButton_ShowOnPagesHeaderNum", "Заголовок и номера столбцов"},
                 {"RadioButton_ShowOnPagesNum", "Только номера столбцов"}});
    r = b.row(t3);
    b.label(r, "Толщина линий шапки:");
    b.combo(r, L("ComboBox_HeaderLineWidth"), "Толщина линий шапки:", {"тонкая", "толстая"});
    r = b.row(t3);
    b.label(r, "Размер шрифта шапки:");
    b.edit(r, L("Edit_FontSizeHeader"), "Размер шрифта шапки:", integer);
    b.stretch(t3);

    // 5. Столбцы
    QWidget* t7 = b.sheet(PageControl_Params, L("TabSheet7"), "Столбцы");
    r = b.row(t7);
    b.label(r, "Размер листа:");
    // Has the same key, PageSize, as ComboBox_PageSize on the first tab; the digit stands before
    // the underscore and so is not part of the key. Keep the items and their order equal in both
    // boxes.
    b.combo(r, L("ComboBox2_PageSize"), "Размер листа:", {"A4", "A3"});
    r = b.row(t7);
    b.label(r, "Ориентация:");
    b.radios(r, {{"RadioButton2_OrientPortrait", "Узкая"}, {"RadioButton2_OrientLandScape", "Широкая"}});
    QTabWidget* cols = b.tabs(t7, L("PageControl4"));
    p = b.sheet(cols, L("TabSheet21"), "Показать / Скрыть");
    // One list per page size and orientation suffix, and none is hidden here. The formats are
    // spelled out in this loop while the two loops below use kPageFormats, so a new format has to
    // be added in both places.
    for (const char* f : {"A4PT", "A3PT", "A4LS", "A3LS"}) {
        auto* list = new QListWidget(p);
        mark(list, L("CheckListBox_ColsShow") + L(f), 1, s("Показать / Скрыть"));
        p->layout()->addWidget(list);
    }
    QWidget* widths = b.sheet(cols, L("TabSheet22"), "Ширина");
    for (const char* f : kPageFormats) {
        auto* table = new QTableWidget(0, 2, widths);
        // Shares its key with the list of the previous page: CheckListBox_ColsShowA4PT and
        // ValueListEditor_ColsShowA4PT both give ColsShowA4PT. The widget's class tells whether
        // the visibility or the widths of the columns are meant.
        mark(table, L("ValueListEditor_ColsShow") + L(f), 1, s("Ширина"));
        table->setHorizontalHeaderLabels({s("Столбец"), s("Ширина (см)")});
        table->verticalHeader()->hide();
        widths->layout()->addWidget(table);
    }
    // Copies of one format's merge controls, never bound: they keep the tab.
    QWidget* copies = b.panel(widths, L("PanelMergeCopies"));
    // Hidden explicitly, so showing the page does not bring the panel up with it.
    copies->setHidden(true);
    for (const char* name : {"CheckBoxMergeWithNaim", "CheckBoxMergeWithNaimShifr", "CheckBoxMergeWithNaimEI",
                             "RadioButtonMergeWithNaimEIBreakLF", "RadioButtonMergeWithNaimEIBreakStr",
                             "CheckBoxMergeWithExecutor", "CheckBoxMergeKolvoAndStoim"}) {
        auto* c = new QCheckBox(copies);
        // The names have no underscore and thus yield no key, although the tag is positive. With
        // an underscore, CheckBoxMergeWithNaimA4PT would become a second control for the parameter
        // MergeWithNaimA4PT. Plain check boxes also stand in for the radio buttons, as they are
        // never seen.
        mark(c, L(name) + L("A4PT"), 1);
        copies->layout()->addWidget(c);
    }
    p = b.sheet(cols, L("TabSheet23"), "Объединение");
    for (const char* f : kPageFormats) {
        // Each format gets a complete panel of its own, and the suffix goes to the end of every
        // name in it. The four panels lie one below another in the same page.
        const QString fmt = L(f);
        QWidget* panel = b.panel(p, L("Panel_ColsMerge") + fmt);
        b.check(panel, L("CheckBox_MergeWithNaim") + fmt, "Объединить со столбцом \"Наименование\":");
        b.check(panel, L("CheckBox_MergeWithNaimShifr") + fmt,
                fmt == L("A4PT") ? "столбец \"Шифр / Обоснование\" (отделить переводом строки)"
                                 : "столбец \"Шифр\" (отделить переводом строки)");
        b.check(panel, L("CheckBox_MergeWithNaimEI") + fmt, "столбец \"Единица измерения\"");
        // Tag 1 gives the panel itself a key, unlike the panel around it. It keeps the separator
        // settings together under the box for the unit of measure.
        QWidget* ei = b.panel(panel, L("Panel_MergeEI") + fmt, 1);
        QRadioButton* lf = b.radio(ei, L("RadioButton_MergeWithNaimEIBreakLF") + fmt, "Отделить переводом строки");
        QWidget* line = b.row(ei);
        // The second button shares a row with its edit and so has another parent than the first;
        // the choice joins them. It is created anew for each format, so the formats do not affect
        // one another.
        ui::Choice(this, {lf, b.radio(line, L("RadioButton_MergeWithNaimEIBreakStr") + fmt, "Отделить строкой:")});
        // No key filter, since a separator may be any text. Its key ends in BreakString plus the
        // format, that of the radio button in BreakStr plus the format; they are two different
        // parameters.
        b.edit(line, L("Edit_MergeWithNaimEIBreakString") + fmt, "Отделить строкой:");
        b.check(panel, L("CheckBox_MergeWithExecutor") + fmt, "столбец \"Исполнители\"");
        b.check(panel, L("CheckBox_MergeKolvoAndStoim") + fmt, "Объединять столбцы \"Количество\" и \"Стоимость\"");
    }
    b.stretch(p);
    p = b.sheet(cols, L("TabSheet24"), "Дополнительно");
    b.checks(p, {{"CheckBox_ShowEdColInPLBasic", "Выводить в Ед. колонках цены в базисном уровне"},
                 {"CheckBox_AutoEnlargePriceColumnWidth", "Автоматически увеличивать ширину ценовых колонок"}});
    b.stretch(p);
    // Opens the inner tabs on "Ширина", the second page, rather than on the first.
    cols->setCurrentWidget(widths);

    // 6. Строки
    QWidget* t6 = b.sheet(PageControl_Params, L("TabSheet6"), "Строки");
    QTabWidget* rows = b.tabs(t6, L("PageControl5"));
    p = b.sheet(rows, L("TabSheet25"), "Общие");
    b.checks(p, {{"CheckBox_ShowObiemFormula", "Показывать формулу объема"},
                 {"CheckBox_HideNormaIfZero", "Скрыть норму, если расход нулевой"},
                 {"CheckBox_ShowPriceFormula", "Показывать формулу ценообразования"},
                 {"CheckBox_HideNormaIfZeroSaveNums", "Сохранять нумерацию"},
                 {"CheckBox_ShowKodPrimechanie", "Выводить примечание к коду нормы"},
                 {"CheckBox_ShowExecutorsForNorma", "Показывать исполнителей по каждой норме"}});
    b.stretch(p);
    p = b.sheet(rows, L("TabSheet27"), "Выводить к каждой норме");
    b.checks(p, {{"CheckBox_ShowPlan", "Строку \"Сметная прибыль / Плановые накопления\""},
                 {"CheckBox_ShowTotalWithNRSP", "Строку \"Всего с НР и СП\""},
                 {"CheckBox_ShowNakl", "Строку \"Накладные расходы\""},
                 {"CheckBox_ShowZPR", "Строку \"Зарплата рабочих\""},
                 {"CheckBox_ShowMash", "Строку \"Эксплуатация машин\""},
                 {"CheckBox_ShowZPM", "Строку \"в т.ч. зарплата машинистов\""},
                 {"CheckBox_ShowMater", "Строку \"Материалы\""},
                 {"CheckBox_ShowPopravsToNorma", "Поправки"},
                 {"CheckBox_UseCNotation", "использовать С1-нотацию"},
                 {"CheckBox_ShowMaterVspomMontazh", "Строку \"в т.ч. Вспомогательные материалы на монтаж\""}});
    b.stretch(p);
    p = b.sheet(rows, L("TabSheet28"), "Начисления");
    b.radios(p, {{"RadioButton_ShowNachislSeparateGlobal", "Выводить глобальные отдельно и измененные к каждой норме"},
                 {"RadioButton_ShowNachislNone", "Скрыть"},
                 {"RadioButton_ShowNachislAllToNorma", "Выводить все к норме"}});
    b.stretch(p);
    p = b.sheet(rows, L("TabSheet29"), "Ресурсы");
    // CheckBox2_UseCNotation in this list has the same key as CheckBox_UseCNotation on "Выводить к
    // каждой норме", so the two boxes stand for one parameter.
    b.checks(p, {{"CheckBox_HideZTIfZero", "Скрыть затраты труда, если расход нулевой"},
                 {"CheckBox_ShowResources", "Показывать ресурсы"},
                 {"CheckBox_HideNeuchtRes", "Скрыть неучтенные ресурсы"},
                 {"CheckBox_HideResourceIfZero", "Скрыть ресурсы, если расход нулевой"},
                 {"CheckBox_HideZPMAndMechForRes", "Скрыть для механизмов зарплату и кол-во механизаторов"},
                 {"CheckBox_HideResourceIfPriceZeroBas", "Скрыть ресурсы, если БАЗОВАЯ цена нулевая"},
                 {"CheckBox_ShowExcludedResourcesToNorma", "Выводить вычтенные ресурсы"},
                 {"CheckBox2_UseCNotation", "использовать С1-нотацию"},
                 {"CheckBox_HideResourceIfPriceZeroCur", "Скрыть ресурсы, если ТЕКУЩАЯ цена нулевая"},
                 {"CheckBox_ExcludedResourcesSplitByLine", "Разделять вычтенные ресурсы переводом строки"}});
    b.stretch(p);
    p = b.sheet(rows, L("TabSheet30"), "Цены ресурсов");
    g = b.group(p, " Выводить цены ресурсов: ");
    b.radios(g, {{"RadioButton_ResourcesPricesAuto", "Авто"},
                 {"RadioButton_ResourcesPricesShow", "Выводить"},
                 {"RadioButton_ResourcesPricesHide", "Не выводить"}});
    b.stretch(p);

    // 7. Концовка
    QWidget* t4 = b.sheet(PageControl_Params, L("TabSheet4"), "Концовка");
    QTabWidget* ending = b.tabs(t4, L("PageControl6"));
    p = b.sheet(ending, L("TabSheet31"), "Общие");
    b.checks(p, {{"CheckBox_KonzShowVozvrat", "Выводить возврат"},
                 {"CheckBox_KonzShowNRSPofZPR", "Выводить НР и СП от оплаты труда рабочих"},
                 {"CheckBox_KonzHideIfZeroValue", "Скрыть расчетные строки с нулем в столбце \"Значение\""}});
    b.stretch(p);
    // Adds the same six boxes for a given suffix. It is called with LS, PPSingle and PP, which
    // makes 18 parameters; ShowRazdelKonz, for example, becomes CheckBox_ShowRazdelKonzLS. A new
    // entry needs a key for all three suffixes.
    const auto endingChecks = [&](QWidget* parent, const QString& sfx) {
        // Two entries have the same caption. The first belongs to the ending of a section and the
        // second to that of an estimate, in the order of the two lines above them.
        const std::pair<const char*, const char*> list[] = {
            {"ShowRazdelKonz", "Выводить концовку для каждого раздела"},
            {"ShowPrcInfoRazdelKonz", "Выводить для концовки раздела значения начислений"},
            {"ShowPrcInfoSmetaKonz", "Выводить для концовки сметы значения начислений"},
            {"ShowPrcInfoNRSPRazdelKonz", "Расшифровка НР и СП"},
            {"ShowPrcInfoNRSPSmetaKonz", "Расшифровка НР и СП"},
            {"ShowRazdelKonzItogoOnly", "Выводить в концовку раздела только ИТОГО"},
        };
        for (auto [key, caption] : list)
            b.check(parent, L("CheckBox_") + L(key) + sfx, caption);
    };
    p = b.sheet(ending, L("TabSheet32"), "Лок.Смета / Рес.расчет");
    endingChecks(p, L("LS"));
    b.stretch(p);
    p = b.sheet(ending, L("TabSheet33"), "План производства / Рес.расчет с уровня стройки");
    g = b.group(p, " Для одной сметы: ");
    endingChecks(g, L("PPSingle"));
    g = b.group(p, " Для нескольких смет: ");
    // Stands outside the shared list because this group alone has it: an ending per estimate makes
    // sense only with several estimates.
    b.check(g, L("CheckBox_ShowSmetaKonzPP"), "Выводить концовку для каждой сметы");
    endingChecks(g, L("PP"));
    b.stretch(p);

    // 8. Подписи
    p = b.sheet(PageControl_Params, L("TabSheet19"), "Подписи");
    b.checks(p, {{"CheckBox_PodpisShowSostavlena", "Выводить строку \"Составлена\""},
                 {"CheckBox_PodpisShowGlavInzhKomplProj", "Выводить строку \"Главный инженер комплексного проекта\""},
                 {"CheckBox_PodpisShowGlavInzh", "Выводить строку \"Главный инженер\""},
                 {"CheckBox_PodpisShowSostavil", "Выводить строку \"Составил\""},
                 {"CheckBox_PodpisShowProveril", "Выводить строку \"Проверил\""}});
    b.stretch(p);

    // 9. Excel
    p = b.sheet(PageControl_Params, L("TabSheet15"), "Excel");
    b.checks(p, {{"CheckBox_ExcelVisibleMode", "Сделать Excel видимым при выпуске формы (сильно замедляет выпуск)"},
                 {"CheckBox_ExcelSimplyLinkEdAndUrPrices",
                  "По упрощенной схеме связать цены с учетом расхода и цены за единицу"},
                 {"CheckBox_ExcelShowListOfResources", "Вывести лист с ресурсами"}});
    // The panel makes the edit and its two labels one container. If the set has no ExcelSleepTime,
    // the edit is hidden and the panel follows, so the labels do not remain alone on the page.
    QWidget* wait = b.panel(p, L("PanelExcelSleep"));
    r = b.row(wait);
    b.label(r, "Время ожидания Excel (замедляет выпуск):");
    // Also a line edit, in spite of the CheckBox prefix; it takes whole milliseconds.
    b.edit(r, L("CheckBox_ExcelSleepTime"), "Время ожидания Excel (замедляет выпуск):", integer);
    b.label(r, "миллисекунды");
    b.stretch(p);

    // 10. Поправки
    p = b.sheet(PageControl_Params, L("TabSheet26"), "Поправки");
    b.check(p, L("CheckBox_NoShowNumberSbornikForDiapason"), "Не показывать номер сборника для диапазонов");
    b.stretch(p);
    PageControl_Params->setCurrentIndex(0);

    // Below the tabs.
    auto* bottom = new QHBoxLayout;
    // The layout is created without a parent and passes into the ownership of the dialog's layout
    // here.
    top->addLayout(bottom);
    CheckBox_Default = new QCheckBox(s("Использовать по умолчанию"), this);
    // Tag 0 keeps the box out of the parameters. Its name contains an underscore and would
    // otherwise yield the key Default; the same goes for the buttons below.
    mark(CheckBox_Default, L("CheckBox_Default"), 0, CheckBox_Default->text());
    bottom->addWidget(CheckBox_Default);
    BitBtn_SetDefault = new QPushButton(QStringLiteral("↺"), this);
    mark(BitBtn_SetDefault, L("BitBtn_SetDefault"), 0, s("Восстановить \"фабричные\" параметры"));
    // The button shows nothing but an arrow, so the tooltip and the accessible name have to say
    // what it does.
    BitBtn_SetDefault->setToolTip(s("Восстановить \"фабричные\" параметры"));
    bottom->addWidget(BitBtn_SetDefault);
    BitBtn_SaveAll = new QPushButton(s("Сохранить ..."), this);
    BitBtn_LoadAll = new QPushButton(s("Загрузить ..."), this);
    // Both buttons are created even though they are not shown, so the member pointers are valid
    // for code that uses them. A hidden widget takes no room in the layout, and the explicit
    // hiding survives the showing of the dialog.
    for (QPushButton* hidden : {BitBtn_SaveAll, BitBtn_LoadAll}) {
        mark(hidden, hidden == BitBtn_SaveAll ? L("BitBtn_SaveAll") : L("BitBtn_LoadAll"), 0, hidden->text());
        hidden->setHidden(true);
        hidden->setEnabled(false);
        bottom->addWidget(hidden);
    }
    // Pushes the three closing buttons to the right edge, away from the default box and the reset
    // button.
    bottom->addStretch(1);
    BitBtn_Ok = new QPushButton(s("Выпустить"), this);
    BitBtn_Cancel = new QPushButton(s("Отменить"), this);
    BitBtn_Help = new QPushButton(s("Справка"), this);
    // The pairs are written out as std::pair because a range-for cannot deduce an element type
    // from bare nested braces.
    for (auto [button, name] : {std::pair{BitBtn_Ok, "BitBtn_Ok"}, std::pair{BitBtn_Cancel, "BitBtn_Cancel"},
                                std::pair{BitBtn_Help, "BitBtn_Help"}}) {
        mark(button, L(name), 0, button->text());
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit
        // could then press one. For these three that would release or close the form in the middle
        // of typing.
        button->setAutoDefault(false);
        bottom->addWidget(button);
    }
}
