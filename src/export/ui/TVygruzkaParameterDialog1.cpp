/*
 * Edits a set of export parameters and returns the edited copy. GetVygruzkaParams runs the whole
 * cycle: it reads the settings, loads them with InitVygruzkaDialog, shows the dialog, collects the
 * result with ReadVygruzkaDialog and writes it back. m_params is the working copy: the chooser
 * changes the reference base in it directly, while the range and the flags live in the controls
 * until they are collected. OK checks the reference base on disk before it accepts.
 */
#include "export/ui/TVygruzkaParameterDialog1.h"

#include "platform/base/StoredPath.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Choice.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using ui::named;

namespace universal {

TVygruzkaParameterDialog1::TVygruzkaParameterDialog1(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Параметры выгрузки"));
    auto* layout = new QVBoxLayout(this);

    GroupBox1 = named(new QGroupBox(QStringLiteral("Диапазон выгрузки"), this), "GroupBox1");
    auto* range = new QGridLayout(GroupBox1);
    // The buttons and boxes made without a parent get one from addWidget, since each layout is
    // already installed on its widget; that parent then deletes them.
    TekSbornikRadioButton1 = named(new QRadioButton(QStringLiteral("Текущий сборник")), "TekSbornikRadioButton1");
    OglavlRadioButton1 = named(new QRadioButton(QStringLiteral("По оглавлению")), "OglavlRadioButton1");
    AllNBRadioButto1 = named(new QRadioButton(QStringLiteral("Вся нормативная база")), "AllNBRadioButto1");
    PopravkiRadioButton1 = named(new QRadioButton(QStringLiteral("Поправки")), "PopravkiRadioButton1");
    TekPositionRadioButton1 = named(new QRadioButton(QStringLiteral("Текущая позиция")), "TekPositionRadioButton1");
    EdNormaRadioButton1 = named(new QRadioButton(QStringLiteral("Единичные расценки")), "EdNormaRadioButton1");
    ResursRadioButton1 = named(new QRadioButton(QStringLiteral("Ценники ресурсов")), "ResursRadioButton1");
    ui::Choice(this, {TekSbornikRadioButton1, OglavlRadioButton1, AllNBRadioButto1, PopravkiRadioButton1,
                      TekPositionRadioButton1, EdNormaRadioButton1, ResursRadioButton1});
    // The rows follow the order of this list. The numbers stored for the range do not depend on
    // it; they come from the tables in InitVygruzkaDialog and ReadVygruzkaDialog.
    int row = 0;
    for (QRadioButton* b : {TekSbornikRadioButton1, OglavlRadioButton1, AllNBRadioButto1, PopravkiRadioButton1,
                            TekPositionRadioButton1, EdNormaRadioButton1, ResursRadioButton1})
        range->addWidget(b, row++, 0);
    // The same choice as the default range 1 of ExportParams, until InitVygruzkaDialog sets the
    // stored one.
    TekSbornikRadioButton1->setChecked(true);
    layout->addWidget(GroupBox1);

    ParamGroupBox1 = named(new QGroupBox(QStringLiteral("Параметры выгрузки"), this), "ParamGroupBox1");
    auto* options = new QGridLayout(ParamGroupBox1);
    AbstractResursCheckBox1 = named(new QCheckBox(QStringLiteral("Выгружать \"девятитысячные\" материалы (XXX-9...)")),
                                    "AbstractResursCheckBox1");
    AbstractResursLabel1 =
        named(new QLabel(QStringLiteral("в соответствии с требованиями формата uf")), "AbstractResursLabel1");
    OnlyAbstractResursCheckBox1 =
        named(new QCheckBox(QStringLiteral("только абстрактные (XXX-9XXX) по ФСНБ")), "OnlyAbstractResursCheckBox1");
    KorzinaResursCheckBox1 =
        named(new QCheckBox(QStringLiteral("Выгружать корзиночные позиции")), "KorzinaResursCheckBox1");
    ZayavkaResursCheckBox1 =
        named(new QCheckBox(QStringLiteral("Выгружать заявочные позиции")), "ZayavkaResursCheckBox1");
    auto* baseTag = named(new QLabel(QStringLiteral("Тип базы (тег):")), "Label1");
    // Holds both tag buttons, so that the loop below, which gives each widget a row of its own,
    // places them side by side.
    auto* tags = new QWidget;
    auto* tagRow = new QHBoxLayout(tags);
    tagRow->setContentsMargins(0, 0, 0, 0);
    TerNbFlgRadioButton1 = named(new QRadioButton(QStringLiteral("#ТЕР_Наим")), "TerNbFlgRadioButton1");
    FerNbFlgRadioButton1 = named(new QRadioButton(QStringLiteral("#ФЕР_Наим")), "FerNbFlgRadioButton1");
    ui::Choice(this, {TerNbFlgRadioButton1, FerNbFlgRadioButton1});
    TerNbFlgRadioButton1->setChecked(true);
    tagRow->addWidget(TerNbFlgRadioButton1);
    tagRow->addWidget(FerNbFlgRadioButton1);
    MakeFolderGESNCheckBox1 = named(new QCheckBox(QStringLiteral("Формировать папку GESN")), "MakeFolderGESNCheckBox1");
    RemontSborKakRazdelCheckBox1 =
        named(new QCheckBox(QStringLiteral("Выгружать одним разделом: ремонтные, перевозки")),
              "RemontSborKakRazdelCheckBox1");
    chbxNormCodePrefix = named(new QCheckBox(QStringLiteral("Выгружать префиксы кодов позиций")), "chbxNormCodePrefix");
    row = 0;
    // The element type is spelled out because the list mixes check boxes, labels and a plain
    // widget, from which no common type would be deduced.
    for (QWidget* w :
         std::initializer_list<QWidget*>{AbstractResursCheckBox1, AbstractResursLabel1, OnlyAbstractResursCheckBox1,
                                         KorzinaResursCheckBox1, ZayavkaResursCheckBox1, baseTag, tags,
                                         MakeFolderGESNCheckBox1, RemontSborKakRazdelCheckBox1, chbxNormCodePrefix})
        options->addWidget(w, row++, 0);
    layout->addWidget(ParamGroupBox1);

    GroupBox2 = named(new QGroupBox(QStringLiteral("Эталонная база ГЭСН"), this), "GroupBox2");
    auto* etal = new QGridLayout(GroupBox2);
    UseEtalBaseCheckBox1 =
        named(new QCheckBox(QStringLiteral("Использовать эталонную базу ГЭСН")), "UseEtalBaseCheckBox1");
    SelectEtalBaseButton1 = named(new QToolButton, "SelectEtalBaseButton1");
    SelectEtalBaseButton1->setText(QStringLiteral("..."));
    SelectEtalBaseButton1->setToolTip(QStringLiteral("Выбор НБ"));
    UseEtalBasePanel1 = named(new QLabel, "UseEtalBasePanel1");
    UseEtalBasePanel1->setFrameShape(QFrame::Panel);
    // Spans both columns; the row below holds the name of the base and the "..." button.
    etal->addWidget(UseEtalBaseCheckBox1, 0, 0, 1, 2);
    etal->addWidget(UseEtalBasePanel1, 1, 0);
    etal->addWidget(SelectEtalBaseButton1, 1, 1);
    layout->addWidget(GroupBox2);

    // The button members are null up to this call, so it has to come before the connections to
    // OkButton1 and CancelButton1.
    ui::AddAcceptCancelHelp(this, layout, OkButton1, CancelButton1, HelpButton1);
    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    // clicked is emitted for the user's clicks and not for setChecked(), so code that sets a box
    // must call UpdateControls() itself.
    connect(UseEtalBaseCheckBox1, &QCheckBox::clicked, this, [this] { UpdateControls(); });
    connect(SelectEtalBaseButton1, &QToolButton::clicked, this, [this] { SelectEtalBaseButton1Click(); });
    connect(AbstractResursCheckBox1, &QCheckBox::clicked, this, [this] { UpdateControls(); });

    // The commands of this dialog show neither the format options nor the prefixes.
    ParamGroupBox1->hide();
    // Has a hidden state of its own: showing ParamGroupBox1 again would not bring this box back.
    chbxNormCodePrefix->hide();
    UpdateControls();
}

void TVygruzkaParameterDialog1::InitVygruzkaDialog(const ExportParams& params)
{
    // The whole set is kept because the folder and region codes of the reference base have no
    // control to hold them; ReadVygruzkaDialog starts from this copy.
    m_params = params;
    UseEtalBaseCheckBox1->setChecked(params.useEtalBase);
    showEtalBase();
    // The position in the array is the range number: 0 the whole base, 1 the current collection,
    // up to 6 the resource price lists. It must agree with the pairs in ReadVygruzkaDialog, or a
    // range would come back as another one.
    QRadioButton* const byChoice[] = {AllNBRadioButto1,     TekSbornikRadioButton1,  OglavlRadioButton1,
                                      PopravkiRadioButton1, TekPositionRadioButton1, EdNormaRadioButton1,
                                      ResursRadioButton1};
    // RangeChoice() keeps the index within the seven entries: a stored 9 becomes 0 and checks
    // AllNBRadioButto1.
    byChoice[params.RangeChoice()]->setChecked(true);
    // The commands name no current position.
    TekPositionRadioButton1->setEnabled(false);
    // setChecked() above emitted no clicked, so the "..." button is matched to the loaded flag
    // here.
    UpdateControls();
}

void TVygruzkaParameterDialog1::showEtalBase()
{
    UseEtalBasePanel1->setText(u' ' + m_params.etalBaseName);
    // The region is trimmed for display alone; m_params keeps its blanks. Name "A" with region "
    // 01 " gives "A (район: 01)".
    UseEtalBasePanel1->setToolTip(m_params.etalBaseName + QStringLiteral(" (район: ") + m_params.etalRayon.trimmed() +
                                  u')');
}

void TVygruzkaParameterDialog1::SelectEtalBaseButton1Click()
{
    // An empty std::function would throw when called, hence the first test. The chooser works on
    // m_params itself, and a false result leaves the panel as it is.
    if (ChooseEtalBase && ChooseEtalBase(m_params))
        showEtalBase();
}

ExportParams TVygruzkaParameterDialog1::ReadVygruzkaDialog() const
{
    // Starting from the copy carries over the fields of the reference base that the controls do
    // not hold.
    ExportParams p = m_params;
    p.korzinaResurs = KorzinaResursCheckBox1->isChecked();
    p.zayavkaResurs = ZayavkaResursCheckBox1->isChecked();
    p.terNbFlg = TerNbFlgRadioButton1->isChecked();
    p.makeFolderGesn = MakeFolderGESNCheckBox1->isChecked();
    p.remontSborKakRazdel = RemontSborKakRazdelCheckBox1->isChecked();
    p.useEtalBase = UseEtalBaseCheckBox1->isChecked();
    const std::pair<QRadioButton*, int> choices[] = {{TekSbornikRadioButton1, 1}, {OglavlRadioButton1, 2},
                                                     {PopravkiRadioButton1, 3},   {TekPositionRadioButton1, 4},
                                                     {EdNormaRadioButton1, 5},    {ResursRadioButton1, 6}};
    // AllNBRadioButto1 is missing from the pairs on purpose of this default: when none of the six
    // is checked, the range stays 0. With PopravkiRadioButton1 checked the loop stops at the third
    // pair and gives 3.
    p.range = 0;
    for (const auto& [button, choice] : choices)
        if (button->isChecked()) {
            p.range = choice;
            break;
        }
    return p;
}

void TVygruzkaParameterDialog1::UpdateControls()
{
    // Disabling does not clear: the chosen base, and the tick of the dependent box below, are
    // still there when the control is enabled again.
    SelectEtalBaseButton1->setEnabled(UseEtalBaseCheckBox1->isChecked());
    OnlyAbstractResursCheckBox1->setEnabled(AbstractResursCheckBox1->isChecked());
}

void TVygruzkaParameterDialog1::OkButton1Click()
{
    // A reference base that is not in use is not checked, so an outdated path does not block OK.
    if (UseEtalBaseCheckBox1->isChecked()) {
        // The folder as stored (backslashes, a drive) found on this disk.
        const QString folder = StoredPath::resolve(StoredPath::withoutSlash(m_params.pathForEtalBase.trimmed()) +
                                                   QStringLiteral("/n_poz.dbf"));
        // The empty path is tested separately because it would leave just "/n_poz.dbf", a file
        // looked for in the root. The message shows the path as stored, not the resolved one.
        if (m_params.pathForEtalBase.trimmed().isEmpty() || !QFileInfo::exists(folder)) {
            ui::messageBox(QStringLiteral("Эталонная база ГЭСН не найдена!\nПуть: ") + m_params.pathForEtalBase,
                           windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
            // Leaving without accept() keeps the dialog open, so another base can be chosen or the
            // box cleared.
            return;
        }
    }
    accept();
}

void TVygruzkaParameterDialog1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // The base class handles the other keys, among them Enter for the default button.
    QDialog::keyPressEvent(event);
}

std::optional<ExportParams> GetVygruzkaParams(QWidget* owner, const QString& settingsFile,
                                              std::function<bool(ExportParams&)> chooseEtalBase)
{
    TVygruzkaParameterDialog1 dialog(owner);
    // Has to be set before the dialog runs; with an empty function the "..." button does nothing.
    dialog.ChooseEtalBase = std::move(chooseEtalBase);
    dialog.InitVygruzkaDialog(ExportParams::Read(settingsFile));
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    // Taken while the dialog still exists, since the values come straight from its controls.
    const ExportParams params = dialog.ReadVygruzkaDialog();
    // isHidden() reports the explicit hide() made in the constructor. isVisible() would not do
    // here: once the dialog is closed it is false for every child, hidden on purpose or not.
    params.Write(settingsFile, !dialog.ParamGroupBox1->isHidden());
    return params;
}

} // namespace universal
