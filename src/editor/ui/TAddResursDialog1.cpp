/*
 * Builds the position editor's window in code, fills it at each showing, and turns its buttons and
 * keys into a save, a region switch or a close. Showing it runs FormActivate, which loads the
 * controls from the current row of the positions table and from what the opener set, then takes a
 * snapshot that later tells whether anything was edited. On a save, ControlValues gathers the
 * opening's data and the model's values, and AcceptAndSave passes them to TAddResursSave. The
 * closing handlers set NavigateResult before accept() or reject(), so the opener can read it
 * afterwards. EditMode and SetNormativ must therefore come before the dialog is shown.
 */
#include "editor/ui/TAddResursDialog1.h"

#include "core/TypedNumber.h"
#include "editor/ui/PositionEditorBinder.h"
#include "editor/ui/TAddResursBulkMenus.h"
#include "ground/CopyPasteState.h"
#include "ground/EditorState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Hooks.h"

#include "basefiles/TForm1Lookups.h"
#include "core/WNormBaseInfo.h"
#include "editor/TAddResursForm.h"
#include "editor/ui/TAddResursMashinePage.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"
#include "regions/model/TForm1Rayon.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using ui::named;

namespace {

// The X keycode of the key left of 1 (evdev 41 + 8), whatever the layout.
constexpr quint32 kKeyLeftOfOne = 49;

// Gives an empty string for a null, closed or empty table and for a missing field, so callers need
// no checks of their own. The stored bytes are in the OEM code page and are decoded here.
QString fieldText(dbf::Table* t, const char* field)
{
    if (!t || !t->Active() || t->RecordCount() == 0)
        return {};
    const dbf::Field* f = t->FindField(field);
    return f ? CodePage::fromOem(f->AsString()) : QString();
}

} // namespace

// The order of building matters: the rows and tabs are made first, the page builders then add to
// them, and the signals and binders follow once the controls they use exist.
TAddResursDialog1::TAddResursDialog1(TForm1& form, TForm1View& view, const EditorPorts& ports,
                                     const PositionEditorAids& aids, QWidget* owner)
    : QDialog(owner), m_form(form), m_state(PartOf<MainWindowState>(form)), m_view(view), m_ports(ports), m_aids(aids)
{
    setObjectName(QStringLiteral("AddResursDialog1"));
    setWindowTitle(QStringLiteral("Создание нового ресурса"));
    resize(801, 633);
    auto* top = new QVBoxLayout(this);

    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("Район:")));
    RayonTabControl1 = named(new QTabBar, "RayonTabControl1");
    header->addWidget(RayonTabControl1, 1);
    RayonNamePanel1 = named(new QLabel, "RayonNamePanel1");
    header->addWidget(RayonNamePanel1);
    top->addLayout(header);

    auto* grid = new QGridLayout;
    // Each logical column takes two grid columns, the caption in col * 2 and the box in col * 2 +
    // 1. So add(0, 3, ...) fills grid columns 6 and 7, and FguVersion_Edit1 can stand in 8. The
    // buddy link is what makes a mnemonic such as "&Определитель:" move the focus to its box.
    auto add = [&](int row, int col, const QString& label, QWidget* w) {
        auto* caption = new QLabel(label);
        caption->setBuddy(w);
        grid->addWidget(caption, row, col * 2);
        grid->addWidget(w, row, col * 2 + 1);
    };
    Kod_Edit1 = named(new QLineEdit, "Kod_Edit1");
    // Room for a code of the longest form, shown whole.
    Kod_Edit1->setMinimumWidth(Kod_Edit1->fontMetrics().horizontalAdvance(QStringLiteral("С12.3-45.67-0001А")) + 16);
    add(0, 0, QStringLiteral("Код:"), Kod_Edit1);
    EdIzmComboBox1 = named(new QComboBox, "EdIzmComboBox1");
    EdIzmComboBox1->setMaxVisibleItems(12);
    EdIzmComboBox1->setToolTip(QStringLiteral("Единица измерения (F7)"));
    add(0, 1, QStringLiteral("Ед. изм.:"), EdIzmComboBox1);
    EdIzmSpeedButton1 = named(new QToolButton, "EdIzmSpeedButton1");
    EdIzmSpeedButton1->setText(QStringLiteral("F7"));
    EdIzmSpeedButton1->setEnabled(false);
    // Row 0 has no add() for logical column 2, so grid column 4, right after the unit box, is free
    // for this button.
    grid->addWidget(EdIzmSpeedButton1, 0, 4);
    Version_Edit1 = named(new QLineEdit, "Version_Edit1");
    add(0, 3, QStringLiteral("Версия (F5):"), Version_Edit1);
    FguVersion_Edit1 = named(new QLineEdit, "FguVersion_Edit1");
    grid->addWidget(FguVersion_Edit1, 0, 8);
    StatusComboBox1 = named(new QComboBox, "StatusComboBox1");
    add(1, 0, QStringLiteral("Статус:"), StatusComboBox1);
    OpredComboBox1 = named(new QComboBox, "OpredComboBox1");
    OpredComboBox1->setMaxVisibleItems(12);
    add(1, 1, QStringLiteral("&Определитель:"), OpredComboBox1);
    NumberPosEdit1 = named(new QLineEdit, "NumberPosEdit1");
    NumberPosEdit1->setMaxLength(6);
    add(1, 2, QStringLiteral("№ п/п:"), NumberPosEdit1);
    NumberExtentionPosEdit1 = named(new QLineEdit, "NumberExtentionPosEdit1");
    NumberExtentionPosEdit1->setMaxLength(1);
    NumberExtentionPosEdit1->setToolTip(QStringLiteral("Расширение номера (от А до Я):"));
    grid->addWidget(NumberExtentionPosEdit1, 1, 6);
    AlterKodEdit1 = named(new QLineEdit, "AlterKodEdit1");
    add(2, 0, QStringLiteral("Альтернативный код:"), AlterKodEdit1);
    SourceKodEdit1 = named(new QLineEdit, "SourceKodEdit1");
    add(2, 1, QStringLiteral("Исходный код:"), SourceKodEdit1);
    PoryadokEdit1 = named(new QLineEdit, "PoryadokEdit1");
    add(2, 2, QStringLiteral("Порядок:"), PoryadokEdit1);
    RepKodEdit1 = named(new QLineEdit, "RepKodEdit1");
    add(3, 0, QStringLiteral("Ресурс-представитель:"), RepKodEdit1);
    KodOKPEdit1 = named(new QLineEdit, "KodOKPEdit1");
    KodOKPEdit1->setMaxLength(14);
    add(3, 1, QStringLiteral("Код ОКП:"), KodOKPEdit1);
    top->addLayout(grid);

    PageControl2 = named(new QTabWidget, "PageControl2");
    auto* naim = named(new QWidget, "NAIMTabSheet1");
    auto* naimLayout = new QVBoxLayout(naim);
    auto* naimButtons = new QHBoxLayout;
    BeginNameButton1 = named(new QPushButton(QStringLiteral("Начало (Alt+1)")), "BeginNameButton1");
    BeginNameButton1->setEnabled(false);
    ClearButton1 = named(new QPushButton(QStringLiteral("Убрать начало")), "ClearButton1");
    naimButtons->addWidget(BeginNameButton1);
    naimButtons->addWidget(ClearButton1);
    naimButtons->addStretch();
    naimLayout->addLayout(naimButtons);
    Memo1 = named(new QPlainTextEdit, "Memo1");
    Memo2 = named(new QPlainTextEdit, "Memo2");
    Memo2->setReadOnly(true);
    Memo1->setAccessibleName(QStringLiteral("Наименование"));
    Memo2->setAccessibleName(QStringLiteral("Полное наименование"));
    naimLayout->addWidget(Memo1);
    naimLayout->addWidget(Memo2);
    PageControl2->addTab(naim, QStringLiteral("Наименование"));
    auto* oglavl = named(new QWidget, "OglavlenieTabSheet1");
    auto* oglavlLayout = new QVBoxLayout(oglavl);
    OglavlMemo1 = named(new QPlainTextEdit, "OglavlMemo1");
    OglavlMemo1->setReadOnly(true);
    SelectOglavlenieButton1 = named(new QPushButton(QStringLiteral("Выбрать (F10)")), "SelectOglavlenieButton1");
    SelectOglavlenieButton1->setEnabled(false);
    oglavlLayout->addWidget(OglavlMemo1);
    oglavlLayout->addWidget(SelectOglavlenieButton1);
    PageControl2->addTab(oglavl, QStringLiteral("Оглавление"));
    top->addWidget(PageControl2, 1);

    // Kind pages: a stack without tabs, switched by code only.
    PageControl1 = named(new QStackedWidget, "PageControl1");
    // The position in this list is the page's index in the stack, and each name becomes the page's
    // object name.
    for (const char* page : {"MashineTabSheet1", "MaterialTabSheet1", "ZatratyTrudaTabSheet1", "EdRaszenkaTabSheet1",
                             "NoneTabSheet1", "UkrupnenkaTabSheet1"})
        PageControl1->addWidget(named(new QWidget, page));
    top->addWidget(PageControl1);

    auto* costs = new QHBoxLayout;
    for (int i = 0; i < 6; ++i) {
        C_Edit[i] = named(new QLineEdit, "");
        // The names are numbered from one while the array starts at zero: C_Edit[0] is "C1_Edit1"
        // and C_Edit[5] is "C6_Edit1".
        C_Edit[i]->setObjectName(QStringLiteral("C%1_Edit1").arg(i + 1));
        costs->addWidget(C_Edit[i]);
    }
    // C1's caption is a button, not a label of the box.
    C_Edit[0]->setAccessibleName(QStringLiteral("С1:"));
    Trud_Edit1 = named(new QLineEdit, "Trud_Edit1");
    Trud_Edit1->setVisible(false);
    costs->addWidget(Trud_Edit1);
    top->addLayout(costs);
    auto* masses = new QHBoxLayout;
    MassaNettoEdit1 = named(new QLineEdit, "MassaNettoEdit1");
    MassaBruttoEdit1 = named(new QLineEdit, "MassaBruttoEdit1");
    X_Edit1 = named(new QLineEdit, "X_Edit1");
    Y_Edit1 = named(new QLineEdit, "Y_Edit1");
    masses->addWidget(new QLabel(QStringLiteral("Масса нетто:")));
    masses->addWidget(MassaNettoEdit1);
    masses->addWidget(new QLabel(QStringLiteral("Масса брутто:")));
    masses->addWidget(MassaBruttoEdit1);
    masses->addWidget(X_Edit1);
    masses->addWidget(Y_Edit1);
    Y_Edit1->setVisible(false);
    top->addLayout(masses);

    auto* footer = new QHBoxLayout;
    UserNamePanel1 = named(new QLabel(QStringLiteral(" Редактор:")), "UserNamePanel1");
    DateTimePanel1 = named(new QLabel(QStringLiteral(" Дата:")), "DateTimePanel1");
    DateTimePanel1->setToolTip(QStringLiteral("Дата и время правки"));
    footer->addWidget(UserNamePanel1);
    footer->addWidget(DateTimePanel1);
    footer->addStretch();
    CalcButton1 = named(new QPushButton(QStringLiteral("=")), "CalcButton1");
    CalcButton1->setToolTip(QStringLiteral("Калькулятор"));
    CalcButton1->setEnabled(false);
    OkButton1 = named(new QPushButton(QStringLiteral("Принять")), "OkButton1");
    CancelButton1 = named(new QPushButton(QStringLiteral("Отменить")), "CancelButton1");
    HelpButton1 = named(new QPushButton(QStringLiteral("Справка")), "HelpButton1");
    HelpButton1->setEnabled(false);
    // Push buttons in a dialog are auto-default unless told otherwise, so Enter in a line edit
    // could press one of these.
    for (QPushButton* b : {CalcButton1, OkButton1, CancelButton1, HelpButton1}) {
        b->setAutoDefault(false);
        footer->addWidget(b);
    }
    top->addLayout(footer);
    // The cost and mass rows are passed in already holding their boxes, so whatever the pages
    // append comes after them.
    Pages.Build(*this, *PageControl1, *costs, *masses);
    // After the pages: the composition panel joins the unit-rate page's own column.
    BuildSostavRabot();
    // Each hook gets both memos. SostavRabotMemo1 starts as null and is not created in this
    // constructor's own code, so this loop has to stay below the builders.
    for (const auto& assist : PartOf<TForm1Hooks>(m_form).EditorMemos)
        for (QPlainTextEdit* memo : {Memo1, SostavRabotMemo1})
            assist(*this, *memo);

    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, [this] { CancelButton1Click(); });
    // The signal carries no modifiers, so the keyboard is queried at the moment of the change.
    // Ctrl held means switching without a save.
    connect(RayonTabControl1, &QTabBar::currentChanged, this, [this](int index) {
        RayonTabControl1Change(index, QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier);
    });
    connect(ClearButton1, &QPushButton::clicked, this, [this] { ClearButton1Click(); });
    // UpdateName writes to Memo2, not to Memo1, so this connection does not trigger itself.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { UpdateName(); });
    connect(StatusComboBox1, &QComboBox::currentIndexChanged, this, [this](int i) { paintStatus(i); });
    // The closed box may cut off a long entry, so its full text goes into the tooltip. Index 0 and
    // -1 (nothing chosen) clear the tooltip, which also replaces the one set when the box was
    // made.
    for (QComboBox* box : {EdIzmComboBox1, OpredComboBox1})
        connect(box, &QComboBox::currentIndexChanged, box,
                [box](int i) { box->setToolTip(i > 0 ? box->itemText(i) : QString()); });
    // This signal reports focus changes in the whole application, which is why rememberFocus
    // filters them. Passing this as the context ends the connection when the dialog is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { rememberFocus(now); });
    buildAids();
    BuildCostPages();
    BuildRatePages();
    InstallBulkMenus(*this, m_form).LoadMashinePage = [this] { LoadCostPages(); };
    // One binder per kind page, one for the rest of the form.
    for (int i = 0; i < PageControl1->count(); ++i)
        Binders.push_back(new PositionEditorBinder(*PageControl1->widget(i), Model));
    Binders.push_back(new PositionEditorBinder(*this, Model, PageControl1));
}

// Only stores the values. The mass boxes take theirs in FormActivate, so a call made while the
// dialog is open does not change them.
void TAddResursDialog1::SetNormativ(const PositionRecords::stNormativ& normativ, long double tolerance)
{
    Normativ = normativ;
    RashozhdenieTolerance = tolerance;
}

void TAddResursDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

// Everything an earlier opening may have left is reset or reloaded here, so one dialog object can
// be shown repeatedly. The model is prepared before any page loads, recalculation is allowed once
// they have loaded, and the snapshot comes last.
void TAddResursDialog1::FormActivate()
{
    prepareModel();
    SelectedDed = OpenerDed;
    OglavlenieChanged = false;
    NameChanged = false;
    // Operators chosen for one new machine must not be saved with the next position.
    MachinistRanks.reset();
    NavigateResult = 0;
    FillRayonTabs();
    setWindowTitle(EditMode ? QStringLiteral("Редактирование норматива") : QStringLiteral("Создание нового норматива"));
    // A base the user cannot write is only looked at.
    OkButton1->setEnabled(!m_state.Base.ReadOnly());
    activateAids();
    dbf::Table* positions = m_state.O_POZ_Table.get();
    const bool open = positions && positions->Active();
    // The columns asked for here may be absent from a base. A closed table counts as having none,
    // so the boxes that depend on them are disabled or hidden.
    auto has = [&](const char* field) { return open && positions->FindField(field); };
    AlterKodEdit1->setEnabled(has("ALT_NORM"));
    SourceKodEdit1->setEnabled(has("SRC_NORM"));
    PoryadokEdit1->setEnabled(has("PORYADOK"));
    // The box accepts no more characters than the field can hold.
    if (has("PORYADOK"))
        PoryadokEdit1->setMaxLength(positions->FieldByName("PORYADOK").Size());
    FguVersion_Edit1->setVisible(has("RED_FGU_W"));
    MassaNettoEdit1->setText(Normativ.MasNetto.trimmed());
    MassaBruttoEdit1->setText(Normativ.MasBrutto.trimmed());
    // Brings back the determinant index kept by the last accept. The count check skips an index
    // the list does not reach: with an empty list, 0 > 0 is false and nothing is selected.
    if (OpredComboBox1->count() > OprIndex)
        OpredComboBox1->setCurrentIndex(OprIndex);

    // The stamp and the status of the current row.
    const QString stamp =
        open ? QString::fromLatin1(positions->FindField("DATETIME") ? positions->FieldByName("DATETIME").AsString()
                                                                    : QByteArray())
             : QString();
    const QString user = fieldText(positions, "USERNAME").trimmed();
    UserNamePanel1->setText(TAddResursForm::UserCaption(user));
    UserNamePanel1->setToolTip(QStringLiteral("Редактор: ") + user);
    DateTimePanel1->setText(TAddResursForm::DateTimeCaption(stamp));
    loadStatus();
    UpdateName();
    LoadSostavRabot();
    LoadCostPages();
    LoadRatePages();
    // Switched on after the pages are loaded and before the recalculation that follows.
    Model.CanRecalc = true;
    RecalcRatePages();

    // The control last focused in an earlier opening.
    const QString& remembered = PartOf<EditorState>(m_form).AddResursActiveControl;
    // The name may belong to a control that is hidden or disabled for this position, or to none at
    // all. In those cases the focus stays where it is.
    if (!remembered.isEmpty())
        if (QWidget* w = findChild<QWidget*>(remembered))
            focusIfUsable(w);
    // This is the baseline for Changed(). A control filled below this line would count as an edit
    // by the user and bring up the save question on leaving.
    m_openedState = ControlState();
}

// Two results are compared entry by entry, so they match only while the set and order of child
// widgets stay the same. Labels and plain push buttons are left out, since they hold no input.
QStringList TAddResursDialog1::ControlState() const
{
    QStringList state;
    for (const QWidget* w : findChildren<QWidget*>()) {
        if (auto* e = qobject_cast<const QLineEdit*>(w))
            state << e->text();
        else if (auto* memo = qobject_cast<const QPlainTextEdit*>(w))
            state << memo->toPlainText();
        else if (auto* box = qobject_cast<const QComboBox*>(w))
            state << QString::number(box->currentIndex()) + u'|' + box->currentText();
        else if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
            state << spin->text();
        else if (auto* button = qobject_cast<const QAbstractButton*>(w); button && button->isCheckable())
            state << (button->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return state;
}

// A read-only base reports no change, so leaving it does not offer a save that AcceptAndSave would
// refuse.
bool TAddResursDialog1::Changed() const
{
    return !m_state.Base.ReadOnly() && ControlState() != m_openedState;
}

// With no changes, or after "No", the dialog closes through reject(). After "Yes" it closes
// through accept(), but only if the save succeeded; a refused save leaves it open with the edits
// in place.
void TAddResursDialog1::LeaveAsking(int navigate)
{
    if (Changed()) {
        const ui::MsgResult answer = ui::messageBox(QStringLiteral("Сохранить изменения позиции?"), windowTitle(),
                                                    ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true);
        if (answer == ui::MsgResult::Yes) {
            if (!AcceptAndSave())
                return;
            // Must follow the save: AcceptAndSave sets NavigateResult itself from the Alt key,
            // which may well be held when a shortcut led here.
            NavigateResult = navigate;
            accept();
            return;
        }
        // Any answer other than Yes or No keeps the dialog open.
        if (answer != ui::MsgResult::No)
            return;
    }
    NavigateResult = navigate;
    reject();
}

void TAddResursDialog1::loadStatus()
{
    StatusComboBox1->clear();
    StatusComboBox1->addItems(TAddResursForm::StatusItems());
    m_storedStatus = fieldText(m_state.O_POZ_Table.get(), "STATUS").trimmed();
    const int index = TAddResursForm::StatusIndex(m_storedStatus);
    StatusComboBox1->setCurrentIndex(index);
    // Called directly because setCurrentIndex emits nothing when the index is unchanged. After
    // addItems the box already stands at 0, so a stored status with index 0 would otherwise depend
    // on that earlier signal.
    paintStatus(index);
}

// Also reached through the box's signal with index -1 while loadStatus clears a filled list, so
// StatusColours has to accept that value. When the window flag is set, the empty style sheet
// restores the normal look.
void TAddResursDialog1::paintStatus(int index)
{
    const TAddResursForm::Colours c = TAddResursForm::StatusColours(index);
    StatusComboBox1->setStyleSheet(c.window ? QString()
                                            : QStringLiteral("QComboBox { background-color: #%1; color: #%2; }")
                                                  .arg(c.background, 6, 16, QLatin1Char('0'))
                                                  .arg(c.text, 6, 16, QLatin1Char('0')));
}

// Trailing blanks are cut from a copy of the prefix, so exactly one blank is added after it:
// "Трубы  " and the end "стальные" give "Трубы стальные". A prefix of blanks alone counts as none,
// and NamePrefix itself is left as it was.
void TAddResursDialog1::UpdateName()
{
    QString prefix = NamePrefix;
    while (!prefix.isEmpty() && prefix.back().isSpace())
        prefix.chop(1);
    const QString end = TAddResursSave::GetNameEnd(Memo1->toPlainText());
    Memo2->setPlainText(prefix.isEmpty() ? end : prefix + u' ' + end);
}

// More than a read: it first refreshes Model.opening from the dialog's fields, because SaveValues
// works on the model. Call it again after changing any of those fields.
TAddResursSave::Values TAddResursDialog1::ControlValues()
{
    PositionEditorModel::Opening& o = Model.opening;
    o.editMode = EditMode;
    o.normativ = Normativ;
    o.namePrefix = NamePrefix;
    // Three 0xFE bytes are the initial value of NamePrefixKod. They are passed on as an empty code
    // so that the marker itself is not handed to the save here.
    o.namePrefixKod = NamePrefixKod == QByteArray(3, char(0xFE)) ? QByteArray() : NamePrefixKod;
    o.storedStatus = m_storedStatus;
    o.selectedDed = SelectedDed;
    o.sostavChanged = SostavRabotToSave();
    o.sostavScope = SostavRabotScope;
    o.kodOkpWidth = KodOKPEdit1->maxLength();
    TAddResursSave::Values v = Model.SaveValues();
    // The ranks chosen with F8 go along only with a new position; for an edited one they are not
    // passed.
    if (!EditMode)
        v.machinistRanks = MachinistRanks;
    return v;
}

void TAddResursDialog1::OkButton1Click()
{
    if (AcceptAndSave())
        accept();
}

void TAddResursDialog1::FillRayonTabs()
{
    RegionState& regions = PartOf<RegionState>(m_form);
    // Removing, adding and selecting tabs all emit currentChanged, which would run
    // RayonTabControl1Change and so try to save and close the dialog while it is still loading.
    const QSignalBlocker block(RayonTabControl1);
    while (RayonTabControl1->count() > 0)
        RayonTabControl1->removeTab(0);
    const std::vector<RegionState::sRayon> list = TForm1Rayon(m_form).GetRayonList();
    int selected = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        // A region with a non-blank RAYON_BASE is marked " (тек.)" on its tab.
        RayonTabControl1->addTab(list[i].KOD_RAYON.trimmed() +
                                 (list[i].RAYON_BASE.trimmed().isEmpty() ? QString() : QStringLiteral(" (тек.)")));
        if (list[i].RAYON == regions.CurRayon.RAYON && selected == 0)
            selected = int(i);
    }
    // When no region matches the current one, selected is still 0 and the first tab is shown.
    RayonTabControl1->setCurrentIndex(selected);
    RayonIndex = selected;
    RayonNamePanel1->setText(u' ' + regions.CurRayon.Naim);
}

// The tab bar has already moved when this runs, so a refused save has to move it back.
// AcceptAndSave returns false for a read-only base, so there the region changes only with Ctrl
// held.
void TAddResursDialog1::RayonTabControl1Change(int index, bool ctrl)
{
    if (!ctrl && !AcceptAndSave()) {
        // Without the blocker, putting the old tab back would call this handler again.
        const QSignalBlocker block(RayonTabControl1);
        RayonTabControl1->setCurrentIndex(RayonIndex);
        return;
    }
    const std::vector<RegionState::sRayon> list = TForm1Rayon(m_form).GetRayonList();
    // The list is fetched anew and indexed by tab, which relies on it having the order
    // FillRayonTabs used. An index outside it leaves Rayon and RayonIndex unchanged.
    if (index >= 0 && size_t(index) < list.size()) {
        Rayon = list[size_t(index)];
        RayonIndex = index;
    }
    Model.SwitchRegion();
    // Replaces the value AcceptAndSave left. The dialog closes through reject() even after a
    // successful save, so the opener has to go by NavigateResult here and not by the dialog's
    // result.
    NavigateResult = TAddResursForm::RegionChanged;
    reject();
}

// The checks run from silent to interactive: read-only base, typed numbers, required fields, then
// the question for a new position. False means the caller should keep the dialog open. It does not
// close the dialog itself, which lets several handlers share it.
bool TAddResursDialog1::AcceptAndSave()
{
    if (m_state.Base.ReadOnly())
        return false;
    // A typed number the fields cannot take is refused before anything is saved.
    TAddResursSave::Values v;
    // The values are collected inside the callback because that is where typed numbers are
    // converted. On a refusal v must not be used.
    if (RefusedTypedNumber(windowTitle(), [this, &v] { v = ControlValues(); }))
        return false;
    TAddResursSave save(m_form, m_view, m_ports, windowTitle());
    if (MandatoryMode && !save.CheckRequiredFields(v))
        return false;
    // Alt is read at this moment, before the question below can take the keyboard. A caller that
    // wants another value has to set it after this method returns.
    NavigateResult = TAddResursForm::AcceptNavigate(QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier);
    if (!EditMode) {
        const QString question =
            QStringLiteral("Добавить ресурс %1 в нормативную базу \"%2\"").arg(v.kod.trimmed(), m_state.Install.NameNB);
        if (ui::messageBox(question, ui::applicationTitle(), ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1,
                           true) != ui::MsgResult::Yes)
            return false;
    }
    // Set before the record is written, so it says that the checks were passed; whether the save
    // succeeded is told by the return value.
    OkPressed = true;
    OprIndex = OpredComboBox1->currentIndex();
    // The modified flag is set by typing and cleared by setPlainText, so a name that was merely
    // loaded does not mark the dictionary as changed.
    if (Memo1->document()->isModified())
        PartOf<CopyPasteState>(m_form).DictionaryChanged = true;
    // Has to be in place before SaveRecord, which is given no other way here to ask for the scope.
    save.AskSostavScope = [this](int scope) { return AskSostavRabotScope(scope); };
    if (save.SaveRecord(v) != TAddResursSave::Result::Saved)
        return false;
    // A non-zero scope is kept for the next save and the memo is marked as unmodified. Zero leaves
    // both the earlier scope and the modified mark alone.
    if (save.SostavRabotScope != 0) {
        SostavRabotScope = save.SostavRabotScope;
        SostavRabotMemo1->document()->setModified(false);
    }
    // Copied only after a successful save, so a refused one leaves the key of the previous save in
    // these fields.
    SavedTip = save.SavedTip;
    Sbor = save.Sbor;
    Tabl = save.Tabl;
    Poz = save.Poz;
    return true;
}

// Leaves without asking about edits, unlike LeaveAsking. Alt or Ctrl held during the click is
// passed on to choose where to go next.
void TAddResursDialog1::CancelButton1Click()
{
    NavigateResult = TAddResursForm::CancelNavigate(QGuiApplication::queryKeyboardModifiers() &
                                                    (Qt::AltModifier | Qt::ControlModifier));
    reject();
}

void TAddResursDialog1::focusIfUsable(QWidget* w)
{
    // isVisibleTo(this) ignores whether the dialog itself is on screen yet, but is false for a
    // control on a tab that is not shown. Null is accepted.
    if (w && w->isVisibleTo(this) && w->isEnabled())
        w->setFocus();
}

void TAddResursDialog1::rememberFocus(QWidget* now)
{
    // OK and Cancel are skipped so that the next opening starts at a control that was worked in. A
    // control without a name is skipped because FormActivate looks it up by name.
    if (m_loading || !now || !isAncestorOf(now) || now == OkButton1 || now == CancelButton1 ||
        now->objectName().isEmpty())
        return;
    PartOf<EditorState>(m_form).AddResursActiveControl = now->objectName();
}

void TAddResursDialog1::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers m = event->modifiers();
    // Tested by the physical key because the character it produces depends on the keyboard layout.
    const bool leftOfOne = event->nativeScanCode() == kKeyLeftOfOne;
    const TAddResursForm::KeyCommand c =
        TAddResursForm::CommandOfKey(event->key(), m & Qt::ControlModifier, m & Qt::AltModifier, leftOfOne, false);
    using C = TAddResursForm::Command;
    switch (c.command) {
    // Keys without a command here keep QDialog's own handling. Close is dealt with below instead,
    // so that leaving by key asks about unsaved edits first.
    case C::None:
    case C::Help:
        QDialog::keyPressEvent(event);
        return;
    case C::EdIzmBook:
        EdIzmSpeedButton1Click();
        break;
    case C::Trud4:
    case C::Emkosti: {
        QToolButton* b = c.command == C::Trud4 ? Pages.Trud4SpeedButton1 : Pages.EmkostiSpeedButton1;
        // click() ignores a disabled button but works on a hidden one, so visibility is tested
        // here to keep the key from running a command its page does not offer.
        if (b->isVisible() && b->isEnabled())
            b->click();
        break;
    }
    case C::Oglavlenie:
        SelectOglavlenieButton1Click();
        break;
    case C::ChoosePrefix:
        BeginNameButton1Click();
        break;
    case C::Close:
        LeaveAsking(TAddResursForm::Stop);
        break;
    case C::NextPos:
        LeaveAsking(TAddResursForm::Next);
        break;
    case C::PrevPos:
        LeaveAsking(TAddResursForm::Previous);
        break;
    case C::FocusVersion:
        focusIfUsable(Version_Edit1);
        break;
    case C::FocusSostav:
        FocusSostavRabot();
        break;
    case C::FocusEdIzm:
        focusIfUsable(EdIzmComboBox1);
        break;
    case C::Accept:
        OkButton1Click();
        break;
    case C::DropPrefix:
        ClearButton1Click();
        break;
    case C::FocusName: {
        focusIfUsable(Memo1);
        QTextCursor cursor = Memo1->textCursor();
        // Moving without keeping the anchor also drops any selection, so the next typed character
        // does not replace the name.
        cursor.movePosition(QTextCursor::Start);
        Memo1->setTextCursor(cursor);
        break;
    }
    case C::FocusCena:
        // The index comes from CommandOfKey and must lie in 0 to 5; 0 is the C1 box.
        focusIfUsable(C_Edit[c.index]);
        break;
    }
    event->accept();
}
