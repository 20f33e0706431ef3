/*
 * Asks for a run of months or quarters, its year and its first period, and remembers the answers
 * in a settings file. SetIniFile has to be called before Execute, which loads the stored values
 * into the controls and then shows the dialog. The radio buttons decide which list FillList puts
 * into the combo box, and so what its index means. OkButton1Click checks the year, keeps the
 * answers for GetParams, stores them and closes.
 */
#include "regions/ui/TMakeNameKodRayonDialog1.h"

#include "core/WIniFile.h"
#include "core/ui/NumberBox.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Choice.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"
#include "regions/TForm1TekRayons.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const char* const kSection = "MakeNameKodRayonDialog";

} // namespace

TMakeNameKodRayonDialog1::TMakeNameKodRayonDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("MakeNameKodRayonDialog1"));
    setWindowTitle(QStringLiteral("Сгенерировать наименование и код районов по периодам"));
    MonthRadioButton1 = ui::named(new QRadioButton(QStringLiteral("по месяцам"), this), "MonthRadioButton1");
    KvartalRadioButton1 = ui::named(new QRadioButton(QStringLiteral("по кварталам"), this), "KvartalRadioButton1");
    ui::Choice(this, {MonthRadioButton1, KvartalRadioButton1});
    MonthRadioButton1->setChecked(true);
    YearEdit1 = ui::named(new QLineEdit(this), "YearEdit1");
    YearEdit1->setAccessibleName(QStringLiteral("Год:"));
    // A whole number; the empty one comes to the four digits' rule.
    TypedNumber year = TypedNumber::Whole(QStringLiteral("Год"));
    year.empty = true;
    numberbox::Declare(YearEdit1, year);
    Label2 = ui::named(new QLabel(QStringLiteral("Месяц"), this), "Label2");
    ComboBox1 = ui::named(new QComboBox(this), "ComboBox1");
    ComboBox1->setMaxVisibleItems(12);
    Label2->setBuddy(ComboBox1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MonthRadioButton1);
    layout->addWidget(KvartalRadioButton1);
    auto* form = new QFormLayout;
    auto* yearLabel = new QLabel(QStringLiteral("Год:"), this);
    yearLabel->setBuddy(YearEdit1);
    form->addRow(yearLabel, YearEdit1);
    form->addRow(Label2, ComboBox1);
    layout->addLayout(form);
    // The handler is passed in because OK must check the year first and may leave the dialog open.
    layout->addLayout(
        ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1, [this] { OkButton1Click(); }));
    // clicked does not fire on setChecked, so code that sets a radio button has to call FillList
    // itself, as readSettings does.
    connect(MonthRadioButton1, &QRadioButton::clicked, this, &TMakeNameKodRayonDialog1::FillList);
    connect(KvartalRadioButton1, &QRadioButton::clicked, this, &TMakeNameKodRayonDialog1::FillList);
    FillList();
}

// Rebuilds the list for the chosen mode and goes back to its first line, so an index must be set
// after this call, not before.
void TMakeNameKodRayonDialog1::FillList()
{
    const bool quarters = KvartalRadioButton1->isChecked();
    ComboBox1->clear();
    Label2->setText(quarters ? QStringLiteral("Квартал") : QStringLiteral("Месяц"));
    ComboBox1->addItems(quarters ? TForm1TekRayons::QuarterTexts() : TForm1TekRayons::MonthNames());
    ComboBox1->setCurrentIndex(0);
}

// The order matters: the mode decides the list, and the list decides which indexes are valid. Each
// mode has its own key: with Period 1 and nKvartal 2 the third quarter line is selected, and
// nMonth is not read.
void TMakeNameKodRayonDialog1::readSettings()
{
    WIniFile ini;
    int period = 0, index = 0;
    ini.ReadInteger(m_iniFile, kSection, QStringLiteral("Period"), period);
    // Only 1 means quarters; any other stored number gives months.
    const bool quarters = period == 1;
    (quarters ? KvartalRadioButton1 : MonthRadioButton1)->setChecked(true);
    FillList();
    ini.ReadInteger(m_iniFile, kSection, quarters ? QStringLiteral("nKvartal") : QStringLiteral("nMonth"), index);
    // A stored index off the list keeps the first line.
    if (index >= 0 && index < ComboBox1->count())
        ComboBox1->setCurrentIndex(index);
    QString year;
    ini.ReadString(m_iniFile, kSection, QStringLiteral("Year"), year);
    YearEdit1->setText(year);
}

int TMakeNameKodRayonDialog1::Execute()
{
    readSettings();
    return ui::execDialog(*this);
}

// Nothing is kept or stored until all checks pass, so after a refusal GetParams still gives the
// previously accepted values, or 0 and empty texts if there were none.
void TMakeNameKodRayonDialog1::OkButton1Click()
{
    // No value means the check failed, and the dialog stays open.
    const std::optional<QString> checked = numberbox::Text(YearEdit1, windowTitle());
    if (!checked)
        return;
    const QString year = *checked;
    const auto refuse = [this](const QString& text) {
        ui::messageBox(text, windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        YearEdit1->setFocus();
    };
    if (year.size() != 4) {
        refuse(QStringLiteral("Год должен быть четырехзначным!"));
        return;
    }
    // The length test counts characters, so a text like "20a4" would pass it and is refused here
    // at the "a". The range admits only the digits 0 to 9 of ASCII, not those of other scripts.
    for (const QChar c : year)
        if (c < u'0' || c > u'9') {
            refuse(QStringLiteral("В году должны быть только цифры!"));
            return;
        }
    const bool quarters = KvartalRadioButton1->isChecked();
    m_mode = quarters ? 1 : 0;
    m_text = ComboBox1->currentText();
    m_year = year;
    WIniFile ini;
    ini.WriteInteger(m_iniFile, kSection, QStringLiteral("Period"), m_mode);
    // Only the key of the chosen mode is written; the index of the other mode stays as it was.
    ini.WriteInteger(m_iniFile, kSection, quarters ? QStringLiteral("nKvartal") : QStringLiteral("nMonth"),
                     ComboBox1->currentIndex());
    ini.WriteString(m_iniFile, kSection, QStringLiteral("Year"), m_year);
    accept();
}
