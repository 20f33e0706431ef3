/*
 * The dialog that sets up an issue of resource collections. The constructor builds the controls,
 * partly through helpers of the base dialog, and wires them to RefreshControls, which derives what
 * is enabled from what is ticked. The caller gives the choosers and SetParams first; FormActivate
 * then loads PrintSbornikSettings from the ini file into the controls. On OK the choices are
 * checked, gathered by Settings and written back to the same file. The chosen contents are held
 * apart in m_oglavlenie and are not among the saved settings.
 */
#include "reports/pricelists/ui/TPrintSbornikDialog1.h"

#include "platform/ui/Choice.h"
#include "platform/ui/MessageService.h"
#include "reports/library/ui/DialogRows.h"
#include "reports/pricelists/RangeEditKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace dialog_rows;

TPrintSbornikDialog1::TPrintSbornikDialog1(QWidget* owner)
    : VypuskParamsDialog(owner, QStringLiteral("TPrintSbornikDialog1"), QStringLiteral("Выпуск сборников ресурсов"))
{
    auto* layout = new QVBoxLayout(this);
    const auto row = [&](std::initializer_list<QWidget*> widgets) { inRow(layout, widgets); };

    TekSbornikRadioButton1 = new QRadioButton(QStringLiteral("Выпуск текущего сборника:"), this);
    // Ticks set in the constructor are only a starting state; FormActivate overwrites them with
    // the settings read.
    TekSbornikRadioButton1->setChecked(true);
    row({TekSbornikRadioButton1});
    DiapasonCheckBox1 =
        new QCheckBox(QStringLiteral("Выводить ресурсы для диапазона кодов (для текущего сборника)"), this);
    OtLabel1 = new QLabel(QStringLiteral(" от:"), this);
    OtEdit1 = new QLineEdit(this);
    DoLabel1 = new QLabel(QStringLiteral("до:"), this);
    DoEdit1 = new QLineEdit(this);
    row({DiapasonCheckBox1, OtLabel1, OtEdit1, DoLabel1, DoEdit1});
    OglavlRadioButton1 = new QRadioButton(QStringLiteral("Выпуск ресурсов по оглавлению"), this);
    makeContentsButton(this);
    row({OglavlRadioButton1, OglavlSpeedButton1, OglavlenieNamePanel1});
    AllSbornikRadioButton1 = new QRadioButton(QStringLiteral("Выпуск всех сборников"), this);
    row({AllSbornikRadioButton1});
    ResursSbornikRadioButton1 = new QRadioButton(QStringLiteral("Выпуск сборников С, Х, З"), this);
    C_CheckBox1 = new QCheckBox(QStringLiteral("C"), this);
    X_CheckBox1 = new QCheckBox(QStringLiteral("Х"), this);
    Z_CheckBox1 = new QCheckBox(QStringLiteral("З"), this);
    for (QCheckBox* b : {C_CheckBox1, X_CheckBox1, Z_CheckBox1})
        b->setChecked(true);
    row({ResursSbornikRadioButton1, C_CheckBox1, X_CheckBox1, Z_CheckBox1});

    auto* filters = new QGroupBox(QStringLiteral("Фильтрация вывода"), this);
    auto* fl = new QVBoxLayout(filters);
    CheckExtCheckBox1 =
        new QCheckBox(QStringLiteral("Выводить позиции без расширения (один разделитель '-' в коде)"), filters);
    CheckNppCheckBox1 = new QCheckBox(QStringLiteral("Выводить позиции с № п/п"), filters);
    // The filter controls are made here but placed by addFilterRows further down, between the
    // number filter and the remaining ones; the order of the inRow calls is the order on screen.
    makeFilterControls(filters);
    CheckZayavkaCheckBox1 = new QCheckBox(QStringLiteral("Выводить заявочные позиции"), filters);
    CheckResursPredstavitelCheckBox1 = new QCheckBox(QStringLiteral("Выводить ресурсы-представители"), filters);
    CheckC1CheckBox1 = new QCheckBox(QStringLiteral("Выводить позиции при наличии цен"), filters);
    CheckNoC1CheckBox1 = new QCheckBox(QStringLiteral("Выводить позиции при отсутствии С1"), filters);
    NoPrintCxxx_9xxxCheckBox1 = new QCheckBox(QStringLiteral("Не выводить материалы с кодом Сxxx-9xxx"), filters);
    inRow(fl, {CheckExtCheckBox1});
    inRow(fl, {CheckNppCheckBox1});
    addFilterRows(fl);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckZayavkaCheckBox1, CheckResursPredstavitelCheckBox1,
                                                      CheckC1CheckBox1, CheckNoC1CheckBox1, NoPrintCxxx_9xxxCheckBox1})
        inRow(fl, {w});
    layout->addWidget(filters);

    auto* look = new QGroupBox(QStringLiteral("Визуализация вывода"), this);
    auto* ll = new QVBoxLayout(look);
    KodGESNCheckBox1 = new QCheckBox(QStringLiteral("Выводить шифры в альтернативной кодировке"), look);
    KodGESNCheckBox1->setChecked(true);
    PrintVerticalCheckBox1 = new QCheckBox(QStringLiteral("Выводить районы вертикально"), look);
    ExcelCheckBox1 = new QCheckBox(QStringLiteral("Специальная форма для Лорвик (несколько районов, в Excel)"), look);
    PrintOglavlCheckBox1 = new QCheckBox(QStringLiteral("Печатать оглавление"), look);
    PrintOglavlCheckBox1->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{KodGESNCheckBox1, PrintVerticalCheckBox1, ExcelCheckBox1,
                                                      PrintOglavlCheckBox1})
        inRow(ll, {w});
    layout->addWidget(look);

    auto* marking = new QGroupBox(QStringLiteral("Помечать позиции"), this);
    auto* ml = new QVBoxLayout(marking);
    MarkerCheckBox1 = new QCheckBox(marking);
    MarkerCheckBox1->setToolTip(QStringLiteral("Помечать позиции"));
    makeMarkBy(marking, QStringLiteral("Ресурс-представитель"));
    auto* with = new QGroupBox(QStringLiteral("Чем помечать позиции"), marking);
    auto* wl = new QVBoxLayout(with);
    ColorMarkerRadioButton1 = new QRadioButton(QStringLiteral("Цветом"), with);
    ColorMarkerRadioButton1->setChecked(true);
    KodMarkerRadioButton1 = new QRadioButton(QStringLiteral("Добавлять к кодам:"), with);
    KodMarkerEdit1 = new QLineEdit(with);
    inRow(wl, {ColorMarkerRadioButton1});
    inRow(wl, {KodMarkerRadioButton1, KodMarkerEdit1});
    inRow(ml, {MarkerCheckBox1});
    inRow(ml, {VersionMarkerCheckBox1, VersionEdit2, VersionButton2});
    inRow(ml, {StatusMarkerCheckBox1, StatusComboBox1});
    ml->addWidget(with);
    layout->addWidget(marking);

    makeButtons(QStringLiteral("Выпуск"));
    row({OkButton1, CancelButton1, HelpButton1});

    // Two independent choices: what to issue, and how to mark positions. Each must keep exactly
    // one button on, since Settings reads the last issue kind and the code marking as "none of the
    // others".
    ui::Choice(this, {TekSbornikRadioButton1, OglavlRadioButton1, AllSbornikRadioButton1, ResursSbornikRadioButton1});
    ui::Choice(this, {ColorMarkerRadioButton1, KodMarkerRadioButton1});
    // Switching a choice toggles two buttons, the one going off and the one coming on, so
    // RefreshControls runs twice. It works only from the current state of the controls, so the
    // repeat does no harm.
    for (QRadioButton* r : {TekSbornikRadioButton1, OglavlRadioButton1, AllSbornikRadioButton1,
                            ResursSbornikRadioButton1, ColorMarkerRadioButton1, KodMarkerRadioButton1})
        connect(r, &QRadioButton::toggled, this, [this] { RefreshControls(); });
    for (QCheckBox* b : {DiapasonCheckBox1, CheckVersionCheckBox1, FileFilterCheckBox1, MarkerCheckBox1,
                         VersionMarkerCheckBox1, StatusMarkerCheckBox1})
        connect(b, &QCheckBox::toggled, this, [this] { RefreshControls(); });
    // The two price filters exclude each other, yet both may be off, which is why they are not
    // radio buttons. Clearing the other box fires its own handler with false, which does nothing,
    // so the pair cannot loop.
    connect(CheckC1CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CheckNoC1CheckBox1->setChecked(false);
    });
    connect(CheckNoC1CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CheckC1CheckBox1->setChecked(false);
    });
    connect(OglavlSpeedButton1, &QPushButton::clicked, this, [this] { OglavlSpeedButton1Click(); });
    connectButtons();
    connect(HelpButton1, &QPushButton::clicked, this, [this] { HelpButton1Click(); });
    // Key presses in the two range edits pass through eventFilter below, which converts the typed
    // characters.
    OtEdit1->installEventFilter(this);
    DoEdit1->installEventFilter(this);
    // Runs last because it touches controls from all the groups above.
    RefreshControls();
}

void TPrintSbornikDialog1::SetChoosers(VersionChooser versions, ContentsChooser contents, FileChooser files)
{
    // The base gets an empty function in the middle place: this dialog keeps its contents chooser
    // in m_printContents, and OglavlSpeedButton1Click calls that one.
    VypuskParamsDialog::SetChoosers(std::move(versions), {}, std::move(files));
    m_printContents = std::move(contents);
}

void TPrintSbornikDialog1::SetParams(const QString& name, const QString& iniFile, const QString& pathNB,
                                     const QString& baseType)
{
    // Must come before FormActivate, which reads from sIniFile and, through RefreshControls, tests
    // sBaseType.
    setWindowTitle(QStringLiteral("Выпуск сборника: ") + name);
    sIniFile = iniFile;
    sPathNB = pathNB;
    sBaseType = baseType;
    setBase(pathNB, baseType, iniFile);
}

void TPrintSbornikDialog1::SetOglavlenie(const PrintOglavlChoice& choice)
{
    // Replaces the whole choice, Chosen included, so a choice made earlier can be handed in and
    // satisfy the check in OkButton1Click without opening the chooser.
    m_oglavlenie = choice;
    showOglavlenie();
}

void TPrintSbornikDialog1::showOglavlenie()
{
    OglavlenieNamePanel1->setText(m_oglavlenie.Caption);
    OglavlenieNamePanel1->setToolTip(m_oglavlenie.Hint);
}

void TPrintSbornikDialog1::FormActivate()
{
    PrintSbornikSettings s;
    s.Read(sIniFile);
    // The order must match the VidPrint numbers 0 to 3 and the conditions in Settings. The index
    // stays inside the array because Read turns every other value into 3.
    QRadioButton* kinds[] = {TekSbornikRadioButton1, OglavlRadioButton1, AllSbornikRadioButton1,
                             ResursSbornikRadioButton1};
    kinds[s.VidPrint]->setChecked(true);
    // If the file has both price filters on, the second wins: ticking CheckNoC1CheckBox1 clears
    // CheckC1CheckBox1 through its handler.
    CheckC1CheckBox1->setChecked(s.CheckC1);
    CheckNoC1CheckBox1->setChecked(s.CheckNoC1);
    NoPrintCxxx_9xxxCheckBox1->setChecked(s.NoPrintCxxx_9xxx);
    CheckExtCheckBox1->setChecked(s.CheckExt);
    CheckNppCheckBox1->setChecked(s.CheckNpp);
    CheckZayavkaCheckBox1->setChecked(s.CheckZayavka);
    KodGESNCheckBox1->setChecked(s.KodGESN);
    DiapasonCheckBox1->setChecked(s.CheckDiapason);
    OtEdit1->setText(s.OtDiapason);
    DoEdit1->setText(s.DoDiapason);
    CheckVersionCheckBox1->setChecked(s.CheckVersion);
    VersionEdit1->setText(s.StrVersion);
    MarkerCheckBox1->setChecked(s.Marker);
    (s.ColorMarker ? ColorMarkerRadioButton1 : KodMarkerRadioButton1)->setChecked(true);
    KodMarkerEdit1->setText(s.KodMarker);
    VersionMarkerCheckBox1->setChecked(s.VersionMarker);
    StatusMarkerCheckBox1->setChecked(s.StatusMarker);
    VersionEdit2->setText(s.StrVersionMarker);
    // An index outside 0 to 2 leaves the combo box without a selection: 5 becomes -1. Settings
    // then returns -1, so that is what OK saves.
    StatusComboBox1->setCurrentIndex(s.StatusIndex >= 0 && s.StatusIndex <= 2 ? s.StatusIndex : -1);
    PrintVerticalCheckBox1->setChecked(s.PrintVerticalCheck);
    FileFilterCheckBox1->setChecked(s.UseFileFilter);
    FileFilterPanel1->setText(s.FileFilterName);
    C_CheckBox1->setChecked(s.Resurs_C);
    X_CheckBox1->setChecked(s.Resurs_X);
    Z_CheckBox1->setChecked(s.Resurs_Z);
    ExcelCheckBox1->setChecked(s.FormaExcel);
    PrintOglavlCheckBox1->setChecked(s.PrintOglavl);
    CheckResursPredstavitelCheckBox1->setChecked(s.CheckResursPredstavitel);
    // Needed although the handlers call it too: toggled fires only on a change, so settings equal
    // to the current state would trigger nothing.
    RefreshControls();
}

void TPrintSbornikDialog1::RefreshControls()
{
    // Issue by contents is offered only for base types starting with a capital G; an empty type
    // disables it.
    OglavlRadioButton1->setEnabled(sBaseType.startsWith(u'G'));
    const bool current = TekSbornikRadioButton1->isChecked(), contents = OglavlRadioButton1->isChecked();
    DiapasonCheckBox1->setEnabled(current);
    // Both conditions are needed: with another issue kind chosen, the range box is disabled but
    // keeps its tick.
    for (QWidget* w : std::initializer_list<QWidget*>{OtEdit1, DoEdit1, OtLabel1, DoLabel1})
        w->setEnabled(current && DiapasonCheckBox1->isChecked());
    OglavlSpeedButton1->setEnabled(contents);
    updateFilterRules();
    updateMarkerRules();
    for (QCheckBox* b : {C_CheckBox1, X_CheckBox1, Z_CheckBox1})
        b->setEnabled(ResursSbornikRadioButton1->isChecked());
    // Must follow the setEnabled call on the button above, as the grey look of the name panel is
    // taken from the button's state.
    setGrey(OglavlenieNamePanel1, !OglavlSpeedButton1->isEnabled());
}

PrintSbornikSettings TPrintSbornikDialog1::Settings() const
{
    // Disabled controls are read like the others, so a range typed for the current collection
    // survives an issue of another kind and is there again next time.
    PrintSbornikSettings s;
    // Falls through to 3 when none of the first three buttons is on, the reverse of the kinds
    // array in FormActivate.
    s.VidPrint = TekSbornikRadioButton1->isChecked()   ? 0
                 : OglavlRadioButton1->isChecked()     ? 1
                 : AllSbornikRadioButton1->isChecked() ? 2
                                                       : 3;
    s.CheckC1 = CheckC1CheckBox1->isChecked();
    s.CheckNoC1 = CheckNoC1CheckBox1->isChecked();
    s.NoPrintCxxx_9xxx = NoPrintCxxx_9xxxCheckBox1->isChecked();
    s.CheckExt = CheckExtCheckBox1->isChecked();
    s.CheckNpp = CheckNppCheckBox1->isChecked();
    s.CheckZayavka = CheckZayavkaCheckBox1->isChecked();
    s.KodGESN = KodGESNCheckBox1->isChecked();
    s.CheckDiapason = DiapasonCheckBox1->isChecked();
    s.OtDiapason = OtEdit1->text();
    s.DoDiapason = DoEdit1->text();
    s.CheckVersion = CheckVersionCheckBox1->isChecked();
    s.StrVersion = VersionEdit1->text();
    s.Marker = MarkerCheckBox1->isChecked();
    s.ColorMarker = ColorMarkerRadioButton1->isChecked();
    s.KodMarker = KodMarkerEdit1->text();
    s.VersionMarker = VersionMarkerCheckBox1->isChecked();
    s.StatusMarker = StatusMarkerCheckBox1->isChecked();
    s.StrVersionMarker = VersionEdit2->text();
    s.StatusIndex = StatusComboBox1->currentIndex();
    s.PrintVerticalCheck = PrintVerticalCheckBox1->isChecked();
    s.UseFileFilter = FileFilterCheckBox1->isChecked();
    s.FileFilterName = FileFilterPanel1->text();
    s.Resurs_C = C_CheckBox1->isChecked();
    s.Resurs_X = X_CheckBox1->isChecked();
    s.Resurs_Z = Z_CheckBox1->isChecked();
    s.FormaExcel = ExcelCheckBox1->isChecked();
    s.PrintOglavl = PrintOglavlCheckBox1->isChecked();
    s.CheckResursPredstavitel = CheckResursPredstavitelCheckBox1->isChecked();
    return s;
}

void TPrintSbornikDialog1::OkButton1Click()
{
    // Since the contents are not saved, a kind of 1 restored from the file still needs a choice in
    // this dialog or through SetOglavlenie. A failed check returns with the dialog open and the
    // file unwritten.
    if (OglavlRadioButton1->isChecked() && !m_oglavlenie.Chosen) {
        ui::messageBox(QStringLiteral("Не выбрано оглавление!"), windowTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning);
        return;
    }
    // The three kinds matter only for this issue kind; with another one chosen, all of them may be
    // off.
    if (ResursSbornikRadioButton1->isChecked() && !C_CheckBox1->isChecked() && !X_CheckBox1->isChecked() &&
        !Z_CheckBox1->isChecked()) {
        ui::messageBox(QStringLiteral("Не выбран ни один вид ресурсов: отметьте С, Х или З!"), windowTitle(),
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return;
    }
    // Written before accept, so the file already holds the new choices when the dialog closes.
    Settings().Write(sIniFile);
    accept();
}

void TPrintSbornikDialog1::OglavlSpeedButton1Click()
{
    // Without a chooser the button does nothing and the present choice stays.
    if (!m_printContents)
        return;
    const ContentsResult r = m_printContents(this);
    if (r.Accepted) {
        m_oglavlenie.Chosen = true;
        m_oglavlenie.ID = r.ID;
        m_oglavlenie.Nodes = r.Nodes;
        m_oglavlenie.Record = r.Record;
        // The leading space is for the panel text only; the tooltip gets the plain caption.
        m_oglavlenie.Caption = QStringLiteral(" ") + r.Caption;
        m_oglavlenie.Hint = r.Caption;
    } else {
        // Leaving the chooser without accepting drops the earlier choice as well, so OK refuses an
        // issue by contents until another is picked.
        m_oglavlenie = {};
    }
    showOglavlenie();
}

bool TPrintSbornikDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == OtEdit1 || watched == DoEdit1) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Lets through keys that carry no single printable character, such as arrows, Backspace or
        // Ctrl+V. Pasted text is therefore not converted.
        if (text.size() == 1 && text[0].isPrint()) {
            const QChar converted = RangeEditKey(text[0]);
            if (converted != text[0]) {
                // Typing "q" gives "Й": insert puts it at the cursor in place of any selection,
                // and returning true keeps the edit from adding the "q" as well. A character that
                // converts to itself, such as "1", goes on to the edit's normal handling.
                static_cast<QLineEdit*>(watched)->insert(QString(converted));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TPrintSbornikDialog1::keyReleaseEvent(QKeyEvent* event)
{
    // F1 acts on release and does the same as the help button; the event still goes on to QDialog.
    if (event->key() == Qt::Key_F1)
        HelpButton1Click();
    QDialog::keyReleaseEvent(event);
}
