/*
 * Holds two dialogs: one edits the settings for entering a version number, the other just picks a
 * range. In the first, data goes from TForm1Version::ReadSettings through FormActivate into the
 * controls, and back through Current, CheckSettings and WriteSettings when OK is pressed. m_kinds
 * links each filter number with its radio button and serves both directions. The second dialog
 * stores nothing; its caller reads GetRange.
 */
#include "positions/ui/TRedaktSettingsDialog1.h"

#include "core/TaskModalBox.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Choice.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The parent matters: Qt makes radio buttons with the same parent exclusive, so the range and the
// filter, each in its own group box, are chosen independently.
QRadioButton* radio(QWidget* parent, const char* name, const QString& caption)
{
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

} // namespace

TRedaktSettingsDialog1::TRedaktSettingsDialog1(const QString& iniFile, QWidget* owner)
    : QDialog(owner), m_iniFile(iniFile)
{
    setObjectName(QStringLiteral("RedaktSettingsDialog1"));
    setWindowTitle(QStringLiteral("Внесение номера версии"));
    VersionNumberEdit1 = new QLineEdit(this);
    VersionNumberEdit1->setObjectName(QStringLiteral("VersionNumberEdit1"));

    auto* range = new QGroupBox(QStringLiteral("Диапазон сборников:"), this);
    TekSbornikRadioButton1 =
        radio(range, "TekSbornikRadioButton1", QStringLiteral("Внести версию для текущего сборника"));
    AllSbornikRadioButton1 = radio(range, "AllSbornikRadioButton1", QStringLiteral("Внести версию для всех сборников"));
    ui::Choice(this, {TekSbornikRadioButton1, AllSbornikRadioButton1});
    auto* rangeLayout = new QVBoxLayout(range);
    rangeLayout->addWidget(TekSbornikRadioButton1);
    rangeLayout->addWidget(AllSbornikRadioButton1);

    auto* filter = new QGroupBox(QStringLiteral("Фильтр:"), this);
    ZeroRecordsRadioButton1 =
        radio(filter, "ZeroRecordsRadioButton1", QStringLiteral("Внести версию только для пустых записей"));
    FilterRecordsRadioButton1 =
        radio(filter, "FilterRecordsRadioButton1", QStringLiteral("Внести версию по контексту кода расценки:"));
    FilterEdit1 = new QLineEdit(filter);
    FilterEdit1->setObjectName(QStringLiteral("FilterEdit1"));
    AllRecordsRadioButton1 = radio(filter, "AllRecordsRadioButton1", QStringLiteral("Внести версию для всех записей"));
    NotCenaC1RadioButton1 = radio(filter, "NotCenaC1RadioButton1",
                                  QStringLiteral("Внести версию для ресурсов С, П и Х при отсутствии цены С1"));
    ExistsC1NotCenaC2RadioButton1 =
        radio(filter, "ExistsC1NotCenaC2RadioButton1",
              QStringLiteral("Внести версию для ресурсов С и П при наличии цены С1 и отсутствии цены С2"));
    CheckMatMashInResursPartyRadioButton1 =
        radio(filter, "CheckMatMashInResursPartyRadioButton1",
              QStringLiteral("Внести версию для ресурсов С и Х, входящих в ресурсную часть расценок"));
    ui::Choice(this, {ZeroRecordsRadioButton1, FilterRecordsRadioButton1, AllRecordsRadioButton1, NotCenaC1RadioButton1,
                      ExistsC1NotCenaC2RadioButton1, CheckMatMashInResursPartyRadioButton1});
    // A new filter needs an entry in this table: FormActivate looks up the button to tick, Current
    // finds the number to save, and the loop below connects the clicks from it.
    m_kinds = {{TForm1Version::EmptyOnly, ZeroRecordsRadioButton1},
               {TForm1Version::ByCode, FilterRecordsRadioButton1},
               {TForm1Version::All, AllRecordsRadioButton1},
               {TForm1Version::NoC1, NotCenaC1RadioButton1},
               {TForm1Version::C1NoC2, ExistsC1NotCenaC2RadioButton1},
               {TForm1Version::ResursParty, CheckMatMashInResursPartyRadioButton1}};
    auto* filterLayout = new QVBoxLayout(filter);
    filterLayout->addWidget(ZeroRecordsRadioButton1);
    // The nested layout only places the button beside its text field; its parent is still the
    // filter box, so it stays exclusive with the others.
    auto* byCode = new QHBoxLayout;
    byCode->addWidget(FilterRecordsRadioButton1);
    byCode->addWidget(FilterEdit1, 1);
    filterLayout->addLayout(byCode);
    for (QRadioButton* r : {AllRecordsRadioButton1, NotCenaC1RadioButton1, ExistsC1NotCenaC2RadioButton1,
                            CheckMatMashInResursPartyRadioButton1})
        filterLayout->addWidget(r);
    // Each filter button is connected, since choosing another one must also disable FilterEdit1.
    // setChecked does not emit clicked, so FormActivate calls updateFilter itself.
    for (const auto& [kind, button] : m_kinds)
        connect(button, &QRadioButton::clicked, this, &TRedaktSettingsDialog1::updateFilter);

    NoUsedCxxx_9xxxCheckBox1 = new QCheckBox(QStringLiteral("Не учитывать материалы с кодом Сxxx-9xxx"), this);
    NoUsedCxxx_9xxxCheckBox1->setObjectName(QStringLiteral("NoUsedCxxx_9xxxCheckBox1"));

    QPushButton* help = nullptr;
    ui::MakeAcceptCancelHelp(this, OkButton1, CancelButton1, help);
    // OK does not go straight to accept, because OkButton1Click can refuse to close the dialog.
    connect(OkButton1, &QPushButton::clicked, this, &TRedaktSettingsDialog1::OkButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {OkButton1, CancelButton1, help})
        buttons->addWidget(b);

    auto* number = new QFormLayout;
    number->addRow(QStringLiteral("Номер версии:"), VersionNumberEdit1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(number);
    layout->addWidget(range);
    layout->addWidget(filter);
    layout->addWidget(NoUsedCxxx_9xxxCheckBox1);
    layout->addLayout(buttons);
    // Comes last because it fills the controls and needs m_kinds complete. The constructed dialog
    // thus already shows the stored settings.
    FormActivate();
}

// Calling it again replaces unsaved edits with the settings from the file.
void TRedaktSettingsDialog1::FormActivate()
{
    const TForm1Version::Settings s = TForm1Version::ReadSettings(m_iniFile);
    VersionNumberEdit1->setText(s.VersionNumber);
    (s.VidDiapason == 0 ? TekSbornikRadioButton1 : AllSbornikRadioButton1)->setChecked(true);
    // VidFilter must be one of the keys of m_kinds: at throws std::out_of_range for another
    // number.
    m_kinds.at(s.VidFilter)->setChecked(true);
    FilterEdit1->setText(s.StrFilter);
    NoUsedCxxx_9xxxCheckBox1->setChecked(s.NoUsedCxxx_9xxx);
    updateFilter();
    VersionNumberEdit1->setFocus();
}

void TRedaktSettingsDialog1::updateFilter()
{
    FilterEdit1->setEnabled(FilterRecordsRadioButton1->isChecked());
}

TForm1Version::Settings TRedaktSettingsDialog1::Current() const
{
    TForm1Version::Settings s;
    s.VersionNumber = VersionNumberEdit1->text();
    // Anything but 0 means all collections: a loaded VidDiapason of 2 ticks the second button in
    // FormActivate and comes back as 1.
    s.VidDiapason = TekSbornikRadioButton1->isChecked() ? 0 : 1;
    // The filter buttons are exclusive, so at most one entry matches.
    for (const auto& [kind, button] : m_kinds)
        if (button->isChecked())
            s.VidFilter = kind;
    // Taken even when another filter is chosen, so the text of the disabled field is handed to
    // WriteSettings too.
    s.StrFilter = FilterEdit1->text();
    s.NoUsedCxxx_9xxx = NoUsedCxxx_9xxxCheckBox1->isChecked();
    return s;
}

void TRedaktSettingsDialog1::OkButton1Click()
{
    const TForm1Version::Settings s = Current();
    // CheckSettings answers with the text of the warning, empty when the settings pass. Returning
    // before WriteSettings leaves the file untouched and the dialog open for correction.
    if (const QString warning = TForm1Version::CheckSettings(s); !warning.isEmpty()) {
        showTaskModalBox(warning, windowTitle(), ui::MsgIcon::Warning);
        return;
    }
    TForm1Version::WriteSettings(m_iniFile, s);
    accept();
}

TRedaktDeleteSettings1::TRedaktDeleteSettings1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("RedaktDeleteSettings1"));
    setWindowTitle(QStringLiteral("Диапазон удаления сборников"));
    TekSbornikRadioButton1 =
        radio(this, "TekSbornikRadioButton1", QStringLiteral("Удалить версию для текущего сборника"));
    AllSbornikRadioButton1 = radio(this, "AllSbornikRadioButton1", QStringLiteral("Удалить версию для всех сборников"));
    ui::Choice(this, {TekSbornikRadioButton1, AllSbornikRadioButton1});
    // One button is ticked from the start, so GetRange has a definite answer even if the user
    // changes nothing.
    TekSbornikRadioButton1->setChecked(true);
    QPushButton *ok = nullptr, *cancel = nullptr, *help = nullptr;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TekSbornikRadioButton1);
    layout->addWidget(AllSbornikRadioButton1);
    layout->addLayout(ui::AcceptCancelHelpRow(this, ok, cancel, help));
}

// Reflects the ticked button whatever way the dialog closed, so a caller has to check for
// acceptance first.
int TRedaktDeleteSettings1::GetRange() const
{
    return TekSbornikRadioButton1->isChecked() ? 0 : 1;
}
