/*
 * Shows four options as check boxes and returns them as a ModifOglavSettings; the modification
 * itself is not done here. SetParams loads the boxes and remembers the sub-type, FormActivate uses
 * that sub-type to enable the first box, and GetParams builds the result. OkButton1 and
 * CancelButton1 only close the dialog, so the caller decides by its result whether to use the
 * options.
 */
#include "contents/ui/TModifOglavDialog1.h"

#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TModifOglavDialog1::TModifOglavDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("ModifOglavDialog1"));
    setWindowTitle(QStringLiteral("Параметры модификации оглавления"));
    auto* group = new QGroupBox(this);
    ReplaceContentsFlgCheckBox1 = ui::named(
        new QCheckBox(QStringLiteral("Заново сформировать оглавление с переносом сборников из n_knig в n_tabl"), group),
        "ReplaceContentsFlgCheckBox1");
    ReplaceContentsFlgCheckBox1->setToolTip(QStringLiteral("Актуально для баз старого формата (не Ruvudoduv)"));
    CreateSrcNormFlgCheckBox1 = ui::named(
        new QCheckBox(QStringLiteral("Сформировать в o_poz исходный код норматива для пустых записей"), group),
        "CreateSrcNormFlgCheckBox1");
    CreateAltNormFlgCheckBox1 = ui::named(
        new QCheckBox(QStringLiteral("Сформировать в o_poz альтернативный код норматива для пустых записей"), group),
        "CreateAltNormFlgCheckBox1");
    ReplaceSbornikID =
        ui::named(new QCheckBox(QStringLiteral("Модифицировать ID сборников в соответствии с их TIP+SBOR"), group),
                  "ReplaceSbornikID");
    auto* boxes = new QVBoxLayout(group);
    for (QCheckBox* c :
         {ReplaceContentsFlgCheckBox1, CreateSrcNormFlgCheckBox1, CreateAltNormFlgCheckBox1, ReplaceSbornikID})
        boxes->addWidget(c);
    OkButton1 = ui::named(new QPushButton(QStringLiteral("Модифицировать"), this), "OkButton1");
    OkButton1->setDefault(true);
    HelpButton1 = ui::named(new QPushButton(QStringLiteral("Справка"), this), "HelpButton1");
    CancelButton1 = ui::named(new QPushButton(QStringLiteral("Закрыть"), this), "CancelButton1");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {OkButton1, HelpButton1, CancelButton1})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    connect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
}

// The sub-type is kept for FormActivate, which therefore has to run after this call to reflect it.
// Until then the member's default "0" applies.
void TModifOglavDialog1::SetParams(const ModifOglavSettings& settings, const QString& subType)
{
    m_subType = subType;
    // The stored option counts only for an exact "0". With sub-type "1" and ReplaceContents true
    // the box is loaded unchecked, and GetParams returns false unless the box is checked
    // afterwards. The other three options load as they are.
    ReplaceContentsFlgCheckBox1->setChecked(subType == u"0" && settings.ReplaceContents);
    CreateSrcNormFlgCheckBox1->setChecked(settings.CreateSrcNorm);
    CreateAltNormFlgCheckBox1->setChecked(settings.CreateAltNorm);
    ReplaceSbornikID->setChecked(settings.ReplaceSbornikID);
}

// Starts from a fresh structure and looks at the check marks only, not at whether a box is
// enabled.
ModifOglavSettings TModifOglavDialog1::GetParams() const
{
    ModifOglavSettings s;
    s.ReplaceContents = ReplaceContentsFlgCheckBox1->isChecked();
    s.CreateSrcNorm = CreateSrcNormFlgCheckBox1->isChecked();
    s.CreateAltNorm = CreateAltNormFlgCheckBox1->isChecked();
    s.ReplaceSbornikID = ReplaceSbornikID->isChecked();
    return s;
}

// Changes only whether the box can be clicked; its check mark was already settled by SetParams.
void TModifOglavDialog1::FormActivate()
{
    ReplaceContentsFlgCheckBox1->setEnabled(m_subType == u"0");
}
