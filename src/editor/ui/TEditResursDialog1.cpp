/*
 * Builds the resource dialog, runs it modally and checks what was typed before it may close. Run
 * copies the caller's values into the controls, FormActivate resets the per-show state when the
 * window appears, and accept() lets the dialog close only when FormCloseQuery agrees. With the OK
 * caption "Добавить" that check also parses the code into Key and looks it up in the open base,
 * which fills Kei. Run then hands the control texts, Key and Kei back. OkPressed, shared by the
 * buttons, the key handlers and the check, tells a pressed OK from other ways of closing.
 */
#include "editor/ui/TEditResursDialog1.h"

#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1ResursParty.h"
#include "core/TCommonDLL.h"
#include "core/TypedNumber.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/ResursKodParser.h"
#include "edits/PositionEditorServices.h"
#include "edits/TForm1ResursWriter.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Choice.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Compared with the text of OkButton1 in FormCloseQuery, so the caption is also the switch that
// turns the code lookup on. A caller that words it differently gets no parsing and an unfilled
// Key.
const QString kAddCaption = QStringLiteral("Добавить");

// Qt reports the main key as Key_Return and the keypad one as Key_Enter.
bool isEnter(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace

// Only creates and wires the controls; the base is not read here. The unit list stays empty until
// FillEdIzmList is called.
TEditResursDialog1::TEditResursDialog1(TForm1& form, QWidget* owner) : QDialog(owner), m_form(form)
{
    setObjectName(QStringLiteral("EditResursDialog1"));
    setWindowTitle(QStringLiteral("Редактирование ресурса"));
    auto edit = [this](const char* name) { return ui::named(new QLineEdit(this), name); };
    auto label = [this](const QString& text, const char* name) { return ui::named(new QLabel(text, this), name); };
    auto radio = [this](const QString& text, const char* name) {
        return ui::named(new QRadioButton(text, this), name);
    };
    Label1 = label(QStringLiteral("&Код ресурса:"), "Label1");
    Kod_Edit1 = edit("Kod_Edit1");
    Label2 = label(QStringLiteral("&Расход:"), "Label2");
    Rash_Edit1 = edit("Rash_Edit1");
    Label1->setBuddy(Kod_Edit1);
    Label2->setBuddy(Rash_Edit1);
    TekNormaRadioButton1 = radio(QStringLiteral("Добавить в текущую расценку"), "TekNormaRadioButton1");
    TekSbornikRadioButton1 = radio(QStringLiteral("Добавить в текущий сборник"), "TekSbornikRadioButton1");
    DiapasonSbornikRadioButton1 = radio(QStringLiteral("Добавить в диапазон расценок"), "DiapasonSbornikRadioButton1");
    ui::Choice(this, {TekNormaRadioButton1, TekSbornikRadioButton1, DiapasonSbornikRadioButton1});
    TekNormaRadioButton1->setChecked(true);
    OtLabel1 = label(QStringLiteral(" от:"), "OtLabel1");
    OtEdit1 = edit("OtEdit1");
    DoLabel1 = label(QStringLiteral("до:"), "DoLabel1");
    DoEdit1 = edit("DoEdit1");
    KPrivLabel1 = label(QStringLiteral("К-т прив. к цене:"), "KPrivLabel1");
    KPrivEdit1 = edit("KPrivEdit1");
    EdIzmLabel1 = label(QStringLiteral("Ед. изм.:"), "EdIzmLabel1");
    EdIzmComboBox1 = ui::named(new QComboBox(this), "EdIzmComboBox1");
    EdIzmComboBox1->setEditable(false);
    OkButton1 = ui::named(new QPushButton(QStringLiteral("Принять"), this), "OkButton1");
    OkButton1->setDefault(true);
    CancelButton1 = ui::named(new QPushButton(QStringLiteral("Отменить"), this), "CancelButton1");
    HelpButton1 = ui::named(new QPushButton(QStringLiteral("Справка"), this), "HelpButton1");

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Kod_Edit1, 0, 1, 1, 3);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Rash_Edit1, 1, 1, 1, 3);
    grid->addWidget(TekNormaRadioButton1, 2, 0, 1, 4);
    grid->addWidget(TekSbornikRadioButton1, 3, 0, 1, 4);
    grid->addWidget(DiapasonSbornikRadioButton1, 4, 0, 1, 4);
    grid->addWidget(OtLabel1, 5, 0);
    grid->addWidget(OtEdit1, 5, 1);
    grid->addWidget(DoLabel1, 5, 2);
    grid->addWidget(DoEdit1, 5, 3);
    grid->addWidget(KPrivLabel1, 6, 0);
    grid->addWidget(KPrivEdit1, 6, 1);
    grid->addWidget(EdIzmLabel1, 6, 2);
    grid->addWidget(EdIzmComboBox1, 6, 3);
    auto* buttons = ui::RightAlignedRow({OkButton1, CancelButton1, HelpButton1});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The window follows its size hint, so it shrinks when SetMode hides the targets and the
    // range.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // eventFilter casts what it watches to QLineEdit, so only line edits may be added to this
    // list.
    for (QLineEdit* e : {Kod_Edit1, OtEdit1, DoEdit1, Rash_Edit1})
        e->installEventFilter(this);
    // Fires on changes only; FormActivate sets the same state for a text that was there before the
    // show.
    connect(Kod_Edit1, &QLineEdit::textChanged, this,
            [this](const QString& text) { OkButton1->setEnabled(!text.trimmed().isEmpty()); });
    // The flag goes up before accept(), because FormCloseQuery runs its checks only when it finds
    // it set.
    connect(OkButton1, &QPushButton::clicked, this, [this] {
        OkPressed = true;
        accept();
    });
    connect(CancelButton1, &QPushButton::clicked, this, [this] {
        OkPressed = false;
        reject();
    });
    connect(DiapasonSbornikRadioButton1, &QRadioButton::clicked, this, &TEditResursDialog1::UpdateRangeControls);
}

// Stores both values only; FormActivate applies them at the next show, so this has to be called
// before the dialog appears.
void TEditResursDialog1::SetMode(bool focusRash, const QString& edIzm)
{
    FocusRash = focusRash;
    EdIzm = edIzm;
}

// The unit is only remembered here and selected by FormActivate. Mode 1 puts the choice back to
// the current norm, so another target must be checked after this call, as Run does.
void TEditResursDialog1::SetMode(int mode, const QString& kpriv, bool kprivEnabled, const QString& edIzm,
                                 bool edIzmEnabled)
{
    const bool targets = mode == 1;
    for (QWidget* w :
         std::initializer_list<QWidget*>{TekNormaRadioButton1, TekSbornikRadioButton1, DiapasonSbornikRadioButton1,
                                         OtLabel1, OtEdit1, DoLabel1, DoEdit1})
        w->setVisible(targets);
    if (targets)
        TekNormaRadioButton1->setChecked(true);
    KPrivEdit1->setText(kpriv);
    KPrivLabel1->setEnabled(kprivEnabled);
    KPrivEdit1->setEnabled(kprivEnabled);
    EdIzmLabel1->setEnabled(edIzmEnabled);
    EdIzmComboBox1->setEnabled(edIzmEnabled);
    FocusRash = false;
    EdIzm = edIzm;
}

// The range is the fallback: with neither of the first two buttons checked the target is 3. The
// range texts are returned for the other targets too.
void TEditResursDialog1::GetAddTarget(int& target, QString& ot, QString& do_) const
{
    target = TekNormaRadioButton1->isChecked() ? 1 : TekSbornikRadioButton1->isChecked() ? 2 : 3;
    ot = OtEdit1->text().trimmed();
    do_ = DoEdit1->text().trimmed();
}

QString TEditResursDialog1::GetKPriv() const
{
    return KPrivEdit1->text().trimmed();
}

// Index -1 is what SelectEdIzm leaves when the wanted unit is not in the list.
QString TEditResursDialog1::GetEdIzm() const
{
    return EdIzmComboBox1->currentIndex() < 0 ? QString() : EdIzmComboBox1->currentText();
}

// The order matters: SetMode resets the target, so v.Target is applied after it, and showing the
// dialog runs FormActivate, which uses what SetMode stored. After a cancel v is left as it came
// in.
bool TEditResursDialog1::Run(EditResursValues& v)
{
    setWindowTitle(v.Caption);
    OkButton1->setText(v.OkCaption);
    Kod_Edit1->setText(v.Kod);
    Kod_Edit1->setEnabled(v.KodEnabled);
    Rash_Edit1->setText(v.Rash);
    SetMode(v.Mode, v.KPriv, v.KPrivEnabled, v.EdIzm, v.EdIzmEnabled);
    if (v.Mode == 1) {
        (v.Target == 2   ? TekSbornikRadioButton1
         : v.Target == 3 ? DiapasonSbornikRadioButton1
                         : TekNormaRadioButton1)
            ->setChecked(true);
        // FormActivate narrows this again on show: with TargetsEnabled true and Target 1 the range
        // edits are enabled here, then disabled by UpdateRangeControls because the range button is
        // not checked.
        for (QWidget* w : std::initializer_list<QWidget*>{TekSbornikRadioButton1, DiapasonSbornikRadioButton1, OtLabel1,
                                                          OtEdit1, DoLabel1, DoEdit1})
            w->setEnabled(v.TargetsEnabled);
        TekNormaRadioButton1->setEnabled(true);
    }
    // Two blanks stand for no unit code; they remain when the close check does not look the code
    // up or finds no unit for it.
    Kei = QByteArray(2, ' ');
    if (ui::execDialog(*this) != QDialog::Accepted)
        return false;
    // Read after FormCloseQuery has passed, so the consumption already has its comma turned into a
    // point.
    v.Kod = Kod_Edit1->text().trimmed();
    v.Rash = Rash_Edit1->text().trimmed();
    v.KPriv = GetKPriv();
    v.EdIzm = GetEdIzm();
    GetAddTarget(v.Target, v.Ot, v.Do);
    // Key is filled only under the caption "Добавить"; otherwise these are the default parts set
    // by FormActivate.
    v.Tip = Key.tip;
    v.Sbor = Key.sbor;
    v.Tabl = Key.tabl;
    v.Poz = Key.poz;
    // A lookup may have found the code with an empty unit; v.Kei still gets two blanks and is
    // never empty.
    v.Kei = Kei.isEmpty() ? QByteArray("  ") : Kei;
    return true;
}

// Without CommonDll nothing can be parsed, and the code is answered and reported just like a bad
// one.
std::optional<ClGetKod::Parts> TEditResursDialog1::ParseKod(const QString& code, char kind, bool showMessages)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    std::optional<ClGetKod::Parts> parts;
    if (state.CommonDll)
        parts = kod::ParseResursKod(*state.CommonDll, code, kind, state.Install.TipNB);
    if (!parts && showMessages)
        ShowBadKod(code);
    return parts;
}

void TEditResursDialog1::ShowBadKod(const QString& code)
{
    ui::messageBox(QStringLiteral("Код ресурса %1 задан неправильно!").arg(code), windowTitle(), ui::MsgButtons::Ok,
                   ui::MsgIcon::Warning, 1, true);
}

// Searches by Key, not by the typed text, so Key must be set first. The typed text only picks the
// product-code branch, tests for a material group and appears in the warning. A false answer makes
// FormCloseQuery keep the dialog open.
bool TEditResursDialog1::FindKodInBase()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    Kei = QByteArray(2, ' ');
    const QString code = Kod_Edit1->text().trimmed();
    const TForm1Lookups lookups(m_form);
    bool found = false;
    QByteArray kei;
    // This base type is searched by the Key.sbor part alone.
    if (state.Install.TipNB == u"4") {
        lookups.GetAbcNaim(Key.sbor, kei, found);
    } else if (state.Install.TipNB == u"M" && (code.startsWith(u'о') || code.startsWith(u'О'))) {
        // A product code: the product-code table by KOD_OKP alone.
        TForm1ResursParty(m_form).GetOkpResursNaim({}, OkpCodeOfKey(Key.tip + Key.sbor + Key.tabl + Key.poz),
                                                   QStringLiteral("-1000000"), {}, kei, found);
    } else {
        // Upper-case letter: the position itself, whether the line counts it in
        // the price or not.
        const QByteArray tip = CodePage::toOem(CodePage::fromOem(Key.tip).toUpper());
        // The letter goes from OEM to Unicode and back because QByteArray's own upper-casing does
        // not handle OEM Cyrillic letters.
        lookups.GetPositionNaim({tip, Key.sbor, Key.tabl, Key.poz}, kei, found);
    }
    // Kei changes only on a hit, so a failed search leaves the two blanks set above.
    if (found) {
        Kei = kei;
        return true;
    }
    // A material group is accepted without a record in the base; Kei stays blank for it.
    if (WResurs::IsMaterialGroup(code))
        return true;
    ui::messageBox(QStringLiteral("Код ресурса %1 не найден в нормативной базе!").arg(code), windowTitle(),
                   ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    return false;
}

// The button must be enabled as well as checked: Run may leave the range chosen (Target 3) with
// TargetsEnabled false, and then the range edits stay off.
void TEditResursDialog1::UpdateRangeControls()
{
    const bool on = DiapasonSbornikRadioButton1->isChecked() && DiapasonSbornikRadioButton1->isEnabled();
    for (QWidget* w : std::initializer_list<QWidget*>{OtEdit1, DoEdit1, OtLabel1, DoLabel1})
        w->setEnabled(on);
}

// findText answers -1 for an unknown name, which clears the selection. The match is exact, so "т"
// does not select "Т".
void TEditResursDialog1::SelectEdIzm(const QString& name)
{
    EdIzmComboBox1->setCurrentIndex(EdIzmComboBox1->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// Clearing also drops the selection, so SelectEdIzm has to follow, as it does at the next show.
// The walk moves the current record of the units table. A read error ends it, and the names read
// so far stay in the list.
void TEditResursDialog1::FillEdIzmList()
{
    EdIzmComboBox1->clear();
    dbf::Table* t = PartOf<MainWindowState>(m_form).ED_IZM_Table.get();
    if (!t || !t->Active())
        return;
    const bool windows = t->FindField("ED_IZ_W") != nullptr;
    QStringList names;
    try {
        for (t->First(); !t->Eof(); t->Next())
            names << (windows ? t->FieldByName("ED_IZ_W").AsText(dbf::TextCodec::Ansi)
                              : t->FieldByName("ED_IZ").AsText());
    } catch (const dbf::DbfError&) {
    }
    // The list is shown sorted without regard to case, not in record order.
    names.sort(Qt::CaseInsensitive);
    EdIzmComboBox1->addItems(names);
}

// Rests on the caption too: any text other than "Принять" gives 60.
int TEditResursDialog1::HelpTopic() const
{
    return OkButton1->text() == u"Принять" ? 11 : 60;
}

// Cheap checks come first: the numbers, then the form of the code, then the search in the base.
// The first failure answers false and leaves the dialog open with the typed texts.
bool TEditResursDialog1::FormCloseQuery()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (!OkPressed)
        return true;
    // Lowered at once, so after a refused check the next OK has to raise it again.
    OkPressed = false;
    // Written back to the edit, so "1,5" is both checked and later returned by Run as "1.5".
    Rash_Edit1->setText(Rash_Edit1->text().trimmed().replace(u',', u'.'));
    const QString code = Kod_Edit1->text().trimmed();
    Kod_Edit1->setText(code);
    if (code.isEmpty())
        return false;
    // A consumption or coefficient the resource part would refuse keeps the dialog open.
    if (RefusedTypedNumber(windowTitle(), [this] {
            // A disabled coefficient goes in as an empty text, so what the edit holds plays no
            // part in the check.
            TForm1ResursWriter::CheckResursTexts(m_form, Rash_Edit1->text(),
                                                 KPrivEdit1->isEnabled() ? KPrivEdit1->text() : QString());
        }))
        return false;
    // Editing an existing line ends here: the code is neither parsed nor searched, and Key keeps
    // its default parts.
    if (OkButton1->text() != kAddCaption)
        return true;
    // A type code "4" gives '4'; an empty one gives a blank.
    const char kind = state.Install.TipNB.isEmpty() ? ' ' : state.Install.TipNB.front().toLatin1();
    const std::optional<ClGetKod::Parts> key = ParseKod(code, kind, true);
    if (!key)
        return false;
    // Stored before the search, because FindKodInBase reads Key.
    Key = *key;
    // front() is valid since an empty code was refused above. Codes beginning with this letter, in
    // either case, are accepted without a search.
    if (code.front() == u'н' || code.front() == u'Н')
        return true;
    return FindKodInBase();
}

// Runs at each show because one dialog object serves many calls: Key and OkPressed of the previous
// run must not leak into this one. The unit list has to be filled by now.
void TEditResursDialog1::FormActivate()
{
    OkPressed = false;
    Key = {};
    OkButton1->setEnabled(!Kod_Edit1->text().trimmed().isEmpty());
    UpdateRangeControls();
    SelectEdIzm(EdIzm);
    (FocusRash ? Rash_Edit1 : Kod_Edit1)->setFocus();
    // A disabled edit cannot hold the focus, so the consumption takes it with its text selected,
    // ready to be typed over.
    if (!Kod_Edit1->isEnabled()) {
        Rash_Edit1->setFocus();
        Rash_Edit1->selectAll();
    }
}

// Both the OK button and Enter in the consumption edit come through here, so neither can skip the
// close check.
void TEditResursDialog1::accept()
{
    if (FormCloseQuery())
        QDialog::accept();
}

void TEditResursDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

// Escape leaves through reject(), which does not pass FormCloseQuery.
void TEditResursDialog1::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        OkPressed = false;
        reject();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

// Answering true swallows the key press; false lets the edit handle it as usual.
bool TEditResursDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == Rash_Edit1) {
        // Swallowed after accept(), otherwise the same Enter would go on to press the default
        // button and accept a second time.
        if (isEnter(key)) {
            OkPressed = true;
            accept();
            return true;
        }
        // insert() works at the cursor and replaces a selection, just as the typed comma would
        // have.
        if (key->text() == u",") {
            Rash_Edit1->insert(QStringLiteral("."));
            return true;
        }
        return false;
    }
    auto* edit = static_cast<QLineEdit*>(watched);
    // Enter in the code moves on to the consumption instead of pressing the default OK.
    if (watched == Kod_Edit1 && isEnter(key)) {
        Rash_Edit1->setFocus();
        return true;
    }
    // Applies to the code and both range edits. Only a character that ConvertKodChar changes is
    // inserted by hand; an unchanged one takes the normal path.
    if (key->text().size() == 1) {
        const QChar converted = kod::ConvertKodChar(key->text().front());
        if (converted != key->text().front()) {
            edit->insert(QString(converted));
            return true;
        }
    }
    return false;
}
