/*
 * Collects and checks the parameters of replacing or deleting a resource. SetParams must come
 * first, because both FormActivate, which fills the controls, and OkButton1Click, which stores
 * them, use the settings path it keeps. Key presses in the two code fields pass through
 * eventFilter, which swaps Latin letters for Cyrillic ones, and each text change decides whether
 * OK is enabled. After acceptance the caller takes the values through GetParams, which reads them
 * straight from the controls.
 */
#include "copypaste/ui/TChangeResursDialog1.h"

#include "copypaste/ui/RangeChoice.h"
#include "core/WIniFile.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Choice.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kChangeSection = QStringLiteral("ChangeResurs");

// The layout gives the box ownership of the widgets, so those made without a parent are freed with
// the dialog.
QGroupBox* group(const QString& title, std::initializer_list<QWidget*> widgets)
{
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    return box;
}

} // namespace

// The two strings are paired by position and must stay equal in length, or at() would run past the
// end. The search is case-sensitive, so case is kept: "C" is at index 16 and gives the Cyrillic
// "С", "[" is at 23 and gives "х". A null QChar tells the caller to leave the key alone.
QChar TChangeResursDialog1::CyrillicFor(QChar latin)
{
    static const QString from = QStringLiteral("EeTtOoPpAaHhKkXxCcBbMm{[Jj");
    static const QString to = QStringLiteral("ЕеТтОоРрАаНнКкХхСсВвМмХхОо");
    const qsizetype i = from.indexOf(latin);
    return i < 0 ? QChar() : to.at(i);
}

TChangeResursDialog1::TChangeResursDialog1(std::function<bool(const QString& code)> validate, QWidget* parent)
    : QDialog(parent), m_validate(std::move(validate))
{
    setObjectName(QStringLiteral("TChangeResursDialog1"));
    setWindowTitle(QStringLiteral("Замена/удаление ресурса"));
    OldResursEdit1 = ui::named(new QLineEdit, "OldResursEdit1");
    NewResursEdit1 = ui::named(new QLineEdit, "NewResursEdit1");
    UchtenResursRadioButton1 =
        ui::named(new QRadioButton(QStringLiteral("учтенный в расценке (С, Х, З)")), "UchtenResursRadioButton1");
    NeUchtenResursRadioButton1 =
        ui::named(new QRadioButton(QStringLiteral("не учтенный в расценке (с, х, з)")), "NeUchtenResursRadioButton1");
    AllResursRadioButton1 = ui::named(new QRadioButton(QStringLiteral("все")), "AllResursRadioButton1");
    ui::Choice(this, {UchtenResursRadioButton1, NeUchtenResursRadioButton1, AllResursRadioButton1});
    AllResursRadioButton1->setChecked(true);
    copypaste_ui::MakeRangeChoice(this, TekSbornikRadioButton1, AllSbornikRadioButton1);
    UchtenResursRadioButton2 =
        ui::named(new QRadioButton(QStringLiteral("учтенный в расценке (С, Х, З)")), "UchtenResursRadioButton2");
    NeUchtenResursRadioButton2 =
        ui::named(new QRadioButton(QStringLiteral("не учтенный в расценке (с, х, з)")), "NeUchtenResursRadioButton2");
    KakOldResursRadioButton1 =
        ui::named(new QRadioButton(QStringLiteral("как старый ресурс")), "KakOldResursRadioButton1");
    ui::Choice(this, {UchtenResursRadioButton2, NeUchtenResursRadioButton2, KakOldResursRadioButton1});
    KakOldResursRadioButton1->setChecked(true);
    MakeProtocolCheckBox1 = ui::named(new QCheckBox(QStringLiteral("Формировать протокол")), "MakeProtocolCheckBox1");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group(QStringLiteral("Старый ресурс:"),
                            {new QLabel(QStringLiteral("Шифр:")), OldResursEdit1, UchtenResursRadioButton1,
                             NeUchtenResursRadioButton1, AllResursRadioButton1}));
    layout->addWidget(group(QStringLiteral("Диапазон сборников:"), {TekSbornikRadioButton1, AllSbornikRadioButton1}));
    layout->addWidget(group(QStringLiteral("Новый ресурс:"),
                            {new QLabel(QStringLiteral("Шифр:")), NewResursEdit1, UchtenResursRadioButton2,
                             NeUchtenResursRadioButton2, KakOldResursRadioButton1}));
    layout->addWidget(MakeProtocolCheckBox1);
    layout->addLayout(
        ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1, [this] { OkButton1Click(); }));
    // Disabled until an old code is present; the handler connected below turns it on.
    OkButton1->setEnabled(false);
    for (QLineEdit* e : {OldResursEdit1, NewResursEdit1}) {
        // Both fields share the handler, though only the old code decides about OK: an empty new
        // code is a valid request to delete.
        connect(e, &QLineEdit::textChanged, this, &TChangeResursDialog1::OldResursEdit1Change);
        e->installEventFilter(this);
    }
}

// Replaces a typed letter before the line edit sees it. Keys that yield no text, such as the
// arrows, and letters without a pair go on to the normal handling.
bool TChangeResursDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* e = qobject_cast<QLineEdit*>(watched);
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (e && typed.size() == 1) {
            if (const QChar c = CyrillicFor(typed.at(0)); !c.isNull()) {
                // insert() replaces a selection just as typing does, and it emits textChanged, so
                // the OK button follows.
                e->insert(QString(c));
                // Marks the key as handled; otherwise the field would add the Latin letter after
                // the Cyrillic one.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TChangeResursDialog1::SetParams(const QString& iniFile, const QString& tipNb)
{
    m_iniFile = iniFile;
    m_tipNb = tipNb;
}

void TChangeResursDialog1::FormActivate()
{
    WIniFile ini;
    QString oldKod, newKod;
    // These zeros are the modes used if the reads leave them alone: both then select "accounted",
    // in place of the choices checked by the constructor.
    int oldMode = 0, newMode = 0;
    ini.ReadString(m_iniFile, kChangeSection, QStringLiteral("KodOldResurs"), oldKod);
    // The old code serves as the starting value of the new one, so this must stand between the two
    // reads.
    newKod = oldKod;
    ini.ReadInteger(m_iniFile, kChangeSection, QStringLiteral("ModeOldResurs"), oldMode);
    ini.ReadString(m_iniFile, kChangeSection, QStringLiteral("KodNewResurs"), newKod);
    ini.ReadInteger(m_iniFile, kChangeSection, QStringLiteral("ModeNewResurs"), newMode);
    OldResursEdit1->setText(oldKod);
    NewResursEdit1->setText(newKod);
    // The kept numbers skip 2 here: 0, 1 and 3 have a button. With another number b is null and
    // the present choice stays.
    if (QRadioButton* b = oldMode == 0   ? UchtenResursRadioButton1
                          : oldMode == 1 ? NeUchtenResursRadioButton1
                          : oldMode == 3 ? AllResursRadioButton1
                                         : nullptr)
        b->setChecked(true);
    // In this group the third choice is 2, not 3, so the two mappings can't be merged.
    if (QRadioButton* b = newMode == 0   ? UchtenResursRadioButton2
                          : newMode == 1 ? NeUchtenResursRadioButton2
                          : newMode == 2 ? KakOldResursRadioButton1
                                         : nullptr)
        b->setChecked(true);
    copypaste_ui::ReadRangeAndProtocol(m_iniFile, kChangeSection, QStringLiteral("VidDiapason"), TekSbornikRadioButton1,
                                       AllSbornikRadioButton1, MakeProtocolCheckBox1);
    OldResursEdit1->setFocus();
    // setText emits no textChanged when the text is the same, so the button state is set
    // explicitly.
    OldResursEdit1Change();
}

void TChangeResursDialog1::OldResursEdit1Change()
{
    // Blanks alone count as empty, in line with the trimming done on OK.
    OkButton1->setEnabled(!OldResursEdit1->text().trimmed().isEmpty());
}

TChangeResursDialog1::Params TChangeResursDialog1::GetParams() const
{
    Params p;
    p.OldKod = OldResursEdit1->text().trimmed();
    p.NewKod = NewResursEdit1->text().trimmed();
    // The last number is the fallback when neither of the first two is checked. The numbers must
    // match those FormActivate reads: "not accounted" gives 1 in both groups, "all" gives 3 and
    // "as the old resource" gives 2.
    p.OldMode = UchtenResursRadioButton1->isChecked() ? 0 : NeUchtenResursRadioButton1->isChecked() ? 1 : 3;
    p.NewMode = UchtenResursRadioButton2->isChecked() ? 0 : NeUchtenResursRadioButton2->isChecked() ? 1 : 2;
    p.Range = copypaste_ui::RangeOf(TekSbornikRadioButton1);
    p.MakeProtocol = MakeProtocolCheckBox1->isChecked();
    return p;
}

// Each early return leaves the dialog open with nothing stored. The order matters: codes are
// checked first, then a deletion is confirmed, then settings are written, and accept() comes last.
void TChangeResursDialog1::OkButton1Click()
{
    // The trimmed text is put back in the fields, so the user sees exactly the code that is
    // checked and stored.
    OldResursEdit1->setText(OldResursEdit1->text().trimmed());
    NewResursEdit1->setText(NewResursEdit1->text().trimmed());
    const QString oldKod = OldResursEdit1->text();
    const QString newKod = NewResursEdit1->text();
    // Without a validator no code can be accepted.
    if (!m_validate || !m_validate(oldKod))
        return;
    // A new code is validated like the old one. An empty one means deletion and skips the parser,
    // but needs an explicit Yes; No and Cancel both return to the dialog.
    if (!newKod.isEmpty()) {
        if (!m_validate(newKod))
            return;
    } else if (ui::messageBox(
                   QStringLiteral("Удалить ресурс ") + oldKod + QStringLiteral(" из ресурсной части расценок?"),
                   windowTitle(), ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes) {
        return;
    }
    // Taken after trimming and checking, so the stored values equal those the caller gets from
    // GetParams.
    const Params p = GetParams();
    WIniFile ini;
    ini.WriteString(m_iniFile, kChangeSection, QStringLiteral("KodOldResurs"), p.OldKod);
    ini.WriteInteger(m_iniFile, kChangeSection, QStringLiteral("ModeOldResurs"), p.OldMode);
    ini.WriteString(m_iniFile, kChangeSection, QStringLiteral("KodNewResurs"), p.NewKod);
    ini.WriteInteger(m_iniFile, kChangeSection, QStringLiteral("ModeNewResurs"), p.NewMode);
    copypaste_ui::WriteRangeAndProtocol(m_iniFile, kChangeSection, QStringLiteral("VidDiapason"), p.Range,
                                        p.MakeProtocol);
    accept();
}
