// The position editor's kind page, name, code, contents node, edition,
// determinant and unit lists, and its side commands.

#include "editor/ui/TAddResursDialog1.h"

#include "basefiles/TForm1Lookups.h"
#include "collections/CapacityRanges.h"
#include "contents/ContentsKeys.h"
#include "contents/TForm1Oglavl.h"
#include "contents/commands/ui/OglavlDialogs.h"
#include "copypaste/TForm1PositionLookups.h"
#include "core/TCommonDLL.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "desk/ui/ServiceDialogs.h"
#include "domain/WNameDictionary.h"
#include "editor/Machinists.h"
#include "editor/TAddResursLists.h"
#include "editor/ui/TDictonaryDialog1.h"
#include "editor/ui/TEditResursDialog3.h"
#include "edits/TForm1KodKSR.h"
#include "edits/TForm1SourceKod.h"
#include "edits/WorkKindCodes.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>

namespace editor_aids {

// Marker for a name without a dictionary prefix. It is not the same as an empty array: LoadName
// starts from it, replaces it when the record has a prefix code, and looks a prefix text up only
// when the code differs from it. Wherever NamePrefix is emptied for good, NamePrefixKod goes back
// to this value.
const QByteArray kNoPrefix(3, char(0xFE));

// The positions table when it is open.
dbf::Table* openPositions(TForm1& form)
{
    // Null stands for both a missing and a closed table, so callers need one test. An open table
    // can still have no records, so RecordCount is checked before a field of the current record is
    // read.
    dbf::Table* t = PartOf<MainWindowState>(form).O_POZ_Table.get();
    return t && t->Active() ? t : nullptr;
}

void scrollToTop(QPlainTextEdit* memo)
{
    memo->verticalScrollBar()->setValue(0);
}

} // namespace editor_aids

using namespace editor_aids;

// Defined here because destroying the objects made with make_unique, m_ownDictonary and
// m_ownOglavl, needs their complete types, and this is where those headers are included.
TAddResursDialog1::~TAddResursDialog1() = default;

// Sets captions and connects the controls to their handlers. Pages must be built before, since
// most of its pointers are used without a test. Run it once per dialog: a second run would connect
// each signal again and every click would run its handler twice.
void TAddResursDialog1::buildAids()
{
    // These four edits take codes; eventFilter turns the characters typed into them into Cyrillic
    // ones.
    for (QLineEdit* e : {Kod_Edit1, RepKodEdit1, AlterKodEdit1, SourceKodEdit1})
        e->installEventFilter(this);
    // The pattern also accepts an empty code. A validator limits typing, while setText, as used by
    // KodSROButton1Click, is not held back by it.
    KodOKPEdit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), KodOKPEdit1));
    // The label is looked up by name and may be null. A QLabel has no click signal, so clicks on
    // it arrive through eventFilter.
    if (Pages.VersionLabel1)
        Pages.VersionLabel1->installEventFilter(this);
    BeginNameButton1->setText(QStringLiteral("1. Выбор начала наименования (префикса) >>"));
    BeginNameButton1->setEnabled(true);
    ClearButton1->setText(QStringLiteral("Сброс префикса"));
    SelectOglavlenieButton1->setText(QStringLiteral("F10 - Выбор оглавления >>"));
    SelectOglavlenieButton1->setEnabled(true);
    EdIzmSpeedButton1->setEnabled(true);
    CalcButton1->setEnabled(true);
    connect(CalcButton1, &QPushButton::clicked, this, [this] { CalcButton1Click(); });
    connect(Pages.LimitZatratButton1, &QPushButton::clicked, this, [this] { LimitZatratButton1Click(); });
    // The helper objects in m_aids are optional; a button whose helper is absent stays disabled.
    Pages.Trud4SpeedButton1->setEnabled(m_aids.machinists != nullptr);
    connect(Pages.Trud4SpeedButton1, &QToolButton::clicked, this, [this] { Trud4SpeedButton1Click(); });
    connect(Pages.TechPokazatelButton1, &QPushButton::clicked, this, [this] { TechPokazatelButton1Click(); });
    // The work-kind reference is the reference books'.
    Pages.KodSROButton1->setEnabled(m_aids.workKinds != nullptr);
    connect(Pages.KodSROButton1, &QToolButton::clicked, this, [this] { KodSROButton1Click(); });
    connect(Pages.ProchieResursButton1, &QPushButton::clicked, this, [this] { ProchieResursButton1Click(); });
    EdIzmSpeedButton1->setToolTip(QStringLiteral("Справочник единиц измерений"));
    // Push buttons in a QDialog are auto-default, so Enter in an edit could press one of these and
    // open a chooser.
    for (QPushButton* b : {BeginNameButton1, ClearButton1, SelectOglavlenieButton1})
        b->setAutoDefault(false);

    connect(BeginNameButton1, &QPushButton::clicked, this, [this] { BeginNameButton1Click(); });
    connect(SelectOglavlenieButton1, &QPushButton::clicked, this, [this] { SelectOglavlenieButton1Click(); });
    connect(EdIzmSpeedButton1, &QToolButton::clicked, this, [this] { EdIzmSpeedButton1Click(); });
    connect(Pages.EmkostiSpeedButton1, &QToolButton::clicked, this, [this] { EmkostiSpeedButton1Click(); });
    // textChanged also fires on setText, so a code put in by EmkostiSpeedButton1Click refreshes
    // the page just like a typed one.
    connect(Kod_Edit1, &QLineEdit::textChanged, this, [this] { Kod_Edit1Change(); });
    // textEdited leaves out changes made by setText or clear, so emptying the edition in
    // activateAids does not generate the codes again.
    connect(Version_Edit1, &QLineEdit::textEdited, this, [this] { Version_Edit1Change(); });
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl2->currentWidget() == OglavlMemo1->parentWidget())
            OglavlenieTabSheet1Show();
    });
    // Both actions exist only if Build found the label that carries them, hence the null tests.
    if (Pages.MakeSrcAlterKodItem1)
        connect(Pages.MakeSrcAlterKodItem1, &QAction::triggered, this, [this] { MakeSrcAlterKodItem1Click(); });
    if (Pages.MakeAlterKodItem1)
        connect(Pages.MakeAlterKodItem1, &QAction::triggered, this, [this] { MakeAlterKodItem1Click(); });
    // With this policy the panel emits a signal instead of opening a menu itself. That leaves room
    // to run PopupMenu1Popup first, so the mail item shows the address of the current record when
    // the menu appears.
    UserNamePanel1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(UserNamePanel1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu1Popup();
        Pages.PopupMenu1->popup(UserNamePanel1->mapToGlobal(at));
    });
    connect(Pages.SendEMailItem1, &QAction::triggered, this, [this] { SendEMailItem1Click(); });
}

// Lets the user pick a code from the capacity ranges of a collection. The collection is taken from
// the code typed or, if that is too short, from EmkostiSbornik.
void TAddResursDialog1::EmkostiSpeedButton1Click()
{
    CapacityRanges* ranges = m_aids.capacities;
    if (!ranges)
        return;
    QString kod = Kod_Edit1->text().trimmed();
    // A lone letter such as "С" names a kind but no collection, so it is treated like an empty
    // code and the code is built from EmkostiSbornik.
    if (kod.size() < 2) {
        if (EmkostiSbornik.isEmpty()) {
            ui::messageBox(QStringLiteral("Не задан номер сборника!"), windowTitle(), ui::MsgButtons::Ok,
                           ui::MsgIcon::Warning, 1, true);
            return;
        }
        kod = TForm1KodKSR(m_form, m_view).GetKodKSR(CodePage::toOem(EmkostiSbornik));
    }
    // The empty test comes first because at(0) needs a character. The letters are compared as
    // capitals, so a code starting with a small letter gets the warning too.
    if (kod.isEmpty() || (kod.at(0) != u'С' && kod.at(0) != u'Х' && kod.at(0) != u'П')) {
        ui::messageBox(QStringLiteral("Сборник должен начинаться на 'С' (для материалов) на 'Х' (для машин) или на "
                                      "'П' (для прейскурантов)!"),
                       windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return;
    }
    QString chosen;
    // A false result leaves the typed code alone. Setting a new one runs Kod_Edit1Change through
    // textChanged, which updates the page and, for a new position, the derived codes.
    if (ranges->GetEmkosti(kod, chosen))
        Kod_Edit1->setText(chosen);
}

// Fills the dialog for the record in Normativ. The order matters: lists are filled before entries
// are selected in them, emptying comes before the name is loaded, and the kind page is set up
// after the fields have their values.
void TAddResursDialog1::activateAids()
{
    // Controls hidden while loading are no choice of the user.
    const QScopedValueRollback loading(m_loading, true);
    // The unit lists, the unit of the record, and what the mandatory mode
    // empties when creating.
    FillEdIzmComboBox(EdIzmComboBox1);
    for (QComboBox* box : Pages.UnitLists())
        FillEdIzmComboBox(box);
    // Fields are emptied only for a new position in mandatory mode. An edited record, or a new
    // position outside that mode, keeps the values already in the dialog.
    const bool clearing = MandatoryMode && !EditMode;
    // Exact, case-sensitive search, so one unit name cannot match the beginning of another. When
    // clearing, the entry looked for is the empty one.
    const int unit = EdIzmComboBox1->findText(clearing ? QString() : Normativ.EdIzm.trimmed(),
                                              Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A record's unit missing from the list gives -1 and the box shows no choice instead of a
    // wrong unit. When clearing, a list without an empty entry keeps its current choice.
    if (unit >= 0 || !clearing)
        EdIzmComboBox1->setCurrentIndex(unit);
    if (clearing) {
        for (QLineEdit* e : {Version_Edit1, FguVersion_Edit1, NumberPosEdit1, NumberExtentionPosEdit1})
            e->clear();
        // TIP is stored in the OEM code page, so its first byte is decoded before it can be
        // compared with a Cyrillic letter.
        if (CodePage::fromOem(Normativ.TIP.left(1)).toUpper() == u"С") {
            for (QLineEdit* e : {C_Edit[0], C_Edit[1], Pages.VolumeEdit1, Pages.AreaEdit1, Pages.LengthEdit1,
                                 Pages.TransportRashEdit1, Pages.TransportRashProcentEdit1, RepKodEdit1, KodOKPEdit1})
                e->clear();
            Pages.NumberTransportCalcPanel1->clear();
            Pages.KlassGruzaComboBox1->setCurrentIndex(-1);
            for (QComboBox* box : {Pages.VolumeComboBox1, Pages.AreaComboBox1, Pages.LengthComboBox1})
                if (const int empty = box->findText(QString(), Qt::MatchExactly | Qt::MatchCaseSensitive); empty >= 0)
                    box->setCurrentIndex(empty);
            // The prefix goes with its code, so the save cannot store the
            // previous position's prefix under an emptied name.
            NamePrefix.clear();
            NamePrefixKod = kNoPrefix;
            Memo1->clear();
            Memo2->clear();
        }
    }
    FillOpredComboBox();
    // A new position has no record to read a name from, so it keeps the name already in the memos
    // unless they were emptied above.
    if (EditMode)
        LoadName();
    ShowMassCaptions();
    // The page follows the code typed, which the opener fills from the record.
    Kod_Edit1Change();
    scrollToTop(Memo1);
    scrollToTop(Memo2);
}

// Chooses the page in two steps: TAddResursKind works out a layout from the letter, the kind, the
// base type and the table's fields, then Pages.Apply puts it on the widgets. An empty letter is
// allowed.
void TAddResursDialog1::SetupKindPage(const QString& typeLetter)
{
    const QString letter = typeLetter.left(1).toUpper();
    // TIP_fail takes the letter in the ANSI code page, unlike the OEM fields of the record.
    // Without the library, or with no letter, the kind is an empty array and the layout is still
    // computed.
    const QByteArray kind =
        m_state.CommonDll && !letter.isEmpty() ? m_state.CommonDll->TIP_fail(CodePage::toAnsi(letter)) : QByteArray();
    const TAddResursKind::Layout layout =
        TAddResursKind::SetupKindPage(letter, kind, m_state.Install.TipNB, TForm1PositionLookups(m_form).HasTN5Field());
    Pages.Apply(layout, *PageControl1, C_Edit, Trud_Edit1);
}

// Decides which of the extra values, masses and the OKP code are visible, and under which
// captions. It goes by the type in Normativ, not by the code being typed. The controls are reused
// between records, so it first sets a common state and then adjusts it by base type.
void TAddResursDialog1::ShowMassCaptions()
{
    const QString letter = CodePage::fromOem(Normativ.TIP.left(1));
    const bool groupE = WResurs::IsKodGroupE(letter);
    X_Edit1->setText(Normativ.X);
    Y_Edit1->setText(Normativ.Y);
    // Y starts hidden and comes back only in the branch below that finds a caption for it.
    Pages.Y_Label1->hide();
    Y_Edit1->hide();
    const bool masses = !groupE;
    // The masses and the extra values exclude each other: group E hides the masses here and can
    // show EP_DopPanel1 further down.
    for (QWidget* w : {static_cast<QWidget*>(Pages.MassaNettoLabel1), static_cast<QWidget*>(MassaNettoEdit1),
                       static_cast<QWidget*>(Pages.MassaBruttoLabel1), static_cast<QWidget*>(MassaBruttoEdit1),
                       static_cast<QWidget*>(Pages.MassaNettoEdIzmComboBox1),
                       static_cast<QWidget*>(Pages.MassaBruttoEdIzmComboBox1)})
        if (w)
            w->setVisible(masses);
    MassaNettoEdit1->setEnabled(Normativ.MAS_N_Given);
    MassaBruttoEdit1->setEnabled(Normativ.MAS_Given);
    Pages.KodOKPLabel1->setText(QStringLiteral("Код ОКП:"));
    Pages.KodSROButton1->hide();
    // In this type of base the captions of X and Y depend on the table. Records outside group E
    // are finished once the OKP code is shown.
    if (WNormBaseInfo::IsMtsn(m_state.Install.TipNB)) {
        Pages.KodOKPLabel1->setVisible(!groupE);
        KodOKPEdit1->setVisible(!groupE);
        if (!groupE)
            return;
        QString x, y;
        // If the library is not loaded, matched stays false and both captions stay empty, so the
        // panel and its two lines are hidden.
        const bool matched = m_state.CommonDll && TAddResursKind::GetMassCaptions(*m_state.CommonDll, Normativ.TIP,
                                                                                  Normativ.SBOR, Normativ.TABL, x, y);
        Pages.EP_DopPanel1->setVisible(matched);
        Pages.X_Label1->setText(x);
        Pages.Y_Label1->setText(y);
        Pages.X_Label1->setVisible(!x.isEmpty());
        X_Edit1->setVisible(!x.isEmpty());
        Pages.Y_Label1->setVisible(!y.isEmpty());
        Y_Edit1->setVisible(!y.isEmpty());
        return;
    }
    // In other bases a group E record has one extra value, the mass in X. X is shown without a
    // condition because hiding the panel hides it as well.
    Pages.EP_DopPanel1->setVisible(groupE);
    Pages.X_Label1->setText(QStringLiteral("Масса: "));
    Pages.X_Label1->show();
    X_Edit1->show();
    Pages.KodOKPLabel1->show();
    KodOKPEdit1->show();
    // For group E the same edit holds the SRO code, so the label is renamed and the button that
    // opens its reference appears.
    if (groupE) {
        Pages.KodOKPLabel1->setText(QStringLiteral("Код СРО:"));
        Pages.KodSROButton1->show();
    }
}

// Runs on each change of the code and once from activateAids, and brings all that depends on the
// code up to date: the OK button, the kind page, the model, the derived codes and the contents
// path.
void TAddResursDialog1::Kod_Edit1Change()
{
    const QString kod = Kod_Edit1->text().trimmed();
    // Blanks alone count as no code, and a read-only base keeps OK disabled whatever is typed.
    OkButton1->setEnabled(!kod.isEmpty() && !m_state.Base.ReadOnly());
    SetupKindPage(kod.left(1).toUpper());
    Model.Set(QStringLiteral("Kod_Edit1"), Kod_Edit1->text());
    Model.SwitchKind();
    // For a new position the source and alternative codes are rebuilt on each change and replace
    // what the two edits hold. For an existing record they stay as stored until a menu command
    // asks for new ones.
    if (!EditMode) {
        QString src, alt;
        TForm1SourceKod(m_form, MandatoryMode).MakeSrcAndAlterKod(Kod_Edit1->text(), Version_Edit1->text(), src, alt);
        SourceKodEdit1->setText(src);
        AlterKodEdit1->setText(alt);
    }
    OglavlenieTabSheet1Show();
}

// Returns the dialog supplied from outside if there is one, otherwise an own one made on first
// use. The own one is kept, so the KodNaim set by LoadName or ClearButton1Click is still there
// when the user opens it.
TDictonaryDialog1& TAddResursDialog1::dictonary()
{
    if (DictonaryDialog1)
        return *DictonaryDialog1;
    if (!m_ownDictonary)
        m_ownDictonary = std::make_unique<TDictonaryDialog1>(m_form, this);
    return *m_ownDictonary;
}

OglavlDialogPort& TAddResursDialog1::oglavlDialogs()
{
    if (OglavlDialogs)
        return *OglavlDialogs;
    if (!m_ownOglavl) {
        // The leading :: is needed because inside this class the member OglavlDialogs hides the
        // class of the same name.
        m_ownOglavl = std::make_unique<::OglavlDialogs>(
            m_form, this, ContentsChooserPorts{m_ports.protocols, ChooserWindow{m_view, m_ports.navigator}});
    }
    return *m_ownOglavl;
}

void TAddResursDialog1::BeginNameButton1Click()
{
    TDictonaryDialog1& names = dictonary();
    // The dialog object is reused, so an acceptance left from an earlier run would make a
    // cancelled one look accepted.
    names.Accepted = false;
    ui::execDialog(names);
    if (!names.Accepted)
        return;
    // The old text is dropped before the lookup. If the names table is closed, the new code is
    // kept with an empty text, not with the text of the previous prefix.
    NamePrefix.clear();
    NameChanged = true;
    NamePrefixKod = names.KodNaim;
    if (dbf::Table* t = m_state.N_POZ_Table.get(); t && t->Active())
        NamePrefix = WNameDictionary::GetName(*t, NamePrefixKod);
    PartOf<CopyPasteState>(m_form).DictionaryChanged = true;
    UpdateName();
}

// Resets the code in the dictionary dialog as well as here, so both agree on there being no
// prefix.
void TAddResursDialog1::ClearButton1Click()
{
    NamePrefix.clear();
    NamePrefixKod = kNoPrefix;
    dictonary().KodNaim = kNoPrefix;
    UpdateName();
}

// Loads the name in two parts: the code of the dictionary prefix, and the position's own text,
// which goes to Memo1. UpdateName comes last because it needs both.
void TAddResursDialog1::LoadName()
{
    NamePrefixKod = kNoPrefix;
    TForm1Lookups::NaimParts parts;
    QByteArray kei;
    bool found = false;
    TForm1Lookups(m_form).GetPositionNaim({Normativ.TIP, Normativ.SBOR, Normativ.TABL, Normativ.POZ}, kei, found,
                                          &parts);
    // A record without a prefix returns an empty code; the marker set above then stays.
    if (!parts.KodNaim.isEmpty())
        NamePrefixKod = parts.KodNaim;
    {
        // Loading is not typing: handlers of Memo1's signals must not run for it. The block ends
        // with the braces, before the text is passed to the model by hand.
        const QSignalBlocker block(Memo1);
        Memo1->setPlainText(found ? parts.Own : QString());
    }
    Memo1->document()->setModified(false);
    Model.Set(QStringLiteral("Memo1"), Memo1->toPlainText());
    Model.MarkLoaded({QStringLiteral("Memo1")});
    NamePrefix.clear();
    dictonary().KodNaim = NamePrefixKod;
    if (dbf::Table* t = m_state.N_POZ_Table.get(); t && t->Active() && NamePrefixKod != kNoPrefix)
        NamePrefix = WNameDictionary::GetName(*t, NamePrefixKod);
    UpdateName();
}

// Shows the contents path of the node the position belongs to. The memo is cleared first, so each
// early return leaves it empty instead of showing an old path.
void TAddResursDialog1::OglavlenieTabSheet1Show()
{
    OglavlMemo1->clear();
    dbf::Table* positions = openPositions(m_form);
    if (!positions || !positions->FindField("DED"))
        return;
    // A node chosen in this dialog wins. Without one, an edited position uses DED of the table's
    // current record, and a new position gets an empty id.
    QByteArray id = CodePage::toOem(SelectedDed);
    if (SelectedDed.isEmpty() && EditMode)
        id = positions->RecordCount() > 0 ? kniga::chopBlanks(positions->FieldByName("DED").AsString()) : QByteArray();
    OglavlMemo1->setPlainText(TForm1Oglavl(m_form, {}).GetOglavlPath(id));
    scrollToTop(OglavlMemo1);
}

// Lets the user choose another contents node. CurSbornik, shared by the whole form, carries the
// start node into the chooser and the chosen node back, so it is saved before and restored after a
// refusal.
void TAddResursDialog1::SelectOglavlenieButton1Click()
{
    SbornikState& sbornik = PartOf<SbornikState>(m_form);
    // An earlier choice is forgotten even if the chooser is then cancelled; an edited position
    // falls back to the node of its record.
    SelectedDed.clear();
    dbf::Table* positions = openPositions(m_form);
    if (!positions || positions->RecordCount() == 0 || !positions->FindField("DED"))
        return;
    const SbornikState::tSbornik saved = sbornik.CurSbornik;
    sbornik.CurSbornik.ID = CodePage::fromOem(kniga::chopBlanks(positions->FieldByName("DED").AsString()));
    bool changed = false;
    const int result = oglavlDialogs().runSelectOglavlenie(true, changed);
    // Both 0 and -1 mean that nothing was chosen. After a choice the new node also remains the
    // form's current one.
    if (result != -1 && result != 0) {
        SelectedDed = sbornik.CurSbornik.ID;
        OglavlenieChanged = true;
    } else {
        sbornik.CurSbornik = saved;
    }
    OglavlenieTabSheet1Show();
}

// Called from eventFilter on a single mouse release over the label.
void TAddResursDialog1::VersionLabel1DblClick()
{
    TEditResursDialog3::ChooseEdition(m_form, *Version_Edit1, this);
}

void TAddResursDialog1::FillOpredComboBox()
{
    const QString path = m_state.Base.File(schema::TableId::Opred, schema::Location::Base).str();
    QByteArray letter;
    // Only an edited record has a determinant to select. Padding makes an empty field one blank,
    // so letter has one byte whenever the field exists: "" gives " " and "AB" gives "A".
    if (dbf::Table* positions = openPositions(m_form); EditMode && positions && positions->RecordCount() > 0)
        if (const dbf::Field* opr = positions->FindField("OPR"))
            letter = opr->AsString().leftJustified(1, ' ').left(1);
    QStringList items;
    // On a failed read the box keeps its former entries and the user sees the path that could not
    // be read.
    if (!TAddResursLists::ReadOpred(path, letter, items, OprIndex)) {
        ui::messageBox(QStringLiteral("Ошибка при чтении файла: %1!").arg(path), windowTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 1, true);
        return;
    }
    OpredComboBox1->clear();
    OpredComboBox1->addItems(items);
    // An index past the end, such as 5 with five entries, selects nothing.
    OpredComboBox1->setCurrentIndex(OprIndex < OpredComboBox1->count() ? OprIndex : -1);
}

// Each entry carries the unit's code as its item data next to the name. With the units table
// closed the box ends up empty.
void TAddResursDialog1::FillEdIzmComboBox(QComboBox* box)
{
    box->clear();
    dbf::Table* units = m_state.ED_IZM_Table.get();
    if (!units || !units->Active())
        return;
    std::vector<std::pair<QString, QByteArray>> names = TAddResursLists::UnitNames(*units);
    // Only the main list is sorted by name; the others keep the order of UnitNames. The stable
    // sort leaves units with equal names in that order too.
    if (box == EdIzmComboBox1)
        std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, kei] : names)
        box->addItem(name, kei);
}

// Without an open units table the result is one blank, not an empty array.
QByteArray TAddResursDialog1::GetKeiByName(const QString& name)
{
    dbf::Table* units = m_state.ED_IZM_Table.get();
    return units && units->Active() ? TAddResursLists::GetKeiByName(*units, name) : QByteArrayLiteral(" ");
}

void TAddResursDialog1::EdIzmSpeedButton1Click()
{
    QByteArray kei;
    QString name;
    if (!oglavlDialogs().runSelectEdIzm(EdIzmComboBox1->currentText(), kei, name))
        return;
    // A name that is not in the list leaves the present unit selected.
    if (const int i = EdIzmComboBox1->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive); i >= 0)
        EdIzmComboBox1->setCurrentIndex(i);
}

void TAddResursDialog1::Version_Edit1Change()
{
    if (EditMode)
        return;
    QString src, alt;
    TForm1SourceKod(m_form, MandatoryMode).MakeSrcAndAlterKod(Kod_Edit1->text(), Version_Edit1->text(), src, alt);
    AlterKodEdit1->setText(alt);
    SourceKodEdit1->setText(src);
}

// Rebuilds both codes on request, so unlike the automatic rebuild it also works for an existing
// record.
void TAddResursDialog1::MakeSrcAlterKodItem1Click()
{
    QString src, alt;
    TForm1SourceKod(m_form, MandatoryMode)
        .MakeSrcAndAlterKod(Kod_Edit1->text().trimmed(), Version_Edit1->text().trimmed(), src, alt);
    AlterKodEdit1->setText(alt);
    SourceKodEdit1->setText(src);
}

// Builds the alternative code from the source code as it stands, keeping one typed by hand.
// Without a source code there is nothing to join, so the alternative code is emptied.
void TAddResursDialog1::MakeAlterKodItem1Click()
{
    const QString src = SourceKodEdit1->text().trimmed();
    if (src.isEmpty()) {
        AlterKodEdit1->clear();
        return;
    }
    TForm1SourceKod codes(m_form, MandatoryMode);
    AlterKodEdit1->setText(codes
                               .JoinAltKodAndName(Kod_Edit1->text().trimmed(),
                                                  TForm1SourceKod::EditionNumber(Version_Edit1->text()),
                                                  m_state.Install.TipNB, src)
                               .trimmed());
}

// Reads the address from the current record and keeps it in m_email, where SendEMailItem1Click
// finds it. It has to run before each showing of the menu, or the item would offer the address of
// another record.
void TAddResursDialog1::PopupMenu1Popup()
{
    dbf::Table* positions = openPositions(m_form);
    const dbf::Field* email = positions && positions->RecordCount() > 0 ? positions->FindField("EMAIL") : nullptr;
    m_email = email ? email->AsText(dbf::TextCodec::Oem).trimmed() : QString();
    Pages.SendEMailItem1->setEnabled(!m_email.isEmpty());
    Pages.SendEMailItem1->setText(m_email.isEmpty() ? QStringLiteral("Написать письмо")
                                                    : QStringLiteral("Написать письмо: ") + m_email);
}

void TAddResursDialog1::CalcButton1Click()
{
    ServiceDialogs(m_form, this).runCalculatorDialog();
}

void TAddResursDialog1::SendEMailItem1Click()
{
    if (!m_email.isEmpty())
        ui::openUrl(ui::mailtoUrl(m_email));
}

bool TAddResursDialog1::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the handling of the click here.
    if (watched == Pages.VersionLabel1 && event->type() == QEvent::MouseButtonRelease) {
        VersionLabel1DblClick();
        return true;
    }
    if (event->type() == QEvent::KeyPress)
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            // Keys that give no single printable character, such as arrows or Backspace, and
            // combinations with Ctrl or Alt go on unchanged, so shortcuts still work.
            if (text.size() == 1 && text[0].isPrint() &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                // The second argument tells the converter whether the character will be the first
                // of the code.
                const QChar c = TAddResursLists::ConvertKeyToCyrillic(text[0], edit->cursorPosition() == 0);
                if (c != text[0]) {
                    // insert replaces selected text as typing would. Returning true keeps the
                    // original character from being typed as well.
                    edit->insert(QString(c));
                    return true;
                }
            }
        }
    return QDialog::eventFilter(watched, event);
}

void TAddResursDialog1::KodSROButton1Click()
{
    WorkKindCodes* codes = m_aids.workKinds;
    dbf::Table* t = m_state.O_POZ_Table.get();
    if (!codes || !t || !t->Active() || !t->FindField("KOD_OKP") || !m_state.CommonDll)
        return;
    // The width in characters is twice the field's size in bytes: a field of 5 bytes gives 10. The
    // edit's text is packed to that width to serve as the start value of the dialog.
    const int width = 2 * t->FieldByName("KOD_OKP").Size();
    const QByteArray start = PackFieldText(*m_state.CommonDll, KodOKPEdit1->text().trimmed(), width);
    QString chosen;
    if (codes->KodSRODialog(m_state.Install.PathDop, false, start, chosen))
        KodOKPEdit1->setText(chosen);
}
