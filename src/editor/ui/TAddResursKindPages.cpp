/*
 * Builds the part of the position editor that changes with the kind of resource, and switches it
 * between kinds. Build first gives names to the dialog's unnamed labels, because everything after
 * that finds widgets by object name; then it adds buttons, cost captions, menus and the contents
 * of the stacked pages, keeping pointers to them. Apply later takes a finished layout and sets
 * visibility, captions, hints and the current page, without creating anything. Build must
 * therefore run first, and once per dialog. Signals are not connected here; the dialog does that
 * through the stored pointers.
 */
#include "editor/ui/TAddResursKindPages.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// Returns the pointer with its own type, so a widget can be created, named and stored in one
// expression.
template <class W> W* objectNamed(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel* namedLabel(const char* name, const QString& text)
{
    return objectNamed(new QLabel(text), name);
}

QToolButton* namedTool(const char* name, const QString& text, const QString& hint = {})
{
    auto* b = objectNamed(new QToolButton, name);
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

// The grid layout under `layout` that holds w.
QGridLayout* gridOf(QLayout* layout, QWidget* w)
{
    // Items that hold a widget or a spacer have no layout, so the recursion below often arrives
    // with null and ends here.
    if (!layout)
        return nullptr;
    // indexOf sees only the direct items of a layout, so a grid counts as found only if w sits in
    // one of its own cells.
    if (auto* grid = qobject_cast<QGridLayout*>(layout); grid && grid->indexOf(w) >= 0)
        return grid;
    // Nested layouts are searched depth first. Layouts that belong to child widgets are not
    // entered.
    for (int i = 0; i < layout->count(); ++i)
        if (QGridLayout* found = gridOf(layout->itemAt(i)->layout(), w))
            return found;
    return nullptr;
}

// Finds a page by object name. Null means the stack has no such page; Build then leaves that
// page's controls uncreated and Apply keeps the current page.
QWidget* pageOf(QStackedWidget& stack, const char* name)
{
    for (int i = 0; i < stack.count(); ++i)
        if (stack.widget(i)->objectName() == QLatin1String(name))
            return stack.widget(i);
    return nullptr;
}

} // namespace

// The dialog must already have its edits and its layout, since they are found by name and new
// widgets are placed next to them. Widgets made without a parent get one when they are added to a
// layout that belongs to a widget.
void TAddResursKindPages::Build(QDialog& dialog, QStackedWidget& stack, QBoxLayout& costs, QBoxLayout& masses)
{
    // The labels the dialog made without a name.
    static const struct {
        // Compared with the whole caption, including the colon and the & of a shortcut. A caption
        // changed in the dialog must be changed here too, or its label stays unnamed and its
        // pointer below is null.
        const char16_t* text;
        const char* name;
    } kLabels[] = {
        {u"Код:", "KodLabel1"},
        {u"Ед. изм.:", "Label3"},
        {u"Версия (F5):", "VersionLabel1"},
        {u"Статус:", "Label1"},
        {u"&Определитель:", "Label8"},
        {u"№ п/п:", "NumberLabel1"},
        {u"Альтернативный код:", "AlterKodLabel1"},
        {u"Исходный код:", "SourceKodLabel1"},
        {u"Порядок:", "PoryadokLabel1"},
        {u"Ресурс-представитель:", "RepKodLabel1"},
        {u"Код ОКП:", "KodOKPLabel1"},
        {u"Масса нетто:", "MassaNettoLabel1"},
        {u"Масса брутто:", "MassaBruttoLabel1"},
    };
    // Labels that already have a name keep it, even if their caption is in the table.
    for (QLabel* l : dialog.findChildren<QLabel*>())
        if (l->objectName().isEmpty())
            for (const auto& k : kLabels)
                if (l->text() == QString::fromUtf16(k.text))
                    l->setObjectName(QString::fromLatin1(k.name));
    // Gives null for a label that is absent, so the code that uses these pointers has to test
    // them.
    auto find = [&](const char* name) { return dialog.findChild<QLabel*>(QString::fromLatin1(name)); };
    KodLabel1 = find("KodLabel1");
    VersionLabel1 = find("VersionLabel1");
    NumberLabel1 = find("NumberLabel1");
    AlterKodLabel1 = find("AlterKodLabel1");
    SourceKodLabel1 = find("SourceKodLabel1");
    PoryadokLabel1 = find("PoryadokLabel1");
    RepKodLabel1 = find("RepKodLabel1");
    KodOKPLabel1 = find("KodOKPLabel1");
    MassaNettoLabel1 = find("MassaNettoLabel1");
    MassaBruttoLabel1 = find("MassaBruttoLabel1");

    // The buttons beside the representative and the OKP code.
    auto after = [&dialog](QWidget* anchor, QWidget* w) {
        // An anchor that is missing or lies outside the grids leaves the layout as it is.
        QGridLayout* grid = anchor ? gridOf(dialog.layout(), anchor) : nullptr;
        if (!grid)
            return;
        // Row, column and spans are read before the anchor is removed, because its grid item goes
        // away with the removal.
        const int i = grid->indexOf(anchor);
        int row = 0, col = 0, rs = 0, cs = 0;
        grid->getItemPosition(i, &row, &col, &rs, &cs);
        auto* box = new QHBoxLayout;
        // The anchor leaves the grid first, then returns inside a row that takes over the same
        // cell and spans. With stretch 1 the anchor takes the spare width and the button keeps its
        // natural size.
        grid->removeWidget(anchor);
        box->addWidget(anchor, 1);
        box->addWidget(w);
        grid->addLayout(box, row, col, rs, cs);
    };
    RepKodButton1 = namedTool("RepKodButton1", QStringLiteral("..."));
    RepKodButton1->setEnabled(false);
    if (RepKodLabel1)
        after(dialog.findChild<QWidget*>(QStringLiteral("RepKodEdit1")), RepKodButton1);
    KodSROButton1 = namedTool("KodSROButton1", QStringLiteral("..."), QStringLiteral("Выбор кода СРО"));
    KodSROButton1->setEnabled(false);
    // Hidden until ShowMassCaptions finds a group E record, for which the OKP edit holds an SRO
    // code.
    KodSROButton1->setVisible(false);
    after(dialog.findChild<QWidget*>(QStringLiteral("KodOKPEdit1")), KodSROButton1);

    // The popups of the code labels and of the editor panel.
    if (SourceKodLabel1) {
        // The action belongs to the label, and the policy set below makes Qt build the context
        // menu from the label's own actions, so no menu object is needed.
        MakeSrcAlterKodItem1 =
            objectNamed(new QAction(QStringLiteral("Сгенерировать исходный и альтернативный коды"), SourceKodLabel1),
                        "MakeSrcAlterKodItem1");
        SourceKodLabel1->addAction(MakeSrcAlterKodItem1);
        SourceKodLabel1->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    if (AlterKodLabel1) {
        MakeAlterKodItem1 = objectNamed(new QAction(QStringLiteral("Сгенерировать альтернативный код"), AlterKodLabel1),
                                        "MakeAlterKodItem1");
        AlterKodLabel1->addAction(MakeAlterKodItem1);
        AlterKodLabel1->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    // Unlike the label menus this one is a real menu, because its item changes: the dialog updates
    // text and state just before showing it.
    PopupMenu1 = objectNamed(new QMenu(&dialog), "PopupMenu1");
    SendEMailItem1 = objectNamed(PopupMenu1->addAction(QStringLiteral("Написать письмо")), "SendEMailItem1");

    // Cost lines: С1 is a button, the others labels; the labour line with F8, then F9.
    C1_Button1 = objectNamed(new QPushButton(QStringLiteral("С1")), "C1_Button1");
    C1_Button1->setAutoDefault(false);
    QWidget* edits[6] = {};
    // Names count from 1 and the array from 0, so edits[0] is C1_Edit1 and edits[5] is C6_Edit1.
    for (int i = 0; i < 6; ++i)
        edits[i] = dialog.findChild<QLineEdit*>(QStringLiteral("C%1_Edit1").arg(i + 1));
    // Inserting at the edit's own index puts the button before it: with the edit at 3, the button
    // takes 3 and the edit moves to 4.
    costs.insertWidget(costs.indexOf(edits[0]), C1_Button1);
    // Starts at 1 because the first cost line has C1_Button1 in place of a label; C_Label[0] is
    // not set here and must not be used.
    for (int i = 1; i < 6; ++i) {
        C_Label[i] = namedLabel("", QStringLiteral("С%1:").arg(i + 1));
        // The name contains a number, so it is set separately; namedLabel takes a fixed string.
        C_Label[i]->setObjectName(QStringLiteral("C%1_Label1").arg(i + 1));
        C_Label[i]->setBuddy(edits[i]);
        costs.insertWidget(costs.indexOf(edits[i]), C_Label[i]);
    }
    QWidget* trud = dialog.findChild<QLineEdit*>(QStringLiteral("Trud_Edit1"));
    // Has no caption yet, as the line means either machinists or labour. Apply fills it in for the
    // kind.
    Trud_Label1 = namedLabel("Trud_Label1", QString());
    Trud_Label1->setBuddy(trud);
    costs.insertWidget(costs.indexOf(trud), Trud_Label1);
    // Starts disabled below; the dialog's buildAids enables it when the machinists helper is
    // available.
    Trud4SpeedButton1 =
        namedTool("Trud4SpeedButton1", QStringLiteral("F8"), QStringLiteral("Расчет кол-ва и з/п машинистов"));
    EmkostiSpeedButton1 = namedTool("EmkostiSpeedButton1", QStringLiteral("F9"), QStringLiteral("Диапазон емкостей"));
    costs.addWidget(Trud4SpeedButton1);
    costs.addWidget(EmkostiSpeedButton1);
    // F8 needs the norm attribute dialogs; F9's dialog is not built yet.
    Trud4SpeedButton1->setEnabled(false);
    EmkostiSpeedButton1->setEnabled(false);

    // Mass units.
    for (QComboBox** box : {&MassaNettoEdIzmComboBox1, &MassaBruttoEdIzmComboBox1}) {
        *box = new QComboBox;
        (*box)->addItems({QString(), QStringLiteral("кг"), QStringLiteral("т")});
    }
    MassaNettoEdIzmComboBox1->setObjectName(QStringLiteral("MassaNettoEdIzmComboBox1"));
    MassaBruttoEdIzmComboBox1->setObjectName(QStringLiteral("MassaBruttoEdIzmComboBox1"));
    // One past the edit's index puts the unit box directly behind its mass.
    if (QWidget* netto = dialog.findChild<QLineEdit*>(QStringLiteral("MassaNettoEdit1")))
        masses.insertWidget(masses.indexOf(netto) + 1, MassaNettoEdIzmComboBox1);
    if (QWidget* brutto = dialog.findChild<QLineEdit*>(QStringLiteral("MassaBruttoEdit1")))
        masses.insertWidget(masses.indexOf(brutto) + 1, MassaBruttoEdIzmComboBox1);

    // Materials.
    if (QWidget* p = pageOf(stack, "MaterialTabSheet1")) {
        // Constructing the layout with p installs it on the page. Qt refuses a second layout for a
        // widget, which is one reason why Build may run only once.
        auto* g = new QGridLayout(p);
        TransportRashLabel1 = namedLabel("TransportRashLabel1", QStringLiteral("Трансп. расходы:"));
        TransportRashEdit1 = objectNamed(new QLineEdit, "TransportRashEdit1");
        TransportRashProcentEdit1 = objectNamed(new QLineEdit, "TransportRashProcentEdit1");
        TransportRashProcentButton1 = namedTool("TransportRashProcentButton1", QStringLiteral("%"));
        SkladRashLabel1 = namedLabel("SkladRashLabel1", QStringLiteral("Складские расходы:"));
        SkladRashEdit1 = objectNamed(new QLineEdit, "SkladRashEdit1");
        SkladRashProcentComboBox1 = objectNamed(new QComboBox, "SkladRashProcentComboBox1");
        SkladRashProcentButton1 = namedTool("SkladRashProcentButton1", QStringLiteral("%"));
        KlassGruzaLabel1 = namedLabel("KlassGruzaLabel1", QStringLiteral("Класс груза:"));
        KlassGruzaComboBox1 = objectNamed(new QComboBox, "KlassGruzaComboBox1");
        // A label used as a display field; activateAids empties it for a new material in mandatory
        // mode.
        NumberTransportCalcPanel1 = namedLabel("NumberTransportCalcPanel1", QString());
        for (QToolButton* b : {TransportRashProcentButton1, SkladRashProcentButton1})
            b->setCheckable(true);
        g->addWidget(TransportRashLabel1, 0, 0);
        g->addWidget(TransportRashEdit1, 0, 1);
        g->addWidget(TransportRashProcentEdit1, 0, 2);
        g->addWidget(TransportRashProcentButton1, 0, 3);
        g->addWidget(NumberTransportCalcPanel1, 0, 4);
        g->addWidget(SkladRashLabel1, 1, 0);
        g->addWidget(SkladRashEdit1, 1, 1);
        g->addWidget(SkladRashProcentComboBox1, 1, 2);
        g->addWidget(SkladRashProcentButton1, 1, 3);
        g->addWidget(KlassGruzaLabel1, 2, 0);
        g->addWidget(KlassGruzaComboBox1, 2, 1);
        // Holds the addresses of this object's members, so that the loop can store the new widgets
        // through them. It must not become static like the other tables: it would then keep
        // pointing at the members of the first object built.
        const struct {
            const char16_t* caption;
            QLineEdit** edit;
            const char* editName;
            QComboBox** box;
            const char* boxName;
        } measures[] = {
            {u"Объем:", &VolumeEdit1, "VolumeEdit1", &VolumeComboBox1, "VolumeComboBox1"},
            {u"Площадь:", &AreaEdit1, "AreaEdit1", &AreaComboBox1, "AreaComboBox1"},
            {u"Длина:", &LengthEdit1, "LengthEdit1", &LengthComboBox1, "LengthComboBox1"},
        };
        // Rows 0 to 2 are taken above, so volume, area and length go to rows 3, 4 and 5.
        int row = 3;
        for (const auto& m : measures) {
            *m.edit = objectNamed(new QLineEdit, m.editName);
            *m.box = objectNamed(new QComboBox, m.boxName);
            g->addWidget(new QLabel(QString::fromUtf16(m.caption)), row, 0);
            g->addWidget(*m.edit, row, 1);
            g->addWidget(*m.box, row, 2);
            ++row;
        }
    }

    // Machines.
    if (QWidget* p = pageOf(stack, "MashineTabSheet1")) {
        auto* g = new QGridLayout(p);
        static const struct {
            const char16_t* caption;
            const char *label, *edit, *box;
        } kFuels[] = {
            {u"Бензин:", "BenzinLabel1", "BenzinKodEdit1", "BenzinComboBox1"},
            {u"Дизельное топливо:", "DizToplivoLabel1", "DizToplivoKodEdit1", "DizToplivoComboBox1"},
            {u"Электроэнергия:", "ElEnergLabel1", "ElEnergKodEdit1", "ElEnergComboBox1"},
            {u"Сжатый воздух:", "SgatVozduhLabel1", "SgatVozduhKodEdit1", "SgatVozduhComboBox1"},
            {u"Гидравлическая жидкость:", "GidravlGidkostLabel1", "GidravlGidkostKodEdit1", "GidravlGidkostComboBox1"},
        };
        // The row number, the table index and the index in both member arrays are the same, so the
        // order of kFuels fixes which array element belongs to which fuel. Five entries fill rows
        // 0 to 4.
        for (int i = 0; i < 5; ++i) {
            FuelKodEdit[i] = objectNamed(new QLineEdit, kFuels[i].edit);
            FuelComboBox[i] = objectNamed(new QComboBox, kFuels[i].box);
            g->addWidget(namedLabel(kFuels[i].label, QString::fromUtf16(kFuels[i].caption)), i, 0);
            g->addWidget(FuelKodEdit[i], i, 1);
            g->addWidget(FuelComboBox[i], i, 2);
        }
        NR_Panel1 = objectNamed(new QWidget, "NR_Panel1");
        SP_Panel1 = objectNamed(new QWidget, "SP_Panel1");
        // Rows 5 and 6 follow the fuels; each panel spans the three columns.
        g->addWidget(NR_Panel1, 5, 0, 1, 3);
        g->addWidget(SP_Panel1, 6, 0, 1, 3);
    }

    // Unit rates: the two extra values, the masses and the other costs.
    if (QWidget* p = pageOf(stack, "EdRaszenkaTabSheet1")) {
        auto* v = new QVBoxLayout(p);
        EP_DopPanel1 = objectNamed(new QWidget, "EP_DopPanel1");
        auto* dop = new QHBoxLayout(EP_DopPanel1);
        X_Label1 = namedLabel("X_Label1", QString());
        Y_Label1 = namedLabel("Y_Label1", QString());
        // X_Edit1 and Y_Edit1 already exist in the dialog. Adding them to this layout makes them
        // children of EP_DopPanel1, so ShowMassCaptions can hide both by hiding the panel.
        if (QLineEdit* x = dialog.findChild<QLineEdit*>(QStringLiteral("X_Edit1"))) {
            dop->addWidget(X_Label1);
            dop->addWidget(x);
        }
        if (QLineEdit* y = dialog.findChild<QLineEdit*>(QStringLiteral("Y_Edit1"))) {
            dop->addWidget(Y_Label1);
            dop->addWidget(y);
        }
        v->addWidget(EP_DopPanel1);
        MassaPanel1 = objectNamed(new QWidget, "MassaPanel1");
        auto* others = new QHBoxLayout(MassaPanel1);
        static const struct {
            const char16_t* caption;
            const char *label, *edit;
        } kOthers[] = {
            {u"Пр. маш.:", "PR_C3_Label1", "PR_C3_Edit1"},
            {u"Пр. ЗПМ:", "PR_C4_Label1", "PR_C4_Edit1"},
            {u"Пр. мат.:", "PR_C5_Label1", "PR_C5_Edit1"},
            {u"Всп. мат.:", "VSM_C5_Label1", "VSM_C5_Edit1"},
        };
        // The position in kOthers is also the index in PR_Label, by which Apply hands out the
        // hints.
        for (int i = 0; i < 4; ++i) {
            PR_Label[i] = namedLabel(kOthers[i].label, QString::fromUtf16(kOthers[i].caption));
            PR_Edit[i] = objectNamed(new QLineEdit, kOthers[i].edit);
            PR_Label[i]->setBuddy(PR_Edit[i]);
            others->addWidget(PR_Label[i]);
            others->addWidget(PR_Edit[i]);
        }
        v->addWidget(MassaPanel1);
        // Takes up the spare height, so the two panels stay at the top of the page.
        v->addStretch();
    }

    // Enlarged norms: the side tables, whose dialogs are not built yet.
    if (QWidget* p = pageOf(stack, "UkrupnenkaTabSheet1")) {
        auto* h = new QHBoxLayout(p);
        ProchieResursButton1 = objectNamed(new QPushButton(QStringLiteral(" Прочие ресурсы")), "ProchieResursButton1");
        LimitZatratButton1 = objectNamed(new QPushButton(QStringLiteral("Прочие затраты")), "LimitZatratButton1");
        TechPokazatelButton1 =
            objectNamed(new QPushButton(QStringLiteral("Показатели  и  ТХ")), "TechPokazatelButton1");
        // Not auto-default, so Enter in an edit does not press them, and disabled at first. The
        // dialog connects their clicks whether or not they are enabled.
        for (QPushButton* b : {ProchieResursButton1, LimitZatratButton1, TechPokazatelButton1}) {
            b->setAutoDefault(false);
            b->setEnabled(false);
            h->addWidget(b);
        }
        h->addStretch();
    }
}

// Gathers the boxes that list units of measure, five for fuels and three for dimensions, so the
// dialog can fill them in one loop. The mass boxes are left out because they have a fixed choice
// of their own. The material and machine pages must have been built, or the pointers are not
// usable.
std::vector<QComboBox*> TAddResursKindPages::UnitLists() const
{
    std::vector<QComboBox*> lists(std::begin(FuelComboBox), std::end(FuelComboBox));
    for (QComboBox* box : {VolumeComboBox1, AreaComboBox1, LengthComboBox1})
        lists.push_back(box);
    return lists;
}

// Puts a layout on the controls. It runs again on each change of the code, so it has to set both
// states, shown and hidden, and not rely on how the previous kind left them. Index 0 to 5 means
// the same cost line in the layout, the labels and the edits.
void TAddResursKindPages::Apply(const TAddResursKind::Layout& l, QStackedWidget& stack,
                                QLineEdit* const (&costEdits)[6], QLineEdit* trudEdit)
{
    C1_Button1->setToolTip(l.hint[0]);
    C1_Button1->setVisible(l.line[0]);
    costEdits[0]->setVisible(l.line[0]);
    // The first cost can be visible but closed for input; the other five are governed by
    // visibility alone.
    costEdits[0]->setEnabled(l.c1Enabled);
    for (int i = 1; i < 6; ++i) {
        C_Label[i]->setToolTip(l.hint[i]);
        C_Label[i]->setVisible(l.line[i]);
        costEdits[i]->setVisible(l.line[i]);
    }
    // The last line changes its meaning with the kind, so its caption comes from the layout and
    // replaces the one given in Build.
    C_Label[5]->setText(l.c6Caption);
    costEdits[5]->setReadOnly(false);
    for (int i = 0; i < 4; ++i)
        PR_Label[i]->setToolTip(l.prHint[i]);

    using T = TAddResursKind::TrudLine;
    // One line serves three cases: hidden, the number of machinists, or labour. The F8 button
    // belongs to the machinists' case, so it is hidden for labour although the edit stays visible.
    Trud_Label1->setVisible(l.trud != T::Hidden);
    trudEdit->setVisible(l.trud != T::Hidden);
    Trud4SpeedButton1->setVisible(l.trud == T::Machinists);
    Trud_Label1->setText(l.trud == T::Machinists ? QStringLiteral("Кол-во машинистов:")
                         : l.trud == T::Labour   ? QStringLiteral("Затраты труда:")
                                                 : QString());
    // The hint names the field behind the number: with the same edit on screen, TRUD_4 is meant
    // for machinists and TRUD_2 for labour.
    Trud_Label1->setToolTip(l.trud == T::Machinists ? QStringLiteral("TRUD_4")
                            : l.trud == T::Labour   ? QStringLiteral("TRUD_2")
                                                    : QString());

    // The edits lie outside the stack, so the search starts from the top-level window, which must
    // be the dialog. A label or an edit that was not found is null and is skipped.
    for (QWidget* w : std::initializer_list<QWidget*>{
             NumberLabel1, stack.window()->findChild<QWidget*>(QStringLiteral("NumberPosEdit1")),
             stack.window()->findChild<QWidget*>(QStringLiteral("NumberExtentionPosEdit1"))})
        if (w)
            w->setVisible(l.number);
    for (QWidget* w : std::initializer_list<QWidget*>{
             RepKodLabel1, RepKodButton1, stack.window()->findChild<QWidget*>(QStringLiteral("RepKodEdit1"))})
        if (w)
            w->setVisible(l.repKod);
    // Kept is a third answer besides shown and hidden: the rows stay as the previous kind left
    // them. That is why it is tested before the value is turned into a bool.
    if (l.materialRows != TAddResursKind::MaterialRows::Kept) {
        const bool shown = l.materialRows == TAddResursKind::MaterialRows::Shown;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 TransportRashLabel1, TransportRashEdit1, TransportRashProcentEdit1, TransportRashProcentButton1,
                 SkladRashLabel1, SkladRashEdit1, SkladRashProcentComboBox1, SkladRashProcentButton1, KlassGruzaLabel1,
                 KlassGruzaComboBox1})
            w->setVisible(shown);
    }
    // If the layout names a page the stack does not have, the page shown before stays.
    if (QWidget* p = pageOf(stack, TAddResursKind::PageName(l.page)))
        stack.setCurrentWidget(p);
}
