/*
 * Lets the user pick a collection or a table from a tree of the base's contents and stores the
 * choice in SbornikState. FormActivate readies a run: it fills the tree or reuses it and selects a
 * starting node. A change of the current node goes through KnigaTreeView1Change, which sets the
 * name box and the buttons. Next, double click and Enter go to m_steps, whose accept callback
 * writes the choice. Adding, deleting and renaming use TForm1SbornikUpkeep, and the first two then
 * rebuild the tree with PrepareView.
 */
#include "collections/ui/TSelectSbornikDialog1.h"

#include "collections/TForm1Sbornik.h"
#include "collections/TForm1SbornikUpkeep.h"
#include "collections/ui/SbornikChooserParts.h"
#include "collections/ui/TAddNewSbornikDialog1.h"
#include "collections/ui/TSelectTableDialog1.h"
#include "contents/TForm1KnigaServices.h"
#include "contents/ui/WKnigaView.h"
#include "core/WIniFile.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "openbase/Navigator.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileOps.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ColorRef.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

TSelectSbornikDialog1* SelectSbornikDialog1 = nullptr;

TSelectSbornikDialog1::TSelectSbornikDialog1(TForm1& form, QWidget* owner) : QDialog(owner), m_form(form)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    // Guards the global against a dangling pointer. The lambda only compares the address of this,
    // since the derived part of the object is already gone when destroyed is emitted.
    connect(this, &QObject::destroyed, [this] {
        if (SelectSbornikDialog1 == this)
            SelectSbornikDialog1 = nullptr;
    });
    setObjectName(QStringLiteral("SelectSbornikDialog1"));
    setWindowTitle(QStringLiteral("Выбор сборника"));
    // A change of the contents tables only forgets the folder. The tree on screen stays as it is,
    // and the next FormActivate sees a folder that differs and fills it again.
    m_contentsChanges = state.Base.Subscribe([this](const BaseNotice& n) {
        if (n.kind == BaseNotice::Kind::Changed && n.TouchesAny({schema::TableId::NKnig, schema::TableId::NTabl}))
            m_lastBaseFolder.clear();
    });

    KnigaTreeView1 = new QTreeView(this);
    KnigaTreeView1->setObjectName(QStringLiteral("KnigaTreeView1"));
    KnigaTreeView1->setAccessibleName(QStringLiteral("Сборники"));
    BindKnigaTree(*KnigaTreeView1, Kniga);
    Label1 = new QLabel(QStringLiteral("&Шифр (F3):"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label1->setBuddy(Edit1);
    ViewTableCheckBox1 = new QCheckBox(QStringLiteral("Показывать таблицу для выбранного сборника"), this);
    ViewTableCheckBox1->setObjectName(QStringLiteral("ViewTableCheckBox1"));
    // Each tuple carries the address of a button field, so the loop can create the button and
    // store it there. Auto-default is switched off because QDialog would otherwise let Enter press
    // one of these buttons.
    for (auto [member, name, text] : {std::tuple{&PrevButton1, "PrevButton1", u"Назад"},
                                      {&NextButton1, "NextButton1", u"Далее"},
                                      {&CancelButton1, "CancelButton1", u"Отменить"},
                                      {&HelpButton1, "HelpButton1", u"Справка"},
                                      {&TableButton1, "TableButton1", u"F4 - Таблица"},
                                      {&AddSbornikButton1, "AddSbornikButton1", u"Ins - Добавить сборник"},
                                      {&DeleteSbornikButton1, "DeleteSbornikButton1", u"Del - Удалить сборник"}}) {
        *member = new QPushButton(QString::fromUtf16(text), this);
        (*member)->setObjectName(QLatin1StringView(name));
        (*member)->setAutoDefault(false);
    }
    // Extended selection lets DeleteSbornikButton1Click take several collections at once.
    KnigaTreeView1->setSelectionMode(QAbstractItemView::ExtendedSelection);

    m_steps = std::make_unique<grid::ChooserSteps>(*this, ChoiceResult, NextButton1, PrevButton1, CancelButton1);
    // acceptChoice is where a run's choice is stored; its result tells the steps object whether
    // there was anything to choose.
    m_steps->SetAccept([this] { return acceptChoice(); });
    m_steps->SetLeaving([this] { SaveSettings(); });

    // MakeGroupPanel is handed ListBox1, so the list can be used only after this call. The result
    // of findChild is dereferenced at once, so the panel must contain a label named "Panel5".
    GroupSborPanel1 = sbornik_chooser::MakeGroupPanel(this, ListBox1);
    GroupSborPanel1->findChild<QLabel*>(QStringLiteral("Panel5"))
        ->setStyleSheet(QStringLiteral("background: #A6CAF0; font-weight: bold;"));
    ListBox1->setStyleSheet(QStringLiteral("background: #F0FBFF;"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true); // until a collection or table is selected
    Memo1->setMinimumHeight(60);

    auto* right = new QSplitter(Qt::Vertical, this);
    right->addWidget(KnigaTreeView1);
    right->addWidget(Memo1);
    right->setStretchFactor(0, 1);
    auto* top = new QSplitter(Qt::Horizontal, this);
    top->addWidget(GroupSborPanel1);
    top->addWidget(right);
    top->setStretchFactor(1, 1);
    GroupSborPanel1->resize(271, GroupSborPanel1->height());

    auto* code = new QHBoxLayout;
    code->addWidget(Label1);
    code->addWidget(Edit1, 1);
    code->addWidget(TableButton1);
    auto* commands = new QHBoxLayout;
    commands->addWidget(ViewTableCheckBox1);
    commands->addStretch();
    commands->addWidget(AddSbornikButton1);
    commands->addWidget(DeleteSbornikButton1);
    QHBoxLayout* buttons = ui::RightAlignedRow({PrevButton1, NextButton1, CancelButton1, HelpButton1});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top, 1);
    layout->addLayout(code);
    layout->addLayout(commands);
    layout->addLayout(buttons);
    setMinimumSize(550, 400);
    resize(740, 570);

    // Bound to clicked, not toggled: LoadSettings ticks the box with setChecked, which does not
    // emit clicked, so reading the settings does not refill the tree.
    connect(ViewTableCheckBox1, &QCheckBox::clicked, this, &TSelectSbornikDialog1::ViewTableCheckBox1Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TSelectSbornikDialog1::FindByKod);
    connect(TableButton1, &QPushButton::clicked, this, &TSelectSbornikDialog1::TableButton1Click);
    connect(ListBox1, &QListWidget::itemClicked, this, &TSelectSbornikDialog1::ListBox1Click);
    connect(AddSbornikButton1, &QPushButton::clicked, this, &TSelectSbornikDialog1::AddSbornikButton1Click);
    connect(DeleteSbornikButton1, &QPushButton::clicked, this, &TSelectSbornikDialog1::DeleteSbornikButton1Click);
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TSelectSbornikDialog1::Memo1Changed);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    CloseAllItem1 = PopupMenu1->addAction(QStringLiteral("&Закрыть все"));
    CloseAllItem1->setObjectName(QStringLiteral("CloseAllItem1"));
    OpenAllGroupItem1 = PopupMenu1->addAction(QStringLiteral("&Открыть все группы сборников"));
    OpenAllGroupItem1->setObjectName(QStringLiteral("OpenAllGroupItem1"));
    PopupMenu1->addSeparator();
    connect(CloseAllItem1, &QAction::triggered, this, &TSelectSbornikDialog1::CloseAllItem1Click);
    // Opening all groups is done by a refill: fillKniga asks for expanded groups, and the handler
    // then goes back to the code selected before.
    connect(OpenAllGroupItem1, &QAction::triggered, this, &TSelectSbornikDialog1::ViewTableCheckBox1Click);
    AddSbornikItem1 = PopupMenu1->addAction(QStringLiteral("Добавить сборник"));
    AddSbornikItem1->setObjectName(QStringLiteral("AddSbornikItem1"));
    DeleteSbornikItem1 = PopupMenu1->addAction(QStringLiteral("Удалить сборник"));
    DeleteSbornikItem1->setObjectName(QStringLiteral("DeleteSbornikItem1"));
    connect(AddSbornikItem1, &QAction::triggered, this, &TSelectSbornikDialog1::AddSbornikButton1Click);
    connect(DeleteSbornikItem1, &QAction::triggered, this, &TSelectSbornikDialog1::DeleteSbornikButton1Click);
    KnigaTreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(KnigaTreeView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(KnigaTreeView1->viewport()->mapToGlobal(at)); });
    connect(Kniga.SelectionModel(), &QItemSelectionModel::currentChanged, this, [this] { KnigaTreeView1Change(); });
    connect(KnigaTreeView1, &QTreeView::doubleClicked, this, [this] { acceptIfLeaf(false); });
    // The window sees the keys of its controls first.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
    // The contents table the book read tables from is let go when a run ends.
    connect(this, &QDialog::finished, this, [this] { Kniga.CloseTables(); });
    // No node has become current yet, so the buttons and the name box are set for the empty tree
    // by hand.
    KnigaTreeView1Change();
}

bool TSelectSbornikDialog1::fillKniga()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // Without CommonDll the tree stays untouched. The callers record the base folder only after
    // true, so a later activation tries again.
    if (!state.CommonDll)
        return false;
    WKniga::Options options;
    options.ExpandGroups = true;
    options.ShowTables = ViewTableCheckBox1->isChecked();
    Kniga.Init(*state.CommonDll, state.Install.TipNB, state.Install.PathNB, options);
    // Painting is off while the rows are added and must be switched on again before the method
    // returns, or the tree would no longer redraw.
    KnigaTreeView1->setUpdatesEnabled(false);
    Kniga.Fill();
    KnigaTreeView1->setUpdatesEnabled(true);
    return true;
}

void TSelectSbornikDialog1::applyLook()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    WIniFile ini;
    const QString file = state.GetIniFileName();
    const QString section = QStringLiteral("SelectTable");
    // Windows colour values with red in the lowest byte: 0xFF0000 is blue and 0x008000 is green.
    // ui::fromColorRef below converts the group's value for the style sheet.
    int group = 0xFF0000, sbornik = 0x008000, table = 0x800080;
    bool bold = true;
    ini.ReadInteger(file, section, QStringLiteral("GROUP_SBORNIK_Color"), group);
    ini.ReadInteger(file, section, QStringLiteral("SBORNIK_Color"), sbornik);
    ini.ReadInteger(file, section, QStringLiteral("TABLE_Color"), table);
    ini.ReadBool(file, section, QStringLiteral("bFontBold"), bold);
    // The levels are the depth in the tree: 0 group, 1 collection, 2 table.
    Kniga.SetLevelStyle(0, bold, quint32(group), 0);
    Kniga.SetLevelStyle(1, bold, quint32(sbornik), 1);
    Kniga.SetLevelStyle(2, bold, quint32(table), 2);
    // The list shows the groups and so takes the colour and weight of level 0. setStyleSheet
    // replaces the whole sheet, which is why the background from the constructor is repeated.
    ListBox1->setStyleSheet(
        QStringLiteral("background: #F0FBFF; color: %1; font-weight: %2;")
            .arg(ui::fromColorRef(quint32(group)).name(), bold ? QStringLiteral("bold") : QStringLiteral("normal")));
}

// Reads back what SaveSettings writes. Section, key and panel width must stay the same in both
// methods.
void TSelectSbornikDialog1::LoadSettings()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString file = state.GetIniFileName();
    bool visible = ViewTableCheckBox1->isChecked(); // unchecked at start
    WIniFile().ReadBool(file, QStringLiteral("SelectTable"), QStringLiteral("Visible"), visible);
    ViewTableCheckBox1->setChecked(visible);
    sbornik_chooser::ApplyGroupWidth(*GroupSborPanel1, sbornik_chooser::ReadGroupWidth(file));
}

void TSelectSbornikDialog1::SaveSettings()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString file = state.GetIniFileName();
    WIniFile().WriteBool(file, QStringLiteral("SelectTable"), QStringLiteral("Visible"),
                         ViewTableCheckBox1->isChecked());
    sbornik_chooser::WriteGroupWidth(file, *GroupSborPanel1);
}

void TSelectSbornikDialog1::FillGroupList()
{
    sbornik_chooser::FillGroupList(*ListBox1, *Kniga.Model());
}

void TSelectSbornikDialog1::ListBox1Click()
{
    const QModelIndex node = sbornik_chooser::GroupNode(*ListBox1, *Kniga.Model());
    if (!node.isValid())
        return;
    // Making the node current also runs KnigaTreeView1Change, so the name box and the buttons
    // follow a click in the group list.
    Kniga.SelectionModel()->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect);
    KnigaTreeView1->scrollTo(node, QAbstractItemView::PositionAtTop);
}

// Brings everything around the tree in line with the current node. Besides the signal, PrepareView
// and CloseAllItem1Click call it directly, so that the controls are right even when no
// currentChanged was emitted; it must therefore stand being run twice for the same node.
void TSelectSbornikDialog1::KnigaTreeView1Change()
{
    const QString group = Kniga.GetGroupSbornikName();
    // The group line is found by its text. Of equal names the first is taken, and without a match
    // the list keeps its current line.
    const QList<QListWidgetItem*> lines = ListBox1->findItems(group, Qt::MatchExactly);
    if (!lines.isEmpty()) {
        const QSignalBlocker quiet(ListBox1);
        ListBox1->setCurrentItem(lines.first());
    }
    const bool chosen = sbornikOrTableSelected();
    TableButton1->setEnabled(!m_chooseOnly && chosen);
    DeleteSbornikButton1->setEnabled(!m_chooseOnly && Kniga.IsSelectedSbornik());
    DeleteSbornikItem1->setEnabled(!m_chooseOnly && Kniga.IsSelectedSbornik());
    // setPlainText emits textChanged, which is bound to Memo1Changed. The flag keeps a name that
    // is merely shown from being stored as an edit, and m_shownName is the text later edits are
    // compared with.
    m_showingName = true;
    m_shownName = Kniga.GetSelectedNaim();
    Memo1->setPlainText(m_shownName);
    // A group's name is shown but cannot be edited; only collections and tables can be renamed
    // here.
    Memo1->setReadOnly(m_chooseOnly || !chosen);
    m_showingName = false;
    Memo1->setStyleSheet(Kniga.IsSelectedGroupSbornik() ? QStringLiteral("background: #C0DCC0;")
                                                        : QStringLiteral("background: #F0FBFF;"));
    UpdateNextButton();
}

void TSelectSbornikDialog1::FormActivate()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    SbornikState& sbornik = PartOf<SbornikState>(m_form);
    m_steps->Start();
    ContentsChanged = false;
    // The tick and the panel width are read in the first run only; after that the widgets
    // themselves carry them from run to run.
    if (!m_settingsRead) {
        LoadSettings();
        m_settingsRead = true;
    }
    // Unlike the settings, the colours are read at every activation, so a change in the ini file
    // shows in the next run.
    applyLook();
    bool filled = false;
    // A fill is needed for another base folder, after a base notice has cleared m_lastBaseFolder,
    // or while the tree is empty. The group list is made from the tree's model, so it is filled
    // after it. In other cases the tree is reused and its collections are folded.
    if (m_lastBaseFolder != state.Install.PathNB || Kniga.Model()->rowCount() == 0) {
        filled = fillKniga();
        if (filled)
            m_lastBaseFolder = state.Install.PathNB;
        FillGroupList();
    } else {
        Kniga.CollapseSborniki();
        filled = true;
    }
    // The message means that the fill ran and found nothing. A missing CommonDll leaves filled
    // false and passes here without a message.
    if (filled && Kniga.Model()->rowCount() == 0)
        ui::messageBox(QStringLiteral("Сборники не найдены."), state.ProgramTitle, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning);
    // The collection chosen last, or the first collection, so that Enter goes on.
    if (!sbornik.CurSbornik.KodCopy.isEmpty()) {
        // The first row is made current beforehand as the fallback, in case GotoKod does not move
        // the selection, for example for a code from another base.
        const QModelIndex first = Kniga.Model()->index(0, 0);
        if (first.isValid())
            Kniga.SelectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
        Kniga.GotoKod(sbornik.CurSbornik.KodCopy);
    } else {
        selectFirstSbornik();
    }
    KnigaTreeView1->setFocus();
    UpdateNextButton();
}

void TSelectSbornikDialog1::selectFirstSbornik()
{
    const QAbstractItemModel& model = *Kniga.Model();
    // The first group is the fallback. The loop replaces it by the first child of the first group
    // that begins with a collection: with group A empty and group B holding 1 and 2, the choice is
    // 1 in B. In an empty model the index stays invalid and nothing is selected.
    QModelIndex chosen = model.index(0, 0);
    for (int g = 0; g < model.rowCount(); ++g) {
        const QModelIndex group = model.index(g, 0);
        if (model.rowCount(group) > 0 && Kniga.IsSbornikNode(model.index(0, 0, group))) {
            chosen = model.index(0, 0, group);
            break;
        }
    }
    if (chosen.isValid())
        Kniga.SelectionModel()->setCurrentIndex(chosen, QItemSelectionModel::ClearAndSelect);
}

void TSelectSbornikDialog1::CloseAllItem1Click()
{
    Kniga.FullCollapse();
    KnigaTreeView1Change();
}

bool TSelectSbornikDialog1::sbornikOrTableSelected() const
{
    return Kniga.IsSelectedSbornik() || Kniga.IsSelectedTable();
}

void TSelectSbornikDialog1::UpdateNextButton()
{
    // On a group both tests behind this fail, so Next is disabled there.
    NextButton1->setEnabled(sbornikOrTableSelected());
}

// Writes the selected node straight into the shared CurSbornik. Both callers first make sure that
// a collection or table is selected. For the code "12" the prefix becomes "12-".
void TSelectSbornikDialog1::SetSbornikFromKniga()
{
    SbornikState& sbornik = PartOf<SbornikState>(m_form);
    SbornikState::tSbornik& s = sbornik.CurSbornik;
    QString caption;
    const QString kod = Kniga.GetSelected(s.TIP, s.SBOR, s.TABL, caption);
    s.KodSbornika = kod;
    s.KodCopy = kod;
    s.KodPrefix = kod + u'-';
    s.Naim = Kniga.GetSelectedNaim();
}

void TSelectSbornikDialog1::NextButton1Click()
{
    m_steps->Next();
}

bool TSelectSbornikDialog1::acceptChoice()
{
    // With no collection or table selected, CurSbornik keeps its former value.
    if (!sbornikOrTableSelected())
        return false;
    SetSbornikFromKniga();
    return true;
}

// The shared table dialog is preferred when it exists. Otherwise one is made on first use, with
// this dialog as its owner, and kept for later calls.
TSelectTableDialog1& TSelectSbornikDialog1::tableDialog()
{
    if (SelectTableDialog1)
        return *SelectTableDialog1;
    if (!m_ownTables)
        m_ownTables = new TSelectTableDialog1(m_form, this);
    return *m_ownTables;
}

void TSelectSbornikDialog1::TableButton1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    SbornikState& sbornik = PartOf<SbornikState>(m_form);
    if (m_chooseOnly || !sbornikOrTableSelected())
        return;
    // SetSbornikFromKniga is borrowed to get the key parts, and the former state is put back at
    // once: opening the table list must not count as choosing the collection. The restore has to
    // come before the dialog runs.
    const SbornikState::tSbornik kept = sbornik.CurSbornik;
    SetSbornikFromKniga();
    const QByteArray tip = sbornik.CurSbornik.TIP, sbor = sbornik.CurSbornik.SBOR;
    sbornik.CurSbornik = kept;
    TSelectTableDialog1& tables = tableDialog();
    const QByteArray kind = state.Install.TipNB.left(1).toLatin1();
    tables.SetParams(kind.isEmpty() ? '\0' : kind[0], state.Install.PathNB, tip, sbor);
    tables.FormActivate();
    const int result = ui::execDialog(tables);
    // Asked whatever the result is, because tables may have been changed before the dialog was
    // cancelled.
    if (tables.IsModified())
        ContentsChanged = true;
    // The chosen table can be shown only while the tree lists tables. Its collection, the parent
    // if a table was selected, is made current and expanded before the child is picked by its
    // code.
    if (result == QDialog::Accepted && ViewTableCheckBox1->isChecked()) {
        QByteArray t, s, tabl;
        tables.GetSelected(t, s, tabl);
        const QModelIndex collection = Kniga.IsSelectedTable() ? Kniga.Selected().parent() : Kniga.Selected();
        Kniga.SelectionModel()->setCurrentIndex(collection, QItemSelectionModel::ClearAndSelect);
        Kniga.Expand(collection);
        Kniga.SelectChildByKod(Kniga.MakeTableKod(t, s, tabl));
    }
    KnigaTreeView1->setFocus();
}

void TSelectSbornikDialog1::ViewTableCheckBox1Click()
{
    QByteArray tip, sbor, tabl;
    QString caption;
    // The code is taken before the refill, because the nodes are built anew and the old selection
    // can be found again only by its code.
    const QString kod = Kniga.GetSelected(tip, sbor, tabl, caption).trimmed();
    if (!fillKniga())
        return;
    if (!kod.isEmpty())
        Kniga.GotoKod(kod);
    KnigaTreeView1->setFocus();
    UpdateNextButton();
}

void TSelectSbornikDialog1::FindByKod(const QString& text)
{
    // Runs at each change of the text, so the tree follows the typing; an emptied field leaves the
    // selection where it is.
    const QString code = text.trimmed();
    if (!code.isEmpty())
        Kniga.GotoKod(code);
}

void TSelectSbornikDialog1::acceptIfLeaf(bool materialToo)
{
    if (Kniga.IsSelectedTable()) {
        NextButton1Click();
        return;
    }
    if (!Kniga.IsSelectedSbornik())
        return;
    // A collection is a final choice when it has nothing to open: tables are not shown, or it has
    // none. One with tables below it is not accepted, except a material's collection when
    // materialToo is set; Enter in the tree sets it, a double click does not.
    const bool leaf = !ViewTableCheckBox1->isChecked() || !Kniga.Model()->hasChildren(Kniga.Selected());
    if (leaf || (materialToo && WResurs::IsMaterial(Kniga.GetSelectedKod())))
        NextButton1Click();
}

void TSelectSbornikDialog1::PrepareView(const QString& kod)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // Cleared before the fill, so that after a failed one it stays empty and the next FormActivate
    // fills the tree again.
    m_lastBaseFolder.clear();
    if (fillKniga())
        m_lastBaseFolder = state.Install.PathNB;
    FillGroupList();
    const QModelIndex first = Kniga.Model()->index(0, 0);
    if (first.isValid())
        Kniga.SelectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
    if (!kod.isEmpty())
        Kniga.GotoKod(kod);
    KnigaTreeView1Change();
}

void TSelectSbornikDialog1::SetChooseOnly(bool only)
{
    // The handlers for adding, deleting and the table list test this flag themselves, since Ins,
    // Del and F4 reach them without the buttons that are hidden here.
    m_chooseOnly = only;
    AddSbornikButton1->setVisible(!only);
    DeleteSbornikButton1->setVisible(!only);
    // The table chooser edits the tables it lists.
    TableButton1->setVisible(!only);
    AddSbornikItem1->setVisible(!only);
    DeleteSbornikItem1->setVisible(!only);
    AddSbornikItem1->setEnabled(!only);
    DeleteSbornikItem1->setEnabled(!only);
    // Switching the mode off does not open the name box at once; the next KnigaTreeView1Change
    // decides that by the node.
    if (only)
        Memo1->setReadOnly(true);
}

void TSelectSbornikDialog1::AddSbornikButton1Click()
{
    if (m_chooseOnly)
        return;
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TAddNewSbornikDialog1 dialog(m_form, this);
    dialog.SetMode(state.Install.TipNB, state.Install.PathNB, 0, 0);
    // The order matters: when FormActivate returns false the dialog has already ended, and the
    // short circuit keeps execDialog from running it.
    if (!dialog.FormActivate() || ui::execDialog(dialog) != QDialog::Accepted)
        return;
    TForm1SbornikUpkeep upkeep(m_form);
    const TAddNewSbornikDialog1::Values v = dialog.GetValues();
    bool bound = false;
    RunCommand(m_form, QStringLiteral("Добавить сборник"), [&] {
        upkeep.AddSbornik({v.TIP, v.SBOR, v.TABL}, v.Name, bound);
    });
    // ContentsChanged depends on what AddSbornik reported in bound, whereas the tree is rebuilt in
    // either case and moved to the entered code.
    if (bound)
        ContentsChanged = true;
    PrepareView(v.Kod.trimmed());
}

void TSelectSbornikDialog1::DeleteSbornikButton1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (m_chooseOnly || !state.CommonDll)
        return;
    // The highlighted nodes come first; when none is highlighted, the book's selected node stands
    // in for them.
    QModelIndexList nodes = Kniga.SelectionModel()->selectedIndexes();
    if (nodes.isEmpty())
        nodes << Kniga.Selected();
    QList<TForm1SbornikUpkeep::Key> keys;
    QList<QPersistentModelIndex> doomed;
    // Groups and tables in a mixed selection are passed over. keys and doomed grow together, so
    // once keys is known not to be empty, doomed.first() below is valid.
    for (const QModelIndex& node : nodes) {
        WKniga::MyRec rec;
        if (!node.isValid() || !Kniga.IsSbornikNode(node) || !Kniga.GetNodeData(node, rec))
            continue;
        keys.append({rec.TIP, rec.SBOR, rec.TABL});
        doomed << node;
    }
    if (keys.isEmpty())
        return;

    // The node to select afterwards: a sibling that stays, the next first.
    QString follow;
    const QModelIndex first = doomed.first();
    const int siblings = Kniga.Model()->rowCount(first.parent());
    // Example: rows 2 and 3 of the rows 0 to 4 are doomed, row 2 first. Step 1 starts at row 3,
    // skips it and takes row 4; with row 4 doomed as well, step -1 takes row 1. If no sibling
    // stays, follow is empty and the selection made by PrepareView stands. The text is kept, not
    // the index, because the tree is rebuilt before it is used.
    for (int step : {1, -1}) {
        for (int r = first.row() + step; follow.isEmpty() && r >= 0 && r < siblings; r += step) {
            const QModelIndex other = Kniga.Model()->index(r, 0, first.parent());
            if (!doomed.contains(QPersistentModelIndex(other)))
                follow = other.data().toString();
        }
    }

    if (!AskDeleteSborniki(m_form, keys, windowTitle()))
        return;

    TForm1SbornikUpkeep upkeep(m_form);
    bool deleted = false;
    {
        // The busy cursor lasts for this block only. The tree lets go of its contents table before
        // the command works on the base; PrepareView reads it again afterwards.
        ui::BusyCursor busy;
        Kniga.CloseTables();
        RunCommand(m_form, QStringLiteral("Удалить сборник"), [&] { deleted = upkeep.DeleteSborniki(keys); });
    }
    // CurSbornik is cleared only after a deletion that succeeded; otherwise it still names an
    // existing collection.
    const bool currentGone = deleted && ForgetDeletedCurrent(m_form, keys);
    PrepareView(QString());
    if (!follow.isEmpty()) {
        // Indexes from before the rebuild are of no use, so the node is searched through all
        // levels by its exact text, and the first hit is taken.
        const QModelIndexList found = Kniga.Model()->match(Kniga.Model()->index(0, 0), Qt::DisplayRole, follow, 1,
                                                           Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty())
            Kniga.SelectionModel()->setCurrentIndex(found.first(), QItemSelectionModel::ClearAndSelect);
    }

    // Without a main window a null pointer is passed, and SbornikiDeleted then packs the positions
    // file directly.
    if (deleted)
        SbornikiDeleted(m_form, Window ? &*Window : nullptr, currentGone);
    DeleteSbornikButton1->setFocus();
}

void TSelectSbornikDialog1::Memo1Changed()
{
    // Called at every change of the text, so each edit is stored as it is typed. Names set by the
    // program, a read-only box and a node that is neither collection nor table are left out.
    if (m_showingName || Memo1->isReadOnly() || !sbornikOrTableSelected())
        return;
    const QString text = WString::TrimCrLf(Memo1->toPlainText());
    if (text == m_shownName)
        return;
    QByteArray tip, sbor, tabl;
    QString caption;
    Kniga.GetSelected(tip, sbor, tabl, caption);
    const bool table = Kniga.IsSelectedTable();
    const auto result = TForm1SbornikUpkeep(m_form).StoreName({tip, sbor, tabl}, table, text);
    // After any other result m_shownName and the tree keep the old name, so the next change of the
    // text tries to store again.
    if (result != TForm1SbornikUpkeep::NameResult::Stored && result != TForm1SbornikUpkeep::NameResult::Unchanged)
        return;
    m_shownName = text;
    // The node's text is replaced in place, in the form "12: name", so no refill is needed and the
    // selection stays.
    Kniga.SetSelectedText(Kniga.GetSelectedKod() + QStringLiteral(": ") + text);
}

void TSelectSbornikDialog1::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Ins and Shift+Ins are the usual copy and paste keys, and in the two text boxes Ins
    // belongs to editing, so none of these adds a collection.
    if (event->key() == Qt::Key_Insert && !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) &&
        !Edit1->hasFocus() && !Memo1->hasFocus()) {
        AddSbornikButton1Click();
        return;
    }
    if (event->key() == Qt::Key_F4) {
        TableButton1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TSelectSbornikDialog1::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the code box means Next and is consumed here. Of the other keys, those that
    // TypeCyrillic handles stop here too, and the rest reach the box as usual.
    if (const QKeyEvent* key = sbornik_chooser::KeyPressIn(Edit1, watched, event)) {
        if (sbornik_chooser::IsEnter(key->key())) {
            NextButton1Click();
            return true;
        }
        if (sbornik_chooser::TypeCyrillic(*Edit1, *key))
            return true;
    }
    // Caught here for the child controls, whatever has the focus; keyPressEvent covers an F4 that
    // comes to the dialog itself.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4) {
        TableButton1Click();
        return true;
    }
    // Del deletes a collection only from the tree; in the code and name boxes it goes on as an
    // editing key.
    if (watched == KnigaTreeView1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && Kniga.IsSelectedSbornik()) {
        DeleteSbornikButton1Click();
        return true;
    }
    // The tree reacts to the release of Enter, not to the press, and here a material's collection
    // is accepted even if it has tables.
    if (watched == KnigaTreeView1 && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            acceptIfLeaf(true);
    }
    // F2 and F3 released anywhere: the name box, the code box.
    if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        // Releases produced by auto-repeat are filtered out above, so holding the key down moves
        // the focus once.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F2 || key == Qt::Key_F3) {
            (key == Qt::Key_F2 ? static_cast<QWidget*>(Memo1) : Edit1)->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Asks twice. The second question comes only after a Yes to the first, and No or Cancel at either
// one gives false. A single collection is named by its code; several are asked about together.
bool TSelectSbornikDialog1::AskDeleteSborniki(TForm1& form, const QList<TForm1SbornikUpkeep::Key>& keys,
                                              const QString& caption)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    auto ask = [&caption](const QString& text) {
        return ui::messageBox(text, caption, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) ==
               ui::MsgResult::Yes;
    };
    if (keys.size() == 1) {
        const QString kod = TForm1Sbornik(form).MakeKodSbornikaByType(
            keys[0].TIP, keys[0].SBOR, TForm1Sbornik::Padded3(keys[0].TABL), state.Install.TipNB);
        return ask(QStringLiteral("Удалить сборник ") + kod + u'?') &&
               ask(QStringLiteral("Вы уверены что хотите удалить сборник ") + kod + u'?');
    }
    return ask(QStringLiteral("Удалить выделенные сборники?")) &&
           ask(QStringLiteral("Вы уверены что хотите удалить выделенные сборники?"));
}

bool TSelectSbornikDialog1::ForgetDeletedCurrent(TForm1& form, const QList<TForm1SbornikUpkeep::Key>& keys)
{
    SbornikState& sbornik = PartOf<SbornikState>(form);
    bool currentGone = false;
    // TABL is left out of the comparison, so a current table is forgotten along with its deleted
    // collection. Padded3 is applied to both sides so that the same number stored in different
    // widths still matches.
    for (const TForm1SbornikUpkeep::Key& k : keys)
        currentGone |= k.TIP == sbornik.CurSbornik.TIP &&
                       TForm1Sbornik::Padded3(k.SBOR) == TForm1Sbornik::Padded3(sbornik.CurSbornik.SBOR);
    if (currentGone)
        sbornik.CurSbornik = SbornikState::tSbornik();
    return currentGone;
}

void TSelectSbornikDialog1::SbornikiDeleted(TForm1& form, const Host* window, bool currentGone)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    ui::BusyCursor busy;
    // With the positions table open in the main window, it is packed through the window's services
    // and the positions are shown again. Otherwise the code below packs the closed file.
    if (window && state.O_POZ_Table) {
        TForm1Controls controls(form, window->view);
        TForm1KnigaServices(form, window->view, controls).PackPositionsTable();
        // The list of collections is reloaded only when the current one was deleted, and before
        // the positions are shown.
        if (currentGone)
            TForm1Sbornik(form).LoadSborniki();
        window->navigator.ShowSbornikPositions(QString());
        // Tested again because the pack and the reload ran in between, and the table found at the
        // top may no longer be there.
        if (state.O_POZ_Table)
            state.O_POZ_Table->RunAfterScroll();
        return;
    }
    const QString positions = TForm1SbornikUpkeep(form).BaseFile(schema::TableId::OPoz);
    try {
        // A file that is still held open is not packed here, and a base without a positions file
        // is passed over.
        if (QFileInfo::exists(positions) && !dbf::isHeldOpen(positions))
            dbf::packTable(positions);
    } catch (const dbf::DbfError&) {
        // Left for the pack at the base's closing.
    }
}
