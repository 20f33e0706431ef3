/*
 * Runs a dialog that shows a base's contents as a tree, where a collection or table is picked by
 * mouse, code or category and the contents are edited from a popup menu. FormActivate has to run
 * before a showing: it leads to PrepareView, which fills the tree for a new base folder and just
 * collapses it for the same one. A change of the current node runs ShowSelected, which brings the
 * category list, name box and buttons into line. Edits go through TSelectSbornikIDOps on the
 * shared tree object KnigaID, while ContentsChanged and KnigaChanged note what outside windows may
 * have to read again. A choice leaves through m_steps, with acceptChoice storing it in CurSbornik.
 */
#include "collections/ui/TSelectSbornikDialogID.h"

#include "collections/ContentsNodePositions.h"
#include "collections/Protocols.h"
#include "collections/TForm1Sbornik.h"
#include "collections/TForm1SbornikUpkeep.h"
#include "collections/ui/SbornikChooserParts.h"
#include "collections/ui/TAddNewSbornikDialog1.h"
#include "collections/ui/TOglavlenieDialog1.h"
#include "collections/ui/TSelectSbornikDialog1.h"
#include "collections/ui/TSelectTableDialog1.h"
#include "contents/ContentsKeys.h"
#include "contents/KnigaNodeColors.h"
#include "contents/ui/WKnigaIDView.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Hooks.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/ColorRef.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFileDialog>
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

namespace {

// SetMode puts this text on NextButton1 and applyCaption compares the button with it, so the
// caption doubles as a state. Both sides have to use this one constant.
const QString kIdApplyCaption = QStringLiteral("Применить оглавление к тек. позиции НБ");

// The pointer is taken by reference, so one call both fills the dialog's field and appends the
// item to the menu. The order of the calls is the order of the menu, and the menu owns the action.
QAction* addIdItem(QMenu* menu, QAction*& member, const char* name, const QString& caption,
                   const QKeySequence& shortcut = {})
{
    member = menu->addAction(caption);
    member->setObjectName(QLatin1StringView(name));
    if (!shortcut.isEmpty()) {
        member->setShortcut(shortcut);
        // This context limits a key to the widgets that hold the action. Ctrl+X or Ctrl+Delete
        // typed in Memo1 or Edit1 therefore keeps its text-editing meaning and does not touch a
        // contents node.
        member->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    return member;
}

} // namespace

// CommonDll is dereferenced in the initialiser list, so it has to exist before a chooser is made.
// The ContentsNodePositions port may be absent; m_nodePositions is then null and the view of
// positions stays off. The tree is not filled here but in PrepareView.
TSelectSbornikDialogID::TSelectSbornikDialogID(TForm1& form, const ContentsChooserPorts& ports, QWidget* owner)
    : QDialog(owner), KnigaID(*PartOf<MainWindowState>(form).CommonDll, PartOf<MainWindowState>(form).Install.TipNB),
      m_form(form), m_ports(ports), m_nodePositions(PartOf<PortTable>(form).Find<ContentsNodePositions>())
{
    setObjectName(QStringLiteral("SelectSbornikDialogID"));
    setWindowTitle(QStringLiteral("Расширенный выбор сборника"));

    KnigaTreeView1 = new QTreeView(this);
    KnigaTreeView1->setObjectName(QStringLiteral("KnigaTreeView1"));
    KnigaTreeView1->setAccessibleName(QStringLiteral("Сборники"));
    KnigaTreeView1->setHeaderHidden(true);
    KnigaTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Made once and handed to KnigaID.Init at each rebuild, so the tree view keeps the same
    // binding for the life of the dialog.
    m_binding = new WKnigaIDView(*KnigaTreeView1, KnigaID, {});
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMinimumHeight(60);
    // Equal minimum and maximum fix the height, which leaves the extra room of a larger window to
    // the tree.
    Memo1->setMaximumHeight(60);
    Memo1->setStyleSheet(QStringLiteral("background: #F0FBFF;"));

    // ListBox1 is an output here: the helper makes the list together with its panel, so nothing
    // may use ListBox1 before this call.
    GroupSborPanel1 = sbornik_chooser::MakeGroupPanel(this, ListBox1);

    Label1 = new QLabel(QStringLiteral("&Шифр (F2):"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label1->setBuddy(Edit1);

    ToolsPanel1 = new QWidget(this);
    ToolsPanel1->setObjectName(QStringLiteral("ToolsPanel1"));
    // The first entry fixes the tuple type for the others, hence its cast: without it the parent
    // would have the dialog's own type and ToolsPanel1 would not fit. Auto-default is switched off
    // so that Enter in the tree or the code box does not press one of these buttons.
    for (auto [member, name, text, parent] :
         {std::tuple{&CancelButton1, "CancelButton1", u"Закрыть", static_cast<QWidget*>(this)},
          {&NextButton1, "NextButton1", u"Далее", this},
          {&PrevButton1, "PrevButton1", u"Назад", this},
          {&HelpButton1, "HelpButton1", u"Справка", this},
          {&DeleteSbornikButton1, "DeleteSbornikButton1", u"Удалить сборник", ToolsPanel1},
          {&AddSbornikButton1, "AddSbornikButton1", u"Добавить сборник", ToolsPanel1},
          {&TableButton1, "TableButton1", u"Таблица", ToolsPanel1}}) {
        *member = new QPushButton(QString::fromUtf16(text), parent);
        (*member)->setObjectName(QLatin1StringView(name));
        (*member)->setAutoDefault(false);
    }
    // Has to follow the loop above, because it takes the finished buttons. WizardResult receives
    // the outcome, and acceptChoice decides whether the selected node can be taken.
    m_steps = std::make_unique<grid::ChooserSteps>(*this, WizardResult, NextButton1, PrevButton1, CancelButton1);
    m_steps->SetAccept([this] { return acceptChoice(); });
    m_steps->SetLeaving([this] { SaveSettings(); });
    // No help viewer here.
    HelpButton1->setEnabled(false);
    auto* tools = new QHBoxLayout(ToolsPanel1);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addWidget(DeleteSbornikButton1);
    tools->addWidget(AddSbornikButton1);
    tools->addWidget(TableButton1);
    tools->addStretch();

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(KnigaTreeView1, 1);
    rightLayout->addWidget(Memo1);
    auto* top = new QSplitter(Qt::Horizontal, this);
    top->addWidget(GroupSborPanel1);
    top->addWidget(right);
    // The right side takes the width gained when the window grows, so the group panel keeps the
    // width that the settings store for it.
    top->setStretchFactor(1, 1);
    auto* code = new QHBoxLayout;
    code->addWidget(Label1);
    code->addWidget(Edit1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ToolsPanel1);
    buttons->addStretch();
    for (QPushButton* b : {PrevButton1, NextButton1, CancelButton1, HelpButton1})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top, 1);
    layout->addLayout(code);
    layout->addLayout(buttons);
    setMinimumSize(550, 400);
    resize(740, 570);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    addIdItem(PopupMenu1, CloseAllItem1, "CloseAllItem1", QStringLiteral("&Закрыть все"));
    addIdItem(PopupMenu1, OpenAllGroupItem1, "OpenAllGroupItem1", QStringLiteral("&Открыть все"));
    PopupMenu1->addSeparator();
    AddItem1 = PopupMenu1->addMenu(QStringLiteral("&Добавить позицию в оглавление"));
    AddItem1->setObjectName(QStringLiteral("AddItem1"));
    addIdItem(PopupMenu1, DeleteItem1, "DeleteItem1", QStringLiteral("&Удалить позицию оглавления"),
              QKeySequence(Qt::CTRL | Qt::Key_Delete));
    PopupMenu1->addSeparator();
    addIdItem(PopupMenu1, OglavlParametersItem1, "OglavlParametersItem1",
              QStringLiteral("Параметры позиции оглавления..."), QKeySequence(Qt::ALT | Qt::Key_P));
    addIdItem(PopupMenu1, ViewItem1, "ViewItem1", QStringLiteral("Просмотр позиции оглавления..."),
              QKeySequence(Qt::Key_F3));
    addIdItem(PopupMenu1, StatisticItem1, "StatisticItem1", QStringLiteral("Статистика..."));
    addIdItem(PopupMenu1, MoveUpItem1, "MoveUpItem1", QStringLiteral("Переместить вверх"),
              QKeySequence(Qt::CTRL | Qt::Key_Up));
    addIdItem(PopupMenu1, MoveDownItem1, "MoveDownItem1", QStringLiteral("Переместить вниз"),
              QKeySequence(Qt::CTRL | Qt::Key_Down));
    MoveUpItem1->setVisible(false);
    MoveDownItem1->setVisible(false);
    PopupMenu1->addSeparator();
    addIdItem(PopupMenu1, CutItem1, "CutItem1", QStringLiteral("В&ырезать позицию оглавления"),
              QKeySequence(Qt::CTRL | Qt::Key_X));
    addIdItem(PopupMenu1, PasteItem1, "PasteItem1", QStringLiteral("&Вставить позицию оглавления"),
              QKeySequence(Qt::ALT | Qt::Key_X));
    PopupMenu1->addSeparator();
    addIdItem(PopupMenu1, PrivTableItem1, "PrivTableItem1", QStringLiteral("Привязать не привязанные таблицы..."));
    addIdItem(PopupMenu1, PrivNormaItem1, "PrivNormaItem1", QStringLiteral("Привязать не привязанные расценки..."));
    addIdItem(PopupMenu1, SortTableItem1, "SortTableItem1", QStringLiteral("Сортировка таблиц единичных расценок..."));
    addIdItem(PopupMenu1, RefreshPoryadokItem1, "RefreshPoryadokItem1",
              QStringLiteral("Обновить в оглавлении номера в группе..."));
    PopupMenu1->addSeparator();
    addIdItem(PopupMenu1, CheckNameOglavlItem1, "CheckNameOglavlItem1",
              QStringLiteral("Проверить наименование элементов оглавления"));
    addIdItem(PopupMenu1, SaveOglavlToFileItem1, "SaveOglavlToFileItem1",
              QStringLiteral("Сохранить оглавление в файл..."));
    // The item is hidden, but its method stays reachable: keyPressEvent calls it directly on
    // Ctrl+Alt+Shift+F12.
    SaveOglavlToFileItem1->setVisible(false);
    addIdItem(PopupMenu1, SaveNTablItem1, "SaveNTablItem1", QStringLiteral("Сохранить n_tabl.dbf в файл..."));
    PopupMenu1->addSeparator();
    addIdItem(PopupMenu1, NoVisibleZeroPositionItem1, "NoVisibleZeroPositionItem1",
              QStringLiteral("Не показывать пустые позиции содержания"));
    NoVisibleZeroPositionItem1->setCheckable(true);
    // The starting state matters for the first fill, since PrepareView copies it into
    // RemoveEmptyCategories. setChecked does not emit triggered, so no rebuild starts here.
    NoVisibleZeroPositionItem1->setChecked(true);
    // The shortcuts work while the tree has the focus, menu shown or not.
    KnigaTreeView1->addActions(PopupMenu1->actions());
    keepUnbuiltOff();
    // Outside the menu F3 stays live; the node is asked when it is pressed.
    const auto f3 = [this] { ViewItem1->setEnabled(m_nodePositions != nullptr); };
    f3();
    // A disabled action ignores its shortcut, and opening the menu on a node without positions
    // disables ViewItem1. Without this step F3 would stay dead after the menu closes, even with
    // another node selected.
    connect(PopupMenu1, &QMenu::aboutToHide, this, f3);

    KnigaTreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(KnigaTreeView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu1Popup();
        // The item states are worked out just before the menu shows, for the node selected at that
        // moment. The point comes in viewport coordinates, as is usual for scroll areas, so the
        // viewport does the mapping.
        PopupMenu1->popup(KnigaTreeView1->viewport()->mapToGlobal(at));
    });
    connect(CloseAllItem1, &QAction::triggered, this, &TSelectSbornikDialogID::CloseAllItem1Click);
    connect(OpenAllGroupItem1, &QAction::triggered, this, &TSelectSbornikDialogID::OpenAllGroupItem1Click);
    connect(DeleteItem1, &QAction::triggered, this, &TSelectSbornikDialogID::DeleteItem1Click);
    // textChanged also fires when the program itself fills or clears the box. Such places set
    // m_showingName first, or the text put there would be stored as a node's name.
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TSelectSbornikDialogID::Memo1KeyUp);
    connect(OglavlParametersItem1, &QAction::triggered, this, &TSelectSbornikDialogID::OglavlParametersItem1Click);
    connect(ViewItem1, &QAction::triggered, this, &TSelectSbornikDialogID::ViewItem1Click);
    connect(StatisticItem1, &QAction::triggered, this, &TSelectSbornikDialogID::StatisticItem1Click);
    connect(CheckNameOglavlItem1, &QAction::triggered, this, &TSelectSbornikDialogID::CheckNameOglavlItem1Click);
    connect(SaveOglavlToFileItem1, &QAction::triggered, this, &TSelectSbornikDialogID::SaveOglavlToFileItem1Click);
    connect(SaveNTablItem1, &QAction::triggered, this, &TSelectSbornikDialogID::SaveNTablItem1Click);
    connect(CutItem1, &QAction::triggered, this, &TSelectSbornikDialogID::CutItem1Click);
    connect(PasteItem1, &QAction::triggered, this, &TSelectSbornikDialogID::PasteItem1Click);
    connect(MoveUpItem1, &QAction::triggered, this, [this] { MoveItemClick(-1); });
    connect(MoveDownItem1, &QAction::triggered, this, [this] { MoveItemClick(+1); });
    connect(PrivTableItem1, &QAction::triggered, this, &TSelectSbornikDialogID::PrivTableItem1Click);
    connect(PrivNormaItem1, &QAction::triggered, this, &TSelectSbornikDialogID::PrivNormaItem1Click);
    connect(SortTableItem1, &QAction::triggered, this, &TSelectSbornikDialogID::SortTableItem1Click);
    connect(RefreshPoryadokItem1, &QAction::triggered, this, &TSelectSbornikDialogID::RefreshPoryadokItem1Click);
    connect(NoVisibleZeroPositionItem1, &QAction::triggered, this,
            &TSelectSbornikDialogID::NoVisibleZeroPositionItem1Click);

    connect(AddSbornikButton1, &QPushButton::clicked, this, &TSelectSbornikDialogID::AddSbornikButton1Click);
    connect(DeleteSbornikButton1, &QPushButton::clicked, this, &TSelectSbornikDialogID::DeleteSbornikButton1Click);
    connect(TableButton1, &QPushButton::clicked, this, &TSelectSbornikDialogID::TableButton1Click);
    connect(ListBox1, &QListWidget::itemClicked, this, &TSelectSbornikDialogID::ListBox1Click);
    // The connection is to the selection model KnigaID has at this moment and holds as long as
    // that model is not exchanged.
    connect(KnigaID.SelectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ShowSelected(); });
    // Other nodes keep the tree's own double-click behaviour, which is to open or close them. With
    // the "apply" caption a double click does not press the button, so a stray one cannot apply a
    // node.
    connect(KnigaTreeView1, &QTreeView::doubleClicked, this, [this] {
        if (KnigaID.IsSelectedTable() && !applyCaption())
            NextButton1Click();
    });
    Edit1->installEventFilter(this);
    KnigaTreeView1->installEventFilter(this);
    // finished comes on acceptance and on cancelling alike, and that is needed: additions and
    // deletions are carried out at once, so cancelling does not take them back. The flag is
    // cleared so that the next close does not report the same change again.
    connect(this, &QDialog::finished, this, [this] {
        TForm1Hooks& hooks = PartOf<TForm1Hooks>(m_form);
        if (KnigaChanged)
            TForm1Hooks::RunAll(hooks.SbornikChooserClosed);
        KnigaChanged = false;
    });
    // Comes last because it shows, hides and captions widgets made above. The plain chooser is the
    // default; a caller wanting the contents window calls SetMode again before FormActivate.
    SetMode(0, false, false, false);
}

// The closing is done in the body, while the tree view still exists. Child widgets go later, in
// the base class destructor, after KnigaID itself has been destroyed.
TSelectSbornikDialogID::~TSelectSbornikDialogID()
{
    KnigaID.Close();
}

// PopupFor is asked here just for its Parameters answer, which stands for "can hold positions";
// the other arguments are neutral values. In PopupMenu1Popup this has to run after the loop that
// switches all items on, or that loop would override it.
void TSelectSbornikDialogID::keepUnbuiltOff()
{
    // The view of a node's positions: the menu offers it on a node that can
    // hold positions.
    ViewItem1->setEnabled(m_nodePositions &&
                          TSelectSbornikIDOps::PopupFor(false, selectedKind(), false, false).Parameters);
}

// The test of the node is repeated here because F3 arrives without the menu having been opened,
// with the item enabled whatever node is selected. A true answer from the window marks the
// contents as changed and reads the node again.
void TSelectSbornikDialogID::ViewItem1Click()
{
    // Without the window, nothing (the item is off).
    ContentsNodePositions* window = m_nodePositions;
    const WKnigaID::Node* node = KnigaID.Selected();
    if (!window || !node || !TSelectSbornikIDOps::PopupFor(false, selectedKind(), false, false).Parameters)
        return;
    const QByteArray id = KnigaID.GetSelectedID();
    if (window->ViewNodePositions(id, KnigaID.GetSelectedText(), this)) {
        ContentsChanged = true;
        KnigaID.RefreshSelected();
    }
}

// Mode 1 is the contents window. With collectOnAccept its buttons read "Принять" and "Отменить";
// without it they read the "apply" caption and "Закрыть". Any other mode gives the wizard page
// with "Назад" and the tools. The third parameter is ignored. NextButton1's enabled state is not
// refreshed here but in PrepareView, so the mode is set first and FormActivate follows.
void TSelectSbornikDialogID::SetMode(int mode, bool collectOnAccept, bool, bool alwaysAccept)
{
    Mode = mode;
    CollectOnAccept = collectOnAccept;
    AlwaysAccept = alwaysAccept;
    if (mode == 1) {
        ToolsPanel1->hide();
        PrevButton1->hide();
        setWindowTitle(QStringLiteral("Оглавление"));
        NextButton1->setText(collectOnAccept ? QStringLiteral("Принять") : kIdApplyCaption);
        CancelButton1->setText(collectOnAccept ? QStringLiteral("Отменить") : QStringLiteral("Закрыть"));
        NextButton1->setLayoutDirection(Qt::LeftToRight);
    } else {
        ToolsPanel1->show();
        PrevButton1->show();
        setWindowTitle(QStringLiteral("Расширенный выбор сборника"));
        NextButton1->setText(QStringLiteral("Далее"));
        CancelButton1->setText(QStringLiteral("Отменить"));
        // The glyph stands right of the text.
        NextButton1->setLayoutDirection(Qt::RightToLeft);
    }
}

// True after SetMode(1, false, ...). Double click and plain Enter then leave the button alone,
// while Alt+Enter still presses it.
bool TSelectSbornikDialogID::applyCaption() const
{
    return NextButton1->text() == kIdApplyCaption;
}

// The letters this dialog tests are U for a category, S for a collection and T for a table.
// Methods that go on to use the node's record test Selected() or the letter first.
char TSelectSbornikDialogID::selectedKind() const
{
    return KnigaID.GetNodeVid(KnigaID.Selected());
}

// ---- activation ----

void TSelectSbornikDialogID::FormActivate()
{
    // Cleared for each showing, so that the finished handler reports just the changes made during
    // this run.
    KnigaChanged = false;
    PrepareView();
}

// The width of the group panel is the one setting kept. SaveSettings writes it to the same ini
// file when the dialog is left.
void TSelectSbornikDialogID::LoadSettings()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    sbornik_chooser::ApplyGroupWidth(*GroupSborPanel1, sbornik_chooser::ReadGroupWidth(state.GetIniFileName()));
}

void TSelectSbornikDialogID::SaveSettings()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    sbornik_chooser::WriteGroupWidth(state.GetIniFileName(), *GroupSborPanel1);
}

// Filling is the costly part, so it depends on the folder: a new folder means a full build, the
// same folder means collapsing what is there. Code that needs a fresh tree for the same base
// empties LastBaseFolder first, as refill and NoVisibleZeroPositionItem1Click do.
void TSelectSbornikDialogID::PrepareView()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    m_steps->Start();
    LoadSettings();
    const QString folder = state.Install.PathNB;
    if (folder != LastBaseFolder) {
        LastBaseFolder = folder;
        WKnigaID::Options o;
        o.ResursOnly = false;
        o.ExpandExtraTop = true;
        o.SborPlaceholders = true;
        o.ResursSborPlaceholders = false;
        o.ShowPositions = false;
        o.ShowZakrNorma = false;
        // Read at fill time only, so a later tick or untick has no effect on the tree until it is
        // built again.
        o.RemoveEmptyCategories = NoVisibleZeroPositionItem1->isChecked();
        o.ShowNeVOglavlenii = false;
        o.ShowResursPredstavitel = false;
        o.KodRemontSbornik = state.Install.KodRemontSbornik_GESN;
        o.KodPerevozki2022 = state.Install.KodPerevozki2022;
        KnigaID.Init(m_binding, state.Install.TipNB, folder, o);
        const KnigaNodeColors colors = KnigaNodeColors::Read(state.GetIniFileName());
        ApplyKnigaNodeColors(KnigaID, colors);
        // The category list gets the colour and weight of the group level, so that its lines look
        // like the matching nodes in the tree.
        ListBox1->setStyleSheet(QStringLiteral("color: %1; font-weight: %2;")
                                    .arg(ui::fromColorRef(colors.Color[KnigaNodeColors::GroupSbornik]).name(),
                                         colors.FontBold ? QStringLiteral("bold") : QStringLiteral("normal")));
        // Painting is held back while nodes are added, which avoids a repaint for each one.
        // Updates have to be switched on again afterwards, or the tree would stay frozen.
        KnigaTreeView1->setUpdatesEnabled(false);
        KnigaID.Fill();
        KnigaTreeView1->setUpdatesEnabled(true);
        // The list is copied from the tree's model and so has to follow Fill. On the collapse path
        // the model keeps its categories and the list stays valid.
        FillGroupList();
    } else {
        KnigaID.CollapseCollections();
    }
    // The nodes collected by an earlier run are dropped, so that a cancelled run does not hand
    // them out again.
    SelectedNodes.clear();
    OpenKnigaTable();
    // Called outside OpenKnigaTable because that method can return early without selecting
    // anything, and the button still needs a state that fits.
    UpdateNextButton();
    KnigaTreeView1->setFocus();
}

void TSelectSbornikDialogID::FillGroupList()
{
    sbornik_chooser::FillGroupList(*ListBox1, *KnigaID.Model());
}

// Tests that the collections table opens and has rows, then selects the collection chosen last.
// When it does not open, the method ends without a message or a selection; when it is empty, a
// warning is shown.
void TSelectSbornikDialogID::OpenKnigaTable()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    SbornikState& sbornik = PartOf<SbornikState>(m_form);
    ui::BusyCursor busy;
    WDbfFile::TablePtr table;
    OpenBase::Options o;
    o.index = QStringLiteral("TS_IND");
    if (!OpenBase::OpenFile(table, TForm1SbornikUpkeep(m_form).BaseFile(schema::TableId::NKnig), o))
        return;
    if (table->RecordCount() == 0) {
        ui::messageBox(QStringLiteral("Сборники не найдены."), state.ProgramTitle, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 1, true);
        return;
    }
    // The first node is the fallback. The jump to the stored identifier comes after it and so
    // takes precedence; with a blank identifier the first node stays selected.
    if (KnigaID.Model()->rowCount() > 0)
        KnigaID.Select(KnigaID.NodeOf(KnigaID.Model()->index(0, 0)));
    // CurSbornik holds its identifier as text while the tree works with bytes in the OEM code
    // page, hence the conversion before the search.
    const QByteArray id = CodePage::toOem(sbornik.CurSbornik.ID);
    if (!id.trimmed().isEmpty()) {
        KnigaTreeView1->setUpdatesEnabled(false);
        KnigaID.GotoNodeID(id);
        KnigaTreeView1->setUpdatesEnabled(true);
    }
    // Called directly because currentChanged does not fire when the node to select was already
    // current, and the list and buttons would then keep old states.
    KnigaTreeView1Click();
}

// ---- the selection ----

void TSelectSbornikDialogID::KnigaTreeView1Click()
{
    // The category is matched with the list by its exact caption, and the first equal line is
    // taken. With no category or no equal line the list keeps its current line.
    const QString group = KnigaID.GetSelectedCategoryName();
    const QList<QListWidgetItem*> lines = ListBox1->findItems(group, Qt::MatchExactly);
    if (!group.isEmpty() && !lines.isEmpty()) {
        // Here the list follows the tree. Its signals are held back so that they cannot lead back
        // into another selection.
        const QSignalBlocker quiet(ListBox1);
        ListBox1->setCurrentItem(lines.first());
    }
    // These two states match the checks in DeleteSbornikButton1Click, which accepts a collection,
    // and TableButton1Click, which accepts a collection or a table.
    DeleteSbornikButton1->setEnabled(selectedKind() == 'S');
    TableButton1->setEnabled(selectedKind() == 'S' || selectedKind() == 'T');
}

void TSelectSbornikDialogID::ShowSelected()
{
    KnigaTreeView1Click();
    // setPlainText emits textChanged, which runs Memo1KeyUp. The flag makes that call return at
    // once; without it, merely moving through the tree would send each shown name to be stored. It
    // has to be cleared right after, or typing would not be saved.
    m_showingName = true;
    Memo1->setPlainText(KnigaID.GetSelectedNaim());
    m_showingName = false;
    Memo1->moveCursor(QTextCursor::End);
    const bool category = selectedKind() == 'U';
    // A category's name cannot be edited here. The box turns green to show it, and Memo1KeyUp also
    // refuses to store while the box is read-only.
    Memo1->setReadOnly(category);
    Memo1->setStyleSheet(category ? QStringLiteral("background: #C0DCC0;") : QStringLiteral("background: #F0FBFF;"));
    UpdateNextButton();
}

// This governs the button alone. acceptChoice makes its own test of the node, because Enter in the
// code box reaches it without looking at the button.
void TSelectSbornikDialogID::UpdateNextButton()
{
    NextButton1->setEnabled(TSelectSbornikIDOps::AcceptEnabled(Mode, AlwaysAccept, AcceptEnabled,
                                                               KnigaID.Selected() != nullptr, selectedKind()));
}

void TSelectSbornikDialogID::ListBox1Click()
{
    // The index is invalid when the list line leads to no node; the tree then keeps its selection.
    const QModelIndex node = sbornik_chooser::GroupNode(*ListBox1, *KnigaID.Model());
    if (!node.isValid())
        return;
    KnigaID.Select(KnigaID.NodeOf(node));
    // Placing the category at the top leaves the most room below it for its collections.
    KnigaTreeView1->scrollTo(node, QAbstractItemView::PositionAtTop);
}

// Runs after nearly every key typed in the code box and whenever the box gets the focus. A blank
// box leaves the selection as it is instead of searching for an empty code.
void TSelectSbornikDialogID::FindByKod(const QString& text)
{
    if (!text.trimmed().isEmpty())
        KnigaID.SelectTableByKod(text.trimmed());
}

void TSelectSbornikDialogID::CloseAllItem1Click()
{
    KnigaID.FullCollapse();
    if (KnigaID.Model()->rowCount() > 0)
        KnigaID.Select(KnigaID.NodeOf(KnigaID.Model()->index(0, 0)));
    // Needed when the first node was already current: no currentChanged comes then, and the name
    // box and buttons would not be refreshed. On an empty tree it still brings the controls into
    // line with having no node.
    ShowSelected();
}

void TSelectSbornikDialogID::OpenAllGroupItem1Click()
{
    ui::BusyCursor busy;
    KnigaID.ExpandAll();
    if (KnigaID.Model()->rowCount() > 0)
        KnigaID.Select(KnigaID.NodeOf(KnigaID.Model()->index(0, 0)));
    ShowSelected();
}

// ---- leaving ----

void TSelectSbornikDialogID::NextButton1Click()
{
    // The button's own steps are used for Enter and double click too, so each way of accepting
    // passes through acceptChoice and the handler that saves the settings.
    m_steps->Next();
}

// Answers whether the selection can be taken. As a wizard page (mode 0) it accepts a collection or
// a table; in other modes any selected node will do. On false nothing has been stored.
bool TSelectSbornikDialogID::acceptChoice()
{
    SbornikState& sbornik = PartOf<SbornikState>(m_form);
    const WKnigaID::Node* node = KnigaID.Selected();
    const char kind = selectedKind();
    if (!node || (Mode == 0 && kind != 'S' && kind != 'T'))
        return false;
    AcceptedID = node->Rec.ID;
    if (CollectOnAccept) {
        // Clearing the box emits textChanged as well. Without the flag an empty name would be
        // stored for the node being accepted.
        m_showingName = true;
        Memo1->clear();
        m_showingName = false;
        KnigaID.GetSelectedNodes(SelectedNodes);
        KnigaID.GetSelectedRec(SelectedRec);
    }
    // CurSbornik is overwritten in both modes. ChooseOglavl, which must leave the current
    // collection alone, therefore keeps a copy and puts it back.
    TSelectSbornikIDOps::SetSbornikFromKnigaID(KnigaID, sbornik.CurSbornik);
    return true;
}

// Gives the code box and the tree their own keys before the widgets see them. Returning true
// consumes the key; whatever is not handled goes on to the base class and then to the widget.
bool TSelectSbornikDialogID::eventFilter(QObject* watched, QEvent* event)
{
    if (const QKeyEvent* key = sbornik_chooser::KeyPressIn(Edit1, watched, event)) {
        if (sbornik_chooser::IsEnter(key->key())) {
            // A collection or table is taken whatever the button says.
            const char kind = selectedKind();
            if (kind == 'S' || kind == 'T')
                NextButton1Click();
            // Enter is consumed even when nothing can be taken, so it does not travel on to the
            // dialog's own Enter handling.
            return true;
        }
        // True means that the helper has already dealt with the character in the box. The key must
        // then not reach the line edit, which would insert it a second time.
        if (sbornik_chooser::TypeCyrillic(*Edit1, *key)) {
            FindByKod(Edit1->text());
            return true;
        }
    }
    // The search waits for the release because at the press the filter runs before the line edit
    // has changed its text. Enter is left out: it has already been used to accept, and a new
    // search could move the selection.
    if (watched == Edit1 && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            FindByKod(Edit1->text());
    }
    // Coming back to the box selects the node for the code still standing in it, so the tree and
    // the code agree again.
    if (watched == Edit1 && event->type() == QEvent::FocusIn)
        FindByKod(Edit1->text());
    if (watched == KnigaTreeView1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const char kind = selectedKind();
            // Alt+Enter stands for the button itself and works on any node for which the button is
            // enabled, whatever its caption. It is consumed even when the button is off.
            if (key->modifiers() & Qt::AltModifier) {
                if (NextButton1->isEnabled())
                    NextButton1Click();
                return true;
            }
            // Plain Enter accepts a table or a collection of materials. On other collections and
            // on categories it passes on to the tree view. The kind is tested first, so the code
            // is asked for a real node only.
            const bool material = kind == 'S' && WResurs::IsMaterial(KnigaID.GetNodeKod(KnigaID.Selected()));
            if ((material || kind == 'T') && NextButton1->isEnabled() && !applyCaption()) {
                NextButton1Click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TSelectSbornikDialogID::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2) {
        Edit1->setFocus();
        return;
    }
    if (event->key() == Qt::Key_F12 &&
        event->modifiers() == (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) {
        SaveOglavlToFileItem1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- the popup ----

void TSelectSbornikDialogID::PopupMenu1Popup()
{
    // Sets the items in two passes: first all on or all off, then those that depend on the node.
    // The order matters, since the later lines correct the first pass.
    const bool treeEmpty = KnigaID.Model()->rowCount() == 0;
    const WKnigaID::Node* node = KnigaID.Selected();
    const TSelectSbornikIDOps::PopupState s = TSelectSbornikIDOps::PopupFor(
        treeEmpty, selectedKind(), node && KnigaID.IsCategoryNode(node), !Clipboard.Items.empty());
    for (QAction* a : PopupMenu1->actions())
        a->setEnabled(s.All);
    AddItem1->setEnabled(s.All);
    // Stays on even for an empty tree. Hiding empty positions may be what emptied it, and
    // unticking this item builds the tree again with them.
    NoVisibleZeroPositionItem1->setEnabled(true);
    if (!s.All) {
        keepUnbuiltOff();
        return;
    }
    // clear deletes the actions the submenu owns together with their connections. Without it the
    // levels would be listed again at each opening.
    AddItem1->clear();
    for (const auto& level : TSelectSbornikIDOps::Levels()) {
        QAction* item = AddItem1->addAction(level.Name);
        // Copied into a local so that the handler, which runs long after this loop, captures the
        // letter by value.
        const char kind = level.Kind;
        // A table is made through the table chooser's dialog, not built here.
        item->setEnabled(kind != 'T');
        connect(item, &QAction::triggered, this, [this, kind] { LevelMenuItemClick(kind); });
    }
    AddItem1->setEnabled(s.Add);
    DeleteItem1->setText(s.DeleteCaption);
    DeleteItem1->setEnabled(s.Delete);
    PasteItem1->setEnabled(s.Paste);
    OglavlParametersItem1->setEnabled(s.Parameters);
    MoveUpItem1->setEnabled(s.Move);
    MoveDownItem1->setEnabled(s.Move);
    SortTableItem1->setEnabled(s.Sort);
    keepUnbuiltOff();
}

// No, Cancel and closing the box all count as a refusal; Yes alone goes on.
bool TSelectSbornikDialogID::ask(const QString& text) const
{
    return ui::messageBox(text, windowTitle(), ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question) ==
           ui::MsgResult::Yes;
}

void TSelectSbornikDialogID::LevelMenuItemClick(char kind)
{
    // Set before the work and whatever its outcome, so the flag says that the contents may have
    // changed, not that they did.
    ContentsChanged = true;
    TSelectSbornikIDOps(m_form).AddOglavlNode(KnigaID, kind);
}

void TSelectSbornikDialogID::DeleteItem1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // Ctrl+Delete reaches this method without the menu, whose item states may belong to another
    // node. The rule is therefore asked again for the node selected now.
    if (!TSelectSbornikIDOps::PopupFor(false, selectedKind(), false, false).Delete)
        return;
    if (ui::messageBox(TSelectSbornikIDOps::DeleteQuestion(KnigaID.GetSelectedNaim()), state.ProgramTitle,
                       ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;
    ContentsChanged = true;
    KnigaTreeView1->setUpdatesEnabled(false);
    TSelectSbornikIDOps(m_form).DeleteOglavlNode(KnigaID);
    KnigaTreeView1->setUpdatesEnabled(true);
}

// Runs at each change of the text, not at a key release, so the name is stored as it is typed.
// Text put there by the program and read-only text are passed over.
void TSelectSbornikDialogID::Memo1KeyUp()
{
    if (m_showingName || Memo1->isReadOnly())
        return;
    QString name = Memo1->toPlainText();
    // A name is kept on one line. Breaks are removed without a blank in their place, so "AB", a
    // line break and "CD" become "ABCD".
    name.remove(u'\r');
    name.remove(u'\n');
    if (TSelectSbornikIDOps(m_form).SaveOglavlName(KnigaID, name.trimmed()))
        ContentsChanged = true;
}

// The cut fills Clipboard, which later enables the paste item in the menu. ContentsChanged is left
// to PasteItem1Click.
void TSelectSbornikDialogID::CutItem1Click()
{
    TSelectSbornikIDOps(m_form).CutOglavl(KnigaID, Clipboard);
}

void TSelectSbornikDialogID::PasteItem1Click()
{
    // Alt+X can arrive with an empty clipboard or with a table selected, under which nothing is
    // pasted.
    if (Clipboard.Items.empty() || selectedKind() == 'T')
        return;
    ContentsChanged = true;
    // The box is emptied before the tree changes, under the flag, so that the empty text is not
    // stored as the selected node's name.
    m_showingName = true;
    Memo1->clear();
    m_showingName = false;
    KnigaTreeView1->setUpdatesEnabled(false);
    TSelectSbornikIDOps(m_form).PasteOglavl(KnigaID, Clipboard);
    KnigaTreeView1->setUpdatesEnabled(true);
}

// The direction is -1 for up and +1 for down. The node is tested again because the menu's states
// may be older than the selection.
void TSelectSbornikDialogID::MoveItemClick(int direction)
{
    if (!TSelectSbornikIDOps::PopupFor(false, selectedKind(), false, false).Move)
        return;
    ContentsChanged = true;
    TSelectSbornikIDOps(m_form).MoveOglavl(KnigaID, direction);
}

void TSelectSbornikDialogID::PrivTableItem1Click()
{
    if (!ask(QStringLiteral("Привязать в оглавлении не привязанные таблицы?")))
        return;
    ContentsChanged = true;
    int count = 0;
    {
        // The inner block ends the busy cursor before the message box opens, so the user answers
        // it with the normal cursor.
        ui::BusyCursor busy;
        count = TSelectSbornikIDOps(m_form).PrivTables();
    }
    // A negative count stands for a run without a result and gives no report. Zero is a valid
    // result and is reported.
    if (count < 0)
        return;
    ui::messageBox(QStringLiteral("Процедура привязки закончена. Найдено не привязанных таблиц %1.").arg(count),
                   windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Information);
}

// Takes the same course as PrivTableItem1Click, with the question first and a report for counts
// from zero up, but the number reported is that of positions bound.
void TSelectSbornikDialogID::PrivNormaItem1Click()
{
    if (!ask(QStringLiteral("Привязать не привязанные расценки?")))
        return;
    int count = 0;
    {
        ui::BusyCursor busy;
        count = TSelectSbornikIDOps(m_form).PrivNorma();
    }
    if (count < 0)
        return;
    ui::messageBox(QStringLiteral("Процедура привязки закончена. Привязано позиций: %1.").arg(count), windowTitle(),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information);
}

void TSelectSbornikDialogID::SortTableItem1Click()
{
    const WKnigaID::Node* node = KnigaID.Selected();
    if (!node || !ask(QStringLiteral("Отсортировать таблицы единичных расценок для текущей позиции оглавления?")))
        return;
    ContentsChanged = true;
    ui::BusyCursor busy;
    // The identifier is copied before the command, and the node is asked for anew afterwards. The
    // pointer taken at the top is not used once the tables have been sorted.
    const QByteArray id = node->Rec.ID;
    KnigaTreeView1->setUpdatesEnabled(false);
    RunCommand(m_form, SortTableItem1->text(), [&] { TSelectSbornikIDOps(m_form).SortTables(id); });
    if (WKnigaID::Node* again = KnigaID.Selected())
        KnigaID.RefreshNode(again);
    KnigaTreeView1->setUpdatesEnabled(true);
}

void TSelectSbornikDialogID::RefreshPoryadokItem1Click()
{
    // Taken before the question, so the branch renumbered is the one that was selected when the
    // command was given.
    const QByteArray id = KnigaID.GetSelectedID();
    if (!ask(QStringLiteral("Обновить порядковые номера текущей ветки оглавления?")))
        return;
    ui::BusyCursor busy;
    RunCommand(m_form, RefreshPoryadokItem1->text(), [&] { TSelectSbornikIDOps(m_form).RefreshPoryadokID(id, true); });
}

void TSelectSbornikDialogID::NoVisibleZeroPositionItem1Click()
{
    // The tree has to be built again, since the tick is read while filling. The emptied folder
    // makes PrepareView take that path although the base is the same. By the time triggered
    // arrives, the item already has its new state.
    LastBaseFolder.clear();
    PrepareView();
}

// ---- node parameters ----

void TSelectSbornikDialogID::OglavlParametersItem1Click()
{
    if (!TSelectSbornikIDOps::PopupFor(false, selectedKind(), false, false).Parameters)
        return;
    if (EditOglavlParameters(KnigaID, m_form, this))
        ContentsChanged = true;
}

// Static, with the tree, form and owner passed in, so that it does not depend on an instance of
// this dialog. It reads the parameters, lets them be edited on a copy in the dialog and writes
// them as one command. False means that nothing was written: reading failed, the dialog was
// cancelled or the write did not succeed.
bool TSelectSbornikDialogID::EditOglavlParameters(WKnigaID& kniga, TForm1& form, QWidget* owner)
{
    const QByteArray id = kniga.GetSelectedID();
    TSelectSbornikIDOps ops(form);
    TSelectSbornikIDOps::OglavlParams params;
    if (!ops.ReadOglavlParams(id, params))
        return false;
    TOglavlenieDialog1 dialog(owner);
    dialog.SetParams(params);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    bool written = false;
    // Two answers are needed: RunCommand tells whether the command went through, and written tells
    // whether the operation inside it stored the parameters. The tree is refreshed only when both
    // are true.
    if (!RunCommand(form, QStringLiteral("Параметры позиции оглавления"),
                    [&] { written = ops.WriteOglavlParams(id, dialog.GetParams()); }) ||
        !written)
        return false;
    // The order is fixed: the search for the child looks below the selected node, so it relies on
    // the refresh of the parent before it. The identifier was copied at the start and survives the
    // rereading.
    kniga.RefreshParentNode();
    kniga.SelectChildOfSelectedByID(kniga::chopBlanks(id));
    return true;
}

// ---- inspection and export ----

void TSelectSbornikDialogID::StatisticItem1Click()
{
    ShowStatistic(m_form, PartOf<MainWindowState>(m_form).Install.PathNB, KnigaID.GetSelectedID());
}

// The folder and identifier are parameters, so the figures do not depend on this dialog's tree.
// When reading fails no box is shown, as the figures would mean nothing.
void TSelectSbornikDialogID::ShowStatistic(TForm1& form, const QString& baseFolder, const QByteArray& id)
{
    TSelectSbornikIDOps::Statistic statistic;
    bool read = false;
    {
        ui::BusyCursor busy;
        read = TSelectSbornikIDOps(form).GetStatistic(baseFolder, id, statistic);
    }
    if (read)
        ui::messageBox(TSelectSbornikIDOps::StatisticText(statistic), QString());
}

void TSelectSbornikDialogID::CheckNameOglavlItem1Click()
{
    int findings = 0;
    {
        ui::BusyCursor busy;
        KnigaTreeView1->setUpdatesEnabled(false);
        findings = TSelectSbornikIDOps(m_form).CheckNameOglavl(KnigaID, ProtocolFile());
        KnigaTreeView1->setUpdatesEnabled(true);
        // The check works on the tree itself, so it is collapsed and set back to the first node
        // afterwards. Updates are switched on before this.
        CloseAllItem1Click();
    }
    // The sign of the result picks the ending. With 0 findings ShowProtocolFile is called, with 3
    // the protocol just written is opened, and with -1 nothing is shown.
    if (findings == 0)
        m_ports.protocols.ShowProtocolFile();
    else if (findings > 0)
        m_ports.protocols.ViewProtocolFile(ProtocolFile());
}

// The check writes to this path and the viewer opens it. Both ask here, so they cannot drift
// apart.
QString TSelectSbornikDialogID::ProtocolFile() const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    return state.ProtocolFile();
}

// Returns an empty string when the dialog is cancelled or gives no file, and callers take that as
// "do nothing". An empty folder leaves the starting place to the file dialog.
QString TSelectSbornikDialogID::askFileName(const QString& suffix, const QString& filter, const QString& folder)
{
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added when the name is typed without a suffix: with "txt", the name "list" becomes
    // "list.txt".
    dialog.setDefaultSuffix(suffix);
    dialog.setNameFilter(filter);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    dialog.selectFile(QStringLiteral("без имени"));
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

void TSelectSbornikDialogID::SaveOglavlToFileItem1Click()
{
    const QString path = askFileName(QStringLiteral("txt"), QStringLiteral("Текстовый файл (*.txt)"), QString());
    // An empty path is a cancelled dialog and passes silently; the message is for a write that
    // failed.
    if (!path.isEmpty() && !TSelectSbornikIDOps::SaveOglavlToFile(KnigaID, path))
        ui::messageBox(QStringLiteral("Не удалось записать файл ") + QDir::toNativeSeparators(path), windowTitle(),
                       ui::MsgButtons::Ok, ui::MsgIcon::Error);
}

void TSelectSbornikDialogID::SaveNTablItem1Click()
{
    // The file dialog starts in the folder where the base keeps its own n_tabl file.
    const QString folder = QFileInfo(TForm1SbornikUpkeep(m_form).BaseFile(schema::TableId::NTabl)).absolutePath();
    const QString path = askFileName(QStringLiteral("dbf"), QStringLiteral("Файл для n_tabl (*.dbf)"), folder);
    if (path.isEmpty())
        return;
    ui::BusyCursor busy;
    TSelectSbornikIDOps(m_form).SaveNTablToFile(KnigaID, path, windowTitle());
}

// ---- collections and tables ----

void TSelectSbornikDialogID::refill(const QString& kod)
{
    // Emptying the folder forces a full build. PrepareView then selects the node of CurSbornik,
    // and a code given here moves the selection on from there; a blank code leaves it.
    LastBaseFolder.clear();
    PrepareView();
    if (!kod.trimmed().isEmpty())
        KnigaID.SelectByKodPrefix(kod.trimmed());
}

void TSelectSbornikDialogID::AddSbornikButton1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TAddNewSbornikDialog1 dialog(m_form, this);
    dialog.SetMode(state.Install.TipNB, state.Install.PathNB, 0, 0);
    // FormActivate can refuse, and the dialog is then not shown at all.
    if (!dialog.FormActivate() || ui::execDialog(dialog) != QDialog::Accepted)
        return;
    const TAddNewSbornikDialog1::Values v = dialog.GetValues();
    bool bound = false;
    // The tree lets go of the base before the command writes to it. From here on its nodes are
    // gone, so no node pointer may be kept across this line.
    KnigaID.Clear();
    bool added = false;
    RunCommand(m_form, QStringLiteral("Добавить сборник"), [&] {
        added = TForm1SbornikUpkeep(m_form).AddSbornik({v.TIP, v.SBOR, v.TABL}, v.Name, bound);
    });
    if (added && bound) {
        KnigaChanged = true;
        ContentsChanged = true;
    }
    // Runs whether or not the collection was added, because the tree has been emptied above and
    // would otherwise stay blank.
    refill(QString());
    // The collection's node carries TIP + SBOR as its identifier.
    if (!KnigaID.GotoNodeID(kniga::chopBlanks(v.TIP + v.SBOR)))
        KnigaID.SelectByKodPrefix(v.Kod.trimmed());
}

void TSelectSbornikDialogID::DeleteSbornikButton1Click()
{
    // This node dies with KnigaID.Clear below. The key and the caption of the node to select next
    // are therefore copied out of it first.
    const WKnigaID::Node* node = KnigaID.Selected();
    if (!node || node->Rec.Vid != 'S')
        return;
    // A collection's node has TIP + SBOR as its identifier; its row may lack the key fields.
    const QByteArray id = kniga::chopBlanks(node->Rec.ID);
    const bool keyed = !kniga::chopBlanks(node->Rec.TIP).isEmpty();
    // Without key fields the identifier is split: "E06" gives the type "E" and, from the rest
    // "06", the padded collection number. The table part stays empty, so the key means the whole
    // collection.
    const QList<TForm1SbornikUpkeep::Key> keys{
        {keyed ? node->Rec.TIP : id.left(1), keyed ? node->Rec.SBOR : TForm1Sbornik::Padded3(id.mid(1)), {}}};
    // The node to select afterwards: the next sibling, else the one before.
    QString follow;
    if (const WKnigaID::Node* parent = node->Parent) {
        // Of three children, deleting row 1 leads to row 2, and deleting the last, row 2, leads to
        // row 1. A lone child leaves follow empty and the selection to PrepareView. The caption is
        // kept, not the node, because the tree is built again.
        const size_t row = size_t(node->Row);
        if (row + 1 < parent->Children.size())
            follow = parent->Children[row + 1]->Caption;
        else if (row > 0)
            follow = parent->Children[row - 1]->Caption;
    }
    if (!TSelectSbornikDialog1::AskDeleteSborniki(m_form, keys, windowTitle()))
        return;
    bool deleted = false;
    {
        ui::BusyCursor busy;
        KnigaID.Clear(); // its handles let go, so the positions can be packed
        RunCommand(m_form, QStringLiteral("Удалить сборник"),
                   [&] { deleted = TForm1SbornikUpkeep(m_form).DeleteSborniki(keys); });
    }
    // Has to come before refill: PrepareView selects the node of CurSbornik, which must not still
    // name a collection that has just been deleted.
    const bool currentGone = deleted && TSelectSbornikDialog1::ForgetDeletedCurrent(m_form, keys);
    if (deleted) {
        KnigaChanged = true;
        ContentsChanged = true;
        // A chooser made without a main window passes null, and the upkeep then goes without one.
        TSelectSbornikDialog1::SbornikiDeleted(m_form, m_ports.window ? &*m_ports.window : nullptr, currentGone);
    }
    refill(QString());
    if (!follow.isEmpty()) {
        // The search starts at the first node, goes through all levels and stops at the first
        // exact caption.
        const QModelIndexList found = KnigaID.Model()->match(KnigaID.Model()->index(0, 0), Qt::DisplayRole, follow, 1,
                                                             Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty())
            KnigaID.Select(KnigaID.NodeOf(found.first()));
    }
    // PrepareView has given the focus to the tree. It returns to the button so that the next
    // collection can be deleted from the keyboard.
    DeleteSbornikButton1->setFocus();
}

void TSelectSbornikDialogID::TableButton1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const char kind = selectedKind();
    if (kind != 'S' && kind != 'T')
        return;
    const WKnigaID::Node* node = KnigaID.Selected();
    TSelectTableDialog1 own(m_form, this);
    // The shared table chooser is used when it exists; otherwise the local one serves, and it goes
    // away at the end of this method.
    TSelectTableDialog1& tables = SelectTableDialog1 ? *SelectTableDialog1 : own;
    const QByteArray type = state.Install.TipNB.left(1).toLatin1();
    // The selected node is not null here, since its kind has just been found to be S or T. An
    // empty base type is passed as a zero character.
    tables.SetParams(type.isEmpty() ? '\0' : type[0], state.Install.PathNB, node->Rec.TIP, node->Rec.SBOR);
    tables.FormActivate();
    ui::execDialog(tables);
    QByteArray tip, sbor, tabl;
    // Read whatever way the table chooser was closed, because the tree is built again in any case
    // and should stand where the user was.
    tables.GetSelected(tip, sbor, tabl);
    KnigaChanged = true;
    if (tables.IsModified())
        ContentsChanged = true;
    refill(KnigaID.MakeNodeKod(tip, sbor, tabl));
}

// Lets the user pick contents nodes without changing the current collection. take is called after
// a cancel too and has to look at the chooser's result itself. It must copy what it needs, since
// the chooser is destroyed on return.
void TSelectSbornikDialogID::ChooseOglavl(TForm1& form, const ContentsChooserPorts& ports, QWidget* owner,
                                          const std::function<void(TSelectSbornikDialogID&)>& take)
{
    SbornikState::tSbornik& current = PartOf<SbornikState>(form).CurSbornik;
    // Accepting writes the choice into CurSbornik, and the destructor puts the old value back on
    // each way out, exceptions included. It is declared before the chooser and so runs after the
    // chooser is gone; take therefore still sees the accepted choice there.
    struct Restore {
        SbornikState::tSbornik& current;
        const SbornikState::tSbornik kept;
        ~Restore() { current = kept; }
    } restore{current, current};
    TSelectSbornikDialogID chooser(form, ports, owner);
    // Set before FormActivate, which works out the button's state from the mode and AlwaysAccept.
    // Collecting on acceptance is what fills SelectedNodes and SelectedRec for take.
    chooser.SetMode(1, true, false, true);
    chooser.FormActivate();
    ui::execDialog(chooser);
    take(chooser);
}
