/*
 * Supplies the controls, enabling rules and chooser handling that the release parameter dialogs
 * share. A derived constructor calls the make methods, arranges the results in its own layout,
 * then calls addButtons and finally connectShared, which relies on all those controls existing.
 * From then on toggles go to the virtual UpdateControls, and the derived versions call
 * updateShared for the common part. Execute reloads the controls through FormActivate at every
 * opening, while the contents choice stays in m_choice between openings until it is replaced or
 * reset.
 */
#include "reports/library/ui/VypuskParamsDialog.h"

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Choice.h"
#include "platform/ui/DialogRunner.h"
#include "reports/library/ui/DialogRows.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialog_rows;

// Creates no controls: the control pointers are filled later by the make methods, so the derived
// constructor must call these before anything that shows or updates state.
VypuskParamsDialog::VypuskParamsDialog(QWidget* owner, const QString& name, const QString& caption) : QDialog(owner)
{
    setObjectName(name);
    setWindowTitle(caption);
    // Default file chooser, used until SetChoosers supplies another. It returns an empty string on
    // cancel, which FileFlterSpeedButton1Click takes as no change.
    m_files = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QString(), QString(), QStringLiteral("(*.dbf)"));
    };
}

// The three arguments are treated differently: an empty version or contents chooser replaces the
// old one and makes its buttons do nothing, while an empty file chooser keeps the one already set.
void VypuskParamsDialog::SetChoosers(VersionChooser versions, ContentsChooser contents, FileChooser files)
{
    m_versions = std::move(versions);
    m_contents = std::move(contents);
    if (files)
        m_files = std::move(files);
}

// Writes to the name panel at once, so makeContentsButton must have run before this or
// ResetOglavlenie is called.
void VypuskParamsDialog::setChoice(const VypuskOglavlChoice& choice)
{
    m_choice = choice;
    showChoice();
}

void VypuskParamsDialog::setBase(const QString& baseFolder, const QString& baseType, const QString& iniFile)
{
    m_baseFolder = baseFolder;
    // An empty type is stored as one blank, so m_baseType has a first character after this call.
    m_baseType = baseType.isEmpty() ? QStringLiteral(" ") : baseType;
    m_iniFile = iniFile;
}

void VypuskParamsDialog::ResetOglavlenie()
{
    m_choice = VypuskOglavlChoice();
    showChoice();
}

void VypuskParamsDialog::showChoice()
{
    OglavlenieNamePanel1->setText(m_choice.caption);
    OglavlenieNamePanel1->setToolTip(m_choice.hint);
}

// Loading before showing means that edits abandoned with Cancel are gone at the next opening,
// replaced by what the settings file holds.
int VypuskParamsDialog::Execute()
{
    FormActivate();
    return ui::execDialog(*this);
}

void VypuskParamsDialog::makeContentsButton(QWidget* parent)
{
    OglavlSpeedButton1 = smallButton(QStringLiteral("Выбор оглавления >>"), {}, parent);
    OglavlenieNamePanel1 = panel(parent);
}

void VypuskParamsDialog::makePrintOglavl(QWidget* parent)
{
    PrintOglavlCheckBox1 = new QCheckBox(QStringLiteral("Печатать оглавление"), parent);
    NoPrintFirstPositionOglavlCheckBox1 =
        new QCheckBox(QStringLiteral("Не учитывать первую позицию оглавления"), parent);
}

void VypuskParamsDialog::makeFullName(QWidget* parent)
{
    FullNameCheckBox1 = new QCheckBox(QStringLiteral("Выделять общую часть наименования"), parent);
    AddDvoetochieCheckBox1 = new QCheckBox(QStringLiteral("добавлять двоеточие к общей части"), parent);
}

void VypuskParamsDialog::makeFilterControls(QWidget* filters)
{
    CheckVersionCheckBox1 = new QCheckBox(QStringLiteral("Фильтровать по номерам версий:"), filters);
    VersionEdit1 = new QLineEdit(filters);
    VersionButton1 = smallButton(QStringLiteral("..."), QStringLiteral("Выбрать из списка"), filters);
    FileFilterCheckBox1 = new QCheckBox(QStringLiteral("Использовать файл с фильтром по кодам:"), filters);
    FileFilterPanel1 = panel(filters);
    FileFlterSpeedButton1 = smallButton(QStringLiteral("..."), QStringLiteral("Выбор файла"), filters);
}

// Separate from makeFilterControls so that a dialog can put rows of its own first, as
// TVypuskTekCenaResDialog1 does with its two position boxes. The controls must already have been
// made.
void VypuskParamsDialog::addFilterRows(QVBoxLayout* into)
{
    inRow(into, {CheckVersionCheckBox1, VersionEdit1, VersionButton1});
    inRow(into, {FileFilterCheckBox1, FileFilterPanel1, FileFlterSpeedButton1});
}

// Returns the two groups without placing them; the caller adds them to its layout, along with
// MarkerCheckBox1, which has no text and explains itself only by its tooltip.
std::pair<QGroupBox*, QGroupBox*> VypuskParamsDialog::makeMarkerGroups(QWidget* look)
{
    MarkerCheckBox1 = new QCheckBox(look);
    MarkerCheckBox1->setToolTip(QStringLiteral("Помечать позиции"));
    auto* with = new QGroupBox(QStringLiteral("Чем помечать позиции"), look);
    auto* wl = new QVBoxLayout(with);
    ColorMarkerRadioButton1 = new QRadioButton(QStringLiteral("Цветом"), with);
    KodMarkerRadioButton1 = new QRadioButton(QStringLiteral("Добавлять к кодам:"), with);
    ui::Choice(this, {ColorMarkerRadioButton1, KodMarkerRadioButton1});
    KodMarkerEdit1 = new QLineEdit(with);
    inRow(wl, {ColorMarkerRadioButton1});
    inRow(wl, {KodMarkerRadioButton1, KodMarkerEdit1});
    auto* mark = new QGroupBox(QStringLiteral("Помечать позиции"), look);
    auto* ml = new QVBoxLayout(mark);
    // Has to run before the rows below, which take the pointers it sets.
    makeMarkBy(mark, QStringLiteral("Ресурсы-представители"));
    inRow(ml, {VersionMarkerCheckBox1, VersionEdit2, VersionButton2});
    inRow(ml, {StatusMarkerCheckBox1, StatusComboBox1});
    return {with, mark};
}

void VypuskParamsDialog::makeMarkBy(QWidget* mark, const QString& representatives)
{
    VersionMarkerCheckBox1 = new QCheckBox(QStringLiteral("По номерам версий:"), mark);
    VersionEdit2 = new QLineEdit(mark);
    VersionButton2 = smallButton(QStringLiteral("..."), QStringLiteral("Выбрать из списка"), mark);
    StatusMarkerCheckBox1 = new QCheckBox(QStringLiteral("По  статусу:"), mark);
    StatusComboBox1 = new QComboBox(mark);
    StatusComboBox1->addItems({QStringLiteral("Заявочные"), QStringLiteral("Корзиночные"), representatives});
}

QGroupBox* VypuskParamsDialog::makeKodGroup(QWidget* look)
{
    auto* kod = new QGroupBox(QStringLiteral("Вывод шифра в"), look);
    auto* kl = new QVBoxLayout(kod);
    KodKLMRadioButton1 = new QRadioButton(QStringLiteral("формате КЛМ"), kod);
    KodGESNRadioButton1 = new QRadioButton(QStringLiteral("альтернативной кодировке"), kod);
    KodSourceRadioButton1 = new QRadioButton(QStringLiteral("исходной кодировке"), kod);
    ui::Choice(this, {KodKLMRadioButton1, KodGESNRadioButton1, KodSourceRadioButton1});
    inRow(kl, {KodKLMRadioButton1, KodGESNRadioButton1, KodSourceRadioButton1});
    return kod;
}

void VypuskParamsDialog::makeButtons(const QString& accept)
{
    OkButton1 = new QPushButton(accept, this);
    OkButton1->setDefault(true);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    // Push buttons in a QDialog are auto-default, so a focused Cancel or Help would otherwise take
    // the Enter key from OK.
    for (QPushButton* b : {CancelButton1, HelpButton1})
        b->setAutoDefault(false);
}

void VypuskParamsDialog::addButtons(QVBoxLayout* into)
{
    makeButtons(QStringLiteral("Принять"));
    into->addLayout(ui::RightAlignedRow({OkButton1, CancelButton1, HelpButton1}));
}

// Call once, last in the derived constructor: a second call would connect every handler twice. The
// lambdas call UpdateControls virtually, so a toggle reaches the derived dialog's own rules as
// well.
void VypuskParamsDialog::connectShared()
{
    for (QCheckBox* b : {FileFilterCheckBox1, CheckVersionCheckBox1, FullNameCheckBox1, MarkerCheckBox1,
                         VersionMarkerCheckBox1, StatusMarkerCheckBox1, PrintOglavlCheckBox1})
        connect(b, &QCheckBox::toggled, this, [this] { UpdateControls(); });
    for (QRadioButton* r : {ColorMarkerRadioButton1, KodMarkerRadioButton1})
        connect(r, &QRadioButton::toggled, this, [this] { UpdateControls(); });
    connect(OglavlSpeedButton1, &QPushButton::clicked, this, [this] { OglavlSpeedButton1Click(); });
    connectButtons();
}

void VypuskParamsDialog::connectButtons()
{
    connect(VersionButton1, &QPushButton::clicked, this, [this] { VersionButtonClick(VersionEdit1); });
    connect(VersionButton2, &QPushButton::clicked, this, [this] { VersionButtonClick(VersionEdit2); });
    connect(FileFlterSpeedButton1, &QPushButton::clicked, this, [this] { FileFlterSpeedButton1Click(); });
    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    // Goes straight to reject, bypassing OkButton1Click and with it the write to the settings
    // file.
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
}

// The two dependent boxes behave differently: the colon box loses its tick when the common-part
// box is off, while the first-position box is only disabled and keeps its tick.
void VypuskParamsDialog::updateShared()
{
    updateFilterRules();
    if (!FullNameCheckBox1->isChecked())
        AddDvoetochieCheckBox1->setChecked(false);
    AddDvoetochieCheckBox1->setEnabled(FullNameCheckBox1->isChecked());
    updateMarkerRules();
    NoPrintFirstPositionOglavlCheckBox1->setEnabled(PrintOglavlCheckBox1->isChecked());
}

void VypuskParamsDialog::updateFilterRules()
{
    VersionEdit1->setEnabled(CheckVersionCheckBox1->isChecked());
    VersionButton1->setEnabled(CheckVersionCheckBox1->isChecked());
    FileFlterSpeedButton1->setEnabled(FileFilterCheckBox1->isChecked());
    // The panel is only greyed, so a chosen path stays visible and is there again when the filter
    // is switched back on.
    setGrey(FileFilterPanel1, !FileFilterCheckBox1->isChecked());
}

// Works from the outside in: the main box enables the second level first, and the inputs below
// then read those enabled states. Reversing the order would leave the inputs one step behind.
void VypuskParamsDialog::updateMarkerRules()
{
    const bool marker = MarkerCheckBox1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{VersionMarkerCheckBox1, StatusMarkerCheckBox1,
                                                      ColorMarkerRadioButton1, KodMarkerRadioButton1})
        w->setEnabled(marker);
    KodMarkerEdit1->setEnabled(KodMarkerRadioButton1->isEnabled() && KodMarkerRadioButton1->isChecked());
    // The tick alone is not enough, because a disabled box keeps it: with the main box off and the
    // version box still ticked, byVersion is false and the version input is disabled.
    const bool byVersion = VersionMarkerCheckBox1->isEnabled() && VersionMarkerCheckBox1->isChecked();
    VersionEdit2->setEnabled(byVersion);
    VersionButton2->setEnabled(byVersion);
    StatusComboBox1->setEnabled(StatusMarkerCheckBox1->isEnabled() && StatusMarkerCheckBox1->isChecked());
}

void VypuskParamsDialog::OglavlSpeedButton1Click()
{
    if (!m_contents)
        return;
    const ContentsResult r = m_contents(this);
    // acceptContents comes last because it may show a message, which makes sense only for a
    // completed selection. Nothing in m_choice has been assigned by this method yet when it
    // returns here.
    if (!r.selected || r.outcome != 1 || !acceptContents(r))
        return;
    m_choice.chosen = true;
    m_choice.id = r.id;
    m_choice.nodes = r.nodes;
    // The leading blank sets the text off from the panel's edge; the hint keeps the plain caption.
    // "A" gives " A" in the panel and "A" in the tooltip.
    m_choice.caption = u' ' + r.caption;
    m_choice.hint = r.caption;
    showChoice();
    UpdateControls();
}

// Serves both the filter and the marker input. The chooser starts from the current text, and the
// field changes only when it returns true.
void VypuskParamsDialog::VersionButtonClick(QLineEdit* edit)
{
    QString selection = edit->text();
    if (m_versions && m_versions(this, m_baseFolder, selection))
        edit->setText(selection);
}

void VypuskParamsDialog::FileFlterSpeedButton1Click()
{
    const QString path = m_files ? m_files(this) : QString();
    // An empty path means cancelled or no chooser set; the path already shown is then kept.
    if (!path.isEmpty())
        FileFilterPanel1->setText(path);
}
