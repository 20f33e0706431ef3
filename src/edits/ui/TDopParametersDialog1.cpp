/*
 * Edits the additional parameters of a position or, in mode 1, of the current collection.
 * SetParams keeps a full copy of the values, fills the controls and enables those that suit the
 * type letter and mode. OK passes through FormCloseQuery, which may keep the dialog open.
 * GetParams then lays the contents of the enabled, unhidden controls over the kept copy, so fields
 * that were not on offer come back unchanged. Callers therefore run SetParams before showing the
 * dialog and GetParams after acceptance.
 */
#include "edits/ui/TDopParametersDialog1.h"

#include "core/ui/NumberBox.h"
#include "edits/TForm1Attributes.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Only mode 1 gets the collection title; any other value falls back to the one for a single
// position. The constructor uses 0 until SetParams brings the real mode.
QString caption(int mode)
{
    return mode == 1 ? QStringLiteral("Дополнительные параметры расценки для тек. сборника")
                     : QStringLiteral("Дополнительные параметры расценки");
}

} // namespace

TDopParametersDialog1::TDopParametersDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("DopParametersDialog1"));
    setWindowTitle(caption(0));
    auto edit = [this](const char* name, int length) {
        auto* e = ui::named(new QLineEdit(this), name);
        e->setMaxLength(length);
        return e;
    };
    // The field's accessible name is taken from the label without its colon, so "Номер:" gives
    // "Номер". A null buddy is allowed and just skips this step.
    auto label = [this](const char* name, const QString& text, QWidget* buddy) {
        auto* l = ui::named(new QLabel(text, this), name);
        l->setBuddy(buddy);
        if (buddy)
            buddy->setAccessibleName(QString(text).remove(u':'));
        return l;
    };
    auto box = [this](const char* name, const QString& text) { return ui::named(new QCheckBox(text, this), name); };

    NumberPosEdit1 = edit("NumberPosEdit1", 6);
    ExtentionPosEdit1 = edit("ExtentionPosEdit1", 1);
    NumberPosLabel1 = label("NumberPosLabel1", QStringLiteral("Номер:"), NumberPosEdit1);
    ExtentionPosLabel1 =
        label("ExtentionPosLabel1", QStringLiteral("Расширение номера (от А до Я):"), ExtentionPosEdit1);
    UchetX40InC4CheckBox1 = box("UchetX40InC4CheckBox1", QStringLiteral("в оплате труда механизаторов (C4)"));
    UchetX40InTR4CheckBox1 = box("UchetX40InTR4CheckBox1", QStringLiteral("в трудозатратах механизаторов (TR4)"));
    ProcentMaterialsEdit1 = edit("ProcentMaterialsEdit1", 4);
    ProcentMaterialsLabel1 =
        label("ProcentMaterialsLabel1", QStringLiteral("Процент на стоимость вспомогательных материалов по"), nullptr);
    ProcentMaterialsLabel2 = label("ProcentMaterialsLabel2", QStringLiteral("монтажным сборникам:"), nullptr);
    // The caption is split over two labels that have no buddy, so the accessible name is set by
    // hand here.
    ProcentMaterialsEdit1->setAccessibleName(QStringLiteral("Процент на стоимость вспомогательных материалов"));
    KodOKPEdit1 = edit("KodOKPEdit1", EditingDialogPort::kKodOkpLength);
    KodOKPLabel1 = label("KodOKPLabel1", QStringLiteral("Код ОКП:"), KodOKPEdit1);
    KPrivEdit1 = edit("KPrivEdit1", 6);
    KPrivLabel1 = label("KPrivLabel1", QStringLiteral("Коэф-т приведения единицы измерения к коду:"), KPrivEdit1);
    KodOKPD2Edit1 = edit("KodOKPD2Edit1", 32767);
    auto* okpd2Label = label("KodOKPD2Label1", QStringLiteral("Код ОКПД2:"), KodOKPD2Edit1);
    OKPD2SpeedButton1 = ui::named(new QToolButton(this), "OKPD2SpeedButton1");
    OKPD2SpeedButton1->setText(QStringLiteral("..."));
    OKPD2SpeedButton1->setToolTip(QStringLiteral("Выбор из справочника"));
    OKPD2SpeedButton1->setAccessibleName(QStringLiteral("Выбор из справочника"));
    // Stays off until SetOKPD2Book supplies a chooser; the code can still be typed by hand.
    OKPD2SpeedButton1->setEnabled(false);
    UchetNR_SPCheckBox1 = box("UchetNR_SPCheckBox1", QStringLiteral("Учтены в стоимости расценки НР и СП"));

    auto* number = new QGroupBox(QStringLiteral("№ п/п"), this);
    auto* numberGrid = new QGridLayout(number);
    numberGrid->addWidget(NumberPosLabel1, 0, 0);
    numberGrid->addWidget(NumberPosEdit1, 0, 1);
    numberGrid->addWidget(ExtentionPosLabel1, 1, 0);
    numberGrid->addWidget(ExtentionPosEdit1, 1, 1);
    auto* x40 = new QGroupBox(QStringLiteral("Учет позиций 40-го раздела (перевозка грузов Х40):"), this);
    auto* x40Layout = new QVBoxLayout(x40);
    x40Layout->addWidget(UchetX40InC4CheckBox1);
    x40Layout->addWidget(UchetX40InTR4CheckBox1);
    auto* codes = new QGroupBox(QStringLiteral("ОКП, ОКПД2, Отраслевой код, УВР"), this);
    auto* codesGrid = new QGridLayout(codes);
    codesGrid->addWidget(KodOKPLabel1, 0, 0);
    codesGrid->addWidget(KodOKPEdit1, 0, 1, 1, 2);
    codesGrid->addWidget(KPrivLabel1, 1, 0);
    codesGrid->addWidget(KPrivEdit1, 1, 1, 1, 2);
    codesGrid->addWidget(okpd2Label, 2, 0);
    codesGrid->addWidget(KodOKPD2Edit1, 2, 1);
    codesGrid->addWidget(OKPD2SpeedButton1, 2, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(number);
    layout->addWidget(x40);
    for (QWidget* w : {static_cast<QWidget*>(ProcentMaterialsLabel1), static_cast<QWidget*>(ProcentMaterialsLabel2),
                       static_cast<QWidget*>(ProcentMaterialsEdit1)}) {
        layout->addWidget(w);
        // Hiding also matters for the result: GetParams skips hidden controls, so PR_M returns as
        // it was received even when the box is enabled.
        w->hide(); // kept for the assembly collections, not shown
    }
    layout->addWidget(codes);
    layout->addWidget(UchetNR_SPCheckBox1);
    // OK calls accept only if the check passes; otherwise the dialog stays open with the input
    // intact.
    layout->addLayout(ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1, [this] {
        if (FormCloseQuery())
            accept();
    }));
    connect(OKPD2SpeedButton1, &QToolButton::clicked, this, [this] { OKPD2SpeedButton1Click(); });
    // The dialog filters the keys of these two boxes itself, see eventFilter.
    ExtentionPosEdit1->installEventFilter(this);
    ProcentMaterialsEdit1->installEventFilter(this);
    // At this point the rule is that of default values. SetParams declares it again once the
    // caller's rule is known.
    declareNumbers();
}

void TDopParametersDialog1::declareNumbers()
{
    // The percentage is never shown and the coefficient never enabled: the
    // command checks what they hand back.
    numberbox::Declare(NumberPosEdit1, m_values.NumberRule);
}

void TDopParametersDialog1::SetOKPD2Book(OKPD2Book book)
{
    m_book = std::move(book);
    // An empty function is accepted too and switches the button off again.
    OKPD2SpeedButton1->setEnabled(bool(m_book));
}

void TDopParametersDialog1::SetParams(const EditingDialogPort::DopParameters& values)
{
    // The copy must be stored first: declareNumbers reads the number rule from it, and
    // FormActivate reads the type letter and mode.
    m_values = values;
    declareNumbers();
    NumberPosEdit1->setText(values.Number);
    ExtentionPosEdit1->setText(values.Extension);
    ProcentMaterialsEdit1->setText(values.PR_M);
    KodOKPEdit1->setText(values.KOD_OKP);
    KPrivEdit1->setText(values.KPRIV);
    KodOKPD2Edit1->setText(values.U_OKPD2);
    UchetX40InC4CheckBox1->setChecked(values.C4);
    UchetX40InTR4CheckBox1->setChecked(values.TR4);
    UchetNR_SPCheckBox1->setChecked(values.NR_SP);
    FormActivate();
}

// Which controls are usable is decided by TForm1Attributes, not here, so the dialog follows the
// command's own rule. The OKPD2 field is not part of that decision: it stays enabled, and
// GetParams takes its text in either mode.
void TDopParametersDialog1::FormActivate()
{
    const TForm1Attributes::DopBoxes b = TForm1Attributes::DopControls(m_values.TipLetter, m_values.Mode);
    NumberPosEdit1->setEnabled(b.Number);
    NumberPosLabel1->setEnabled(b.Number);
    ExtentionPosEdit1->setEnabled(b.Extension);
    ExtentionPosLabel1->setEnabled(b.Extension);
    UchetX40InC4CheckBox1->setEnabled(b.C4);
    UchetX40InTR4CheckBox1->setEnabled(b.TR4);
    for (QWidget* w : {static_cast<QWidget*>(ProcentMaterialsLabel1), static_cast<QWidget*>(ProcentMaterialsLabel2),
                       static_cast<QWidget*>(ProcentMaterialsEdit1)})
        w->setEnabled(b.PR_M);
    KodOKPEdit1->setEnabled(b.KOD_OKP);
    KodOKPLabel1->setEnabled(b.KodOKPLabel);
    KPrivEdit1->setEnabled(b.KPRIV);
    KPrivLabel1->setEnabled(b.KPrivLabel);
    UchetNR_SPCheckBox1->setEnabled(b.NR_SP);
    setWindowTitle(caption(m_values.Mode));
}

void TDopParametersDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Mode 1 starts at the first check box, other modes at the number. If that control is
    // disabled, the focus stays where Qt put it.
    QWidget* first = m_values.Mode == 1 ? static_cast<QWidget*>(UchetX40InC4CheckBox1) : NumberPosEdit1;
    if (first->isEnabled())
        first->setFocus();
}

EditingDialogPort::DopParameters TDopParametersDialog1::GetParams() const
{
    // Starting from the stored copy preserves everything the dialog has no control for, such as
    // the base folder, the mode and the type letter.
    EditingDialogPort::DopParameters v = m_values;
    auto take = [](auto* control, auto& value, auto read) {
        // isHidden is true only for controls hidden explicitly. isVisible would not do here: once
        // OK has closed the dialog, it is false for all its children, and no edit would be taken.
        if (control->isEnabled() && !control->isHidden())
            value = read(control);
    };
    // A number box hands back the text to store once OK took it.
    auto text = [](const QLineEdit* e) {
        if (const std::optional<TypedNumber> rule = numberbox::Rule(e)) {
            // Check may return a text that differs from the typed one. If it throws ETypedNumber,
            // the raw text below is returned, so that exception does not leave GetParams.
            try {
                return rule->Check(e->text());
            } catch (const ETypedNumber&) {
            }
        }
        return e->text();
    };
    auto checked = [](const QCheckBox* c) { return c->isChecked(); };
    take(NumberPosEdit1, v.Number, text);
    take(ExtentionPosEdit1, v.Extension, text);
    take(ProcentMaterialsEdit1, v.PR_M, text);
    take(KodOKPEdit1, v.KOD_OKP, text);
    take(KPrivEdit1, v.KPRIV, text);
    take(KodOKPD2Edit1, v.U_OKPD2, text);
    take(UchetX40InC4CheckBox1, v.C4, checked);
    take(UchetX40InTR4CheckBox1, v.TR4, checked);
    take(UchetNR_SPCheckBox1, v.NR_SP, checked);
    return v;
}

// Returns true when the dialog may close. The number boxes are checked first, so the OKP code is
// looked at only after they pass.
bool TDopParametersDialog1::FormCloseQuery()
{
    if (!numberbox::AllTaken(this, windowTitle()))
        return false;
    const QString code = KodOKPEdit1->text();
    const bool machine = m_values.TipLetter.compare(QStringLiteral("Х"), Qt::CaseInsensitive) == 0;
    // The length rule applies only to the machine letter, in either case, and a blank code is
    // allowed. For machines 5 characters are refused, while 6 and 10 pass; other letters pass with
    // any length.
    if (!machine || code.trimmed().isEmpty() || (code.size() >= 6 && code.size() <= 10))
        return true;
    ui::messageBox(QStringLiteral("Длина кода ОКП для машин должна быть не менее 6 и не более 10 символов."),
                   windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
    // The focus goes to the refused field so that it can be corrected at once.
    KodOKPEdit1->setFocus();
    return false;
}

void TDopParametersDialog1::OKPD2SpeedButton1Click()
{
    QString chosen;
    // The current code is passed on as the chooser's starting point. The field changes only on a
    // true result, so cancelling keeps the typed text.
    if (m_book && m_book(KodOKPD2Edit1->text().trimmed(), chosen))
        KodOKPD2Edit1->setText(chosen);
}

// Returning true swallows the key, so the box sees only what was inserted here; returning false
// lets it handle the key normally.
bool TDopParametersDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    // Backspace, arrows and shortcuts such as Ctrl+V carry no single printable character, so they
    // pass through and editing keeps working.
    if (typed.size() != 1 || !typed[0].isPrint())
        return false;
    if (watched == ExtentionPosEdit1) {
        // One capital Cyrillic letter А…Я; anything else is not entered.
        const QChar c = typed[0].toUpper();
        // A small letter is raised first, so "б" enters "Б". The range follows Unicode order,
        // where Ё lies outside А…Я and is refused. The box holds one character, so with a letter
        // present and nothing selected the insertion has no effect.
        if (c >= u'А' && c <= u'Я')
            ExtentionPosEdit1->insert(QString(c));
        return true;
    }
    // A typed comma becomes a decimal point, so "2,5" is entered as "2.5". Other characters are
    // not restricted in this box.
    if (watched == ProcentMaterialsEdit1 && typed == u",") {
        ProcentMaterialsEdit1->insert(QStringLiteral("."));
        return true;
    }
    return false;
}
