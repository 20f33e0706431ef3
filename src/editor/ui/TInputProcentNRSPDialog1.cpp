/*
 * Asks for a percentage, or for an hourly wage and a norm, and for the range of positions a
 * command is to change, then remembers the answers in ini files. SetParams picks the captions and
 * visible boxes, FormShow then fills the boxes from the ini files, and OkButton1Click checks them,
 * copies them into the m_ fields and saves them. GetParams only hands out those fields, so it has
 * to follow an accepted run. FormShow and the saving step rely on the paths and kind that
 * SetParams stored, so SetParams comes first.
 */
#include "editor/ui/TInputProcentNRSPDialog1.h"

#include "core/WIniFile.h"
#include "core/WResurs.h"
#include "core/ui/NumberBox.h"
#include "platform/base/NativePath.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Choice.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kProcentSection = QStringLiteral("InputProcentNRSPDialog");
const QString kNbCalculation = QStringLiteral("Calculation");

// "," typed becomes ".".
void pointOnly(QLineEdit* edit)
{
    // textEdited fires for user edits only, so the setText below doesn't call this handler again.
    // One character replaces one character, so the saved cursor position still fits: "12,5" with
    // the cursor at 3 becomes "12.5" with the cursor at 3. Without restoring it, setText would
    // leave the cursor at the end.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        if (text.contains(u',')) {
            const int at = edit->cursorPosition();
            edit->setText(QString(text).replace(u',', u'.'));
            edit->setCursorPosition(at);
        }
    });
}

} // namespace

TInputProcentNRSPDialog1::TInputProcentNRSPDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("InputProcentNRSPDialog1"));
    setWindowTitle(QStringLiteral("Внесение процента НР для машин"));
    auto* layout = new QVBoxLayout(this);
    auto* procents = new QGridLayout;
    ProcentLabel1 = ui::named(new QLabel(QStringLiteral("Процент НР:"), this), "ProcentLabel1");
    ProcentEdit1 = ui::named(new QLineEdit(this), "ProcentEdit1");
    ProcentLabel2 = ui::named(new QLabel(QStringLiteral(" Норма для расчета СП, %"), this), "ProcentLabel2");
    ProcentEdit2 = ui::named(new QLineEdit(this), "ProcentEdit2");
    ProcentLabel1->setBuddy(ProcentEdit1);
    ProcentLabel2->setBuddy(ProcentEdit2);
    procents->addWidget(ProcentLabel1, 0, 0);
    procents->addWidget(ProcentEdit1, 0, 1);
    procents->addWidget(ProcentLabel2, 1, 0);
    procents->addWidget(ProcentEdit2, 1, 1);
    // The second pair stays hidden until SetParams is called with kind 8.
    ProcentLabel2->hide();
    ProcentEdit2->hide();
    pointOnly(ProcentEdit1);
    pointOnly(ProcentEdit2);
    layout->addLayout(procents);

    GroupBox2 = ui::named(new QGroupBox(this), "GroupBox2");
    auto* scope = new QVBoxLayout(GroupBox2);
    AllMashineRadioButton1 = ui::named(new QRadioButton(GroupBox2), "AllMashineRadioButton1");
    ContextKodMashineRadioButton1 = ui::named(new QRadioButton(GroupBox2), "ContextKodMashineRadioButton1");
    ui::Choice(this, {AllMashineRadioButton1, ContextKodMashineRadioButton1});
    ContextKodEdit1 = ui::named(new QLineEdit(GroupBox2), "ContextKodEdit1");
    scope->addWidget(AllMashineRadioButton1);
    scope->addWidget(ContextKodMashineRadioButton1);
    scope->addWidget(ContextKodEdit1);
    AllMashineRadioButton1->setChecked(true);
    layout->addWidget(GroupBox2);

    layout->addLayout(
        ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1, [this] { OkButton1Click(); }));
}

void TInputProcentNRSPDialog1::SetParams(const QString& iniFile, const QString& baseFolder, int kind,
                                         const QString& procent, const QString& kod, bool exclude)
{
    m_iniFile = iniFile;
    m_baseFolder = baseFolder;
    m_kind = kind;
    const bool labour = kind == 8;
    ProcentLabel2->setVisible(labour);
    ProcentEdit2->setVisible(labour);
    // Excluding takes no percentage.
    ProcentLabel1->setVisible(!exclude || labour);
    ProcentEdit1->setVisible(!exclude || labour);

    struct Texts {
        const char *caption, *label, *all, *context;
    };
    // The labour texts are the starting value, and kinds 6 and 7 replace them whole. The members
    // point at string literals, which outlive the struct, so assigning one Texts to another is a
    // plain pointer copy.
    Texts t{"Расчет НР и СП от трудозатрат ", "Заработная плата за один час, руб:", "Внести НР и СП для всех ",
            "Внести НР и СП по контексту кода норматива:"};
    if (kind == 6)
        t = exclude
                ? Texts{"Исключение НР для ", "", "Исключить НР для всех ", "Исключить НР по контексту кода норматива:"}
                : Texts{"Внесение процента НР для ", "Процент НР:", "Внести процент НР для всех ",
                        "Внести процент НР по контексту кода норматива:"};
    else if (kind == 7)
        t = exclude
                ? Texts{"Исключение СП для ", "", "Исключить СП для всех ", "Исключить СП по контексту кода норматива:"}
                : Texts{"Внесение процента СП для ", "Процент СП:", "Внести процент СП для всех ",
                        "Внести процент СП по контексту кода норматива:"};
    // Two forms of the same word: the short one ends the window title, the one with the letter
    // ends the "all" button. Kind 6 without exclude and a machine code give "Внесение процента НР
    // для машин" and "Внести процент НР для всех машин (Х)".
    QString word, wordAll;
    if (WResurs::IsMashina(kod)) {
        word = QStringLiteral("машин");
        wordAll = QStringLiteral("машин (Х)");
    } else if (WResurs::IsKodT(kod)) {
        word = QStringLiteral("перевозок");
        wordAll = QStringLiteral("перевозок (Т)");
    } else if (WResurs::IsKodU(kod)) {
        word = QStringLiteral("укрупненных нормативов");
        wordAll = QStringLiteral("укрупненных нормативов (У)");
    }
    setWindowTitle(QString::fromUtf8(t.caption) + word);
    ProcentLabel1->setText(QString::fromUtf8(t.label));
    // Each box named by its label; the command fits the percentage to its fields.
    numberbox::Declare(ProcentEdit1, TypedNumber{QString::fromUtf8(t.label).remove(u':')});
    numberbox::Declare(ProcentEdit2, TypedNumber{QStringLiteral("Норма для расчета СП, %")});
    AllMashineRadioButton1->setText(QString::fromUtf8(t.all) + wordAll);
    ContextKodMashineRadioButton1->setText(QString::fromUtf8(t.context));
    ProcentEdit1->setText(procent);
    ProcentEdit2->clear();
}

void TInputProcentNRSPDialog1::GetParams(int& scope, QString& procent1, QString& context, QString& procent2) const
{
    // These are the values of the last accepted run. Neither SetParams nor a cancel resets them,
    // and before the first accept they are 0 and empty texts.
    scope = m_scope;
    procent1 = m_procent1;
    context = m_context;
    procent2 = m_procent2;
}

QString TInputProcentNRSPDialog1::nbIni() const
{
    // Built from m_baseFolder at each call, so it follows the latest SetParams.
    return NativePath::fromNative(m_baseFolder).file(u"nb.ini").str();
}

void TInputProcentNRSPDialog1::FormShow()
{
    WIniFile ini;
    int scope = 0;
    QString context;
    ini.ReadInteger(m_iniFile, kProcentSection, QStringLiteral("VidDiapason"), scope);
    ini.ReadString(m_iniFile, kProcentSection, QStringLiteral("ContextKod"), context);
    // The context is filled in even when the stored scope is "all", so switching to the context
    // button brings the earlier text back.
    ContextKodEdit1->setText(context);
    (scope == 1 ? ContextKodMashineRadioButton1 : AllMashineRadioButton1)->setChecked(true);
    // Labour works on all positions only. Its context controls are disabled, and the "all" button
    // is checked again below because a stored scope of 1 may just have checked the disabled one.
    const bool labour = m_kind == 8;
    ContextKodMashineRadioButton1->setEnabled(!labour);
    ContextKodEdit1->setEnabled(!labour);
    if (labour) {
        AllMashineRadioButton1->setChecked(true);
        QString hour, norma;
        ini.ReadString(nbIni(), kNbCalculation, QStringLiteral("BUR_ZP_Hour"), hour);
        ini.ReadString(nbIni(), kNbCalculation, QStringLiteral("BUR_SP_Norma"), norma);
        // Replaces the percentage SetParams put into this box: for kind 8 the wage comes from
        // nb.ini.
        ProcentEdit1->setText(hour);
        ProcentEdit2->setText(norma);
    }
}

void TInputProcentNRSPDialog1::OkButton1Click()
{
    // Both refusals return before any m_ field or ini key is written, so the dialog stays open and
    // the earlier results remain intact.
    if (!numberbox::AllTaken(this, windowTitle()))
        return;
    const bool byContext = ContextKodMashineRadioButton1->isChecked();
    // Trimmed before the test, so a context made of blanks alone counts as missing.
    const QString context = ContextKodEdit1->text().trimmed();
    if (byContext && context.isEmpty()) {
        ui::messageBox(QStringLiteral("Не задан контекст кода!"), windowTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 1, true);
        return;
    }
    m_scope = byContext ? 1 : 0;
    // A box not in use hands back what it holds.
    const auto text = [this](QLineEdit* box) {
        // isVisibleTo asks whether the box would show with the dialog, so it reflects the
        // setVisible calls of SetParams even while the dialog itself is not on screen. A visible
        // box that yields no number text gives an empty string.
        return box->isVisibleTo(this) ? numberbox::Text(box, windowTitle()).value_or(QString()) : box->text().trimmed();
    };
    m_procent1 = text(ProcentEdit1);
    m_procent2 = text(ProcentEdit2);
    m_context = context;
    WIniFile ini;
    ini.WriteInteger(m_iniFile, kProcentSection, QStringLiteral("VidDiapason"), m_scope);
    // The box's text is stored as typed, while GetParams returns the trimmed one.
    ini.WriteString(m_iniFile, kProcentSection, QStringLiteral("ContextKod"), ContextKodEdit1->text());
    if (m_kind == 8) {
        // Only the labour kind writes to nb.ini. The wage and norm go under the keys FormShow
        // reads, so the next opening starts from them.
        ini.WriteInteger(nbIni(), kNbCalculation, QStringLiteral("BUR_NR_SP_TRUD"), 1);
        ini.WriteString(nbIni(), kNbCalculation, QStringLiteral("BUR_ZP_Hour"), m_procent1);
        ini.WriteString(nbIni(), kNbCalculation, QStringLiteral("BUR_SP_Norma"), m_procent2);
    }
    // Comes last, so a caller that sees the dialog accepted finds the fields set and the settings
    // written.
    accept();
}
