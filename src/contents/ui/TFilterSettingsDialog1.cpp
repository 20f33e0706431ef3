/*
 * Builds the filter dialog in code and carries a KnigaFilterSettings into its widgets and back.
 * The constructor creates the widgets, SetParams loads them, the user edits them and GetParams
 * reads them out; between those calls the widgets themselves hold the settings. UpdateControls
 * derives the enabled states from the mode box, the five group boxes and the two service pointers,
 * so it runs again after a change to any of them. The two working choosers put their answer into a
 * line edit, where GetParams finds it just like typed text.
 */
#include "contents/ui/TFilterSettingsDialog1.h"

#include "contents/TransportServices.h"
#include "contents/ui/TSelectVersionDialog1.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Choice.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The Qt parent owns the new box and deletes it, so callers keep a plain pointer.
QCheckBox* box(QWidget* parent, const QString& text, const char* name)
{
    return ui::named(new QCheckBox(text, parent), name);
}

// The button shows only "...", so the tooltip is what tells the user which list it opens.
QPushButton* chooser(QWidget* parent, const char* name, const QString& hint)
{
    auto* b = ui::named(new QPushButton(QStringLiteral("..."), parent), name);
    b->setToolTip(hint);
    return b;
}

} // namespace

TFilterSettingsDialog1::TFilterSettingsDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FilterSettingsDialog1"));
    setWindowTitle(QStringLiteral("Настройка фильтра книги (вариант 2)"));
    const QString on = QStringLiteral("Включить фильтр");
    SetFilterCheckBox1 = box(this, QStringLiteral("Включить режим отображения книги с фильтром"), "SetFilterCheckBox1");

    auto* classBox = new QGroupBox(QStringLiteral("Класс груза"), this);
    ClassGruzaFilterCheckBox1 = box(classBox, on, "ClassGruzaFilterCheckBox1");
    ClassGruza1CheckBox1 = box(classBox, QStringLiteral("1"), "ClassGruza1CheckBox1");
    ClassGruza2CheckBox1 = box(classBox, QStringLiteral("2"), "ClassGruza2CheckBox1");
    ClassGruza3CheckBox1 = box(classBox, QStringLiteral("3"), "ClassGruza3CheckBox1");
    ClassGruza4CheckBox1 = box(classBox, QStringLiteral("4"), "ClassGruza4CheckBox1");
    NoClassGruzaCheckBox1 = box(classBox, QStringLiteral("нет класса"), "NoClassGruzaCheckBox1");
    auto* classLayout = new QGridLayout(classBox);
    classLayout->addWidget(ClassGruzaFilterCheckBox1, 0, 0, 1, 5);
    // The five class boxes fill columns 0 to 4 of row 1, which is why the enabling box above them
    // spans five columns. Another class box needs that span widened too.
    int column = 0;
    for (QCheckBox* c : {ClassGruza1CheckBox1, ClassGruza2CheckBox1, ClassGruza3CheckBox1, ClassGruza4CheckBox1,
                         NoClassGruzaCheckBox1})
        classLayout->addWidget(c, 1, column++);

    // Builds one group made of an enabling box, a caption, an edit and a "..." button. The widget
    // pointers come in by reference, so each call fills the dialog's own members, which are null
    // until then. Capturing by reference is fine because the lambda is used only inside this
    // constructor.
    const auto textGroup = [&](const QString& title, const QString& label, QCheckBox*& enable, const char* enableName,
                               QLabel*& caption, QLineEdit*& edit, const char* editName, QPushButton*& button,
                               const char* buttonName, const QString& hint) {
        auto* group = new QGroupBox(title, this);
        enable = box(group, on, enableName);
        caption = new QLabel(label, group);
        edit = ui::named(new QLineEdit(group), editName);
        button = chooser(group, buttonName, hint);
        auto* l = new QGridLayout(group);
        l->addWidget(enable, 0, 0, 1, 3);
        l->addWidget(caption, 1, 0);
        l->addWidget(edit, 1, 1);
        l->addWidget(button, 1, 2);
        return group;
    };
    QGroupBox* ktr = textGroup(QStringLiteral("Транспортная калькуляция"), QStringLiteral("Номер:"),
                               TransportCalcFilterCheckBox1, "TransportCalcFilterCheckBox1", KTRLabel1, KTRNumberEdit1,
                               "KTRNumberEdit1", NumberTransportCalcButton1, "NumberTransportCalcButton1",
                               QStringLiteral("Выбор транспортной калькуляции"));
    auto* massBox = new QGroupBox(QStringLiteral("Масса брутто"), this);
    MassaBruttoFilterCheckBox1 = box(massBox, on, "MassaBruttoFilterCheckBox1");
    YesMassaBruttoRadioButton1 =
        ui::named(new QRadioButton(QStringLiteral("Есть масса брутто"), massBox), "YesMassaBruttoRadioButton1");
    NoMassaBruttoRadioButton1 =
        ui::named(new QRadioButton(QStringLiteral("Нет массы брутто"), massBox), "NoMassaBruttoRadioButton1");
    ui::Choice(this, {YesMassaBruttoRadioButton1, NoMassaBruttoRadioButton1});
    // One button starts checked, so GetParams has a definite answer (mask 1) even if SetParams was
    // never called.
    YesMassaBruttoRadioButton1->setChecked(true);
    auto* massLayout = new QVBoxLayout(massBox);
    // The casts give the braced list one element type; without them the check box and the radio
    // buttons would not deduce to a common one.
    for (QWidget* w :
         {static_cast<QWidget*>(MassaBruttoFilterCheckBox1), static_cast<QWidget*>(YesMassaBruttoRadioButton1),
          static_cast<QWidget*>(NoMassaBruttoRadioButton1)})
        massLayout->addWidget(w);
    QGroupBox* version =
        textGroup(QStringLiteral("Версия расценки"), QStringLiteral("Версия расценки:"), VersionCheckBox1,
                  "VersionCheckBox1", VersionLabel1, VersionEdit1, "VersionEdit1", SelectVersionButton1,
                  "SelectVersionButton1", QStringLiteral("Выбор версии расценки"));
    // Qt applies the limit to text set by code as well as to typing: a loaded version of six
    // characters shows, and is read back, as its first four.
    VersionEdit1->setMaxLength(4);
    QGroupBox* rep =
        textGroup(QStringLiteral("Ресурс представитель"), QStringLiteral("Код представителя:"),
                  ResPredstavitelCheckBox1, "ResPredstavitelCheckBox1", ResPredstavitelLabel1, ResPredstavitelEdit1,
                  "ResPredstavitelEdit1", RepKodButton1, "RepKodButton1", QStringLiteral("Выбор из НБ"));
    ResPredstavitelEdit1->setMaxLength(30);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SetFilterCheckBox1);
    for (QWidget* g : {static_cast<QWidget*>(classBox), static_cast<QWidget*>(ktr), static_cast<QWidget*>(massBox),
                       static_cast<QWidget*>(version), static_cast<QWidget*>(rep)})
        layout->addWidget(g);
    layout->addLayout(ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1));
    // Connected once all the widgets exist, because UpdateControls dereferences nearly every one
    // of them. The signal fires on changes made by code too, so SetParams may run UpdateControls
    // several times, which does no more than repeat the same derivation.
    for (QCheckBox* c : {SetFilterCheckBox1, ClassGruzaFilterCheckBox1, TransportCalcFilterCheckBox1,
                         MassaBruttoFilterCheckBox1, VersionCheckBox1, ResPredstavitelCheckBox1})
        connect(c, &QCheckBox::toggled, this, [this] { UpdateControls(); });
    connect(NumberTransportCalcButton1, &QPushButton::clicked, this, [this] { NumberTransportCalcButton1Click(); });
    connect(SelectVersionButton1, &QPushButton::clicked, this, [this] { SelectVersionButton1Click(); });
    // The size hint counts only what is already in the layout, so this has to stay after the last
    // group and the button row.
    setFixedSize(sizeHint());
    UpdateControls();
}

// The base folder is kept for SelectVersionButton1Click, which passes it to the edition list; call
// this before the user can press that button.
void TFilterSettingsDialog1::SetParams(const QString& baseFolder, const QString& baseType, bool mode,
                                       const KnigaFilterSettings& s)
{
    m_baseFolder = baseFolder;
    m_baseType = baseType;
    SetFilterCheckBox1->setChecked(mode);
    ClassGruzaFilterCheckBox1->setChecked(s.ClassGruzaEnabled);
    ClassGruza1CheckBox1->setChecked(s.ClassGruza1);
    ClassGruza2CheckBox1->setChecked(s.ClassGruza2);
    ClassGruza3CheckBox1->setChecked(s.ClassGruza3);
    ClassGruza4CheckBox1->setChecked(s.ClassGruza4);
    NoClassGruzaCheckBox1->setChecked(s.ClassGruzaPusto);
    TransportCalcFilterCheckBox1->setChecked(s.TransportCalcEnabled);
    KTRNumberEdit1->setText(s.KTR);
    // The mask becomes a choice between two buttons: 1 checks the "Есть" button and any other
    // number the "Нет" button. GetParams gives back only 1 or 0, so a mask of 2 returns as 0.
    MassaBruttoFilterCheckBox1->setChecked(s.MassaBruttoEnabled);
    (s.MaskaMassaBrutto == 1 ? YesMassaBruttoRadioButton1 : NoMassaBruttoRadioButton1)->setChecked(true);
    VersionCheckBox1->setChecked(s.VersionEnabled);
    VersionEdit1->setText(s.Version);
    ResPredstavitelCheckBox1->setChecked(s.ResPredstavitel);
    ResPredstavitelEdit1->setText(s.KodResPredstavitel);
    // Setting a box to the state it already has emits no signal, so the final call does not rely
    // on any box having changed.
    UpdateControls();
}

// Reads the widgets whether or not they are enabled, so a group that is switched off still returns
// its values and they survive until it is switched on again. The text fields are trimmed: " 12 "
// comes back as "12".
void TFilterSettingsDialog1::GetParams(bool& mode, KnigaFilterSettings& s) const
{
    mode = SetFilterCheckBox1->isChecked();
    s.ClassGruzaEnabled = ClassGruzaFilterCheckBox1->isChecked();
    s.ClassGruza1 = ClassGruza1CheckBox1->isChecked();
    s.ClassGruza2 = ClassGruza2CheckBox1->isChecked();
    s.ClassGruza3 = ClassGruza3CheckBox1->isChecked();
    s.ClassGruza4 = ClassGruza4CheckBox1->isChecked();
    s.ClassGruzaPusto = NoClassGruzaCheckBox1->isChecked();
    s.TransportCalcEnabled = TransportCalcFilterCheckBox1->isChecked();
    s.KTR = KTRNumberEdit1->text().trimmed();
    s.MassaBruttoEnabled = MassaBruttoFilterCheckBox1->isChecked();
    s.MaskaMassaBrutto = YesMassaBruttoRadioButton1->isChecked() ? 1 : 0;
    s.VersionEnabled = VersionCheckBox1->isChecked();
    s.Version = VersionEdit1->text().trimmed();
    s.ResPredstavitel = ResPredstavitelCheckBox1->isChecked();
    s.KodResPredstavitel = ResPredstavitelEdit1->text().trimmed();
}

void TFilterSettingsDialog1::UpdateControls()
{
    const bool mode = SetFilterCheckBox1->isChecked();
    // Turning the mode off disables the group boxes but leaves their check marks, so turning it on
    // again restores the earlier choice.
    for (QCheckBox* c : {ClassGruzaFilterCheckBox1, TransportCalcFilterCheckBox1, MassaBruttoFilterCheckBox1,
                         VersionCheckBox1, ResPredstavitelCheckBox1})
        c->setEnabled(mode);
    // A control needs both the mode and its group's box. With the mode on and the version box off,
    // the version edit is disabled while the version box itself stays available.
    const auto group = [mode](QCheckBox* enable, std::initializer_list<QWidget*> controls) {
        for (QWidget* w : controls)
            w->setEnabled(mode && enable->isChecked());
    };
    group(ClassGruzaFilterCheckBox1, {ClassGruza1CheckBox1, ClassGruza2CheckBox1, ClassGruza3CheckBox1,
                                      ClassGruza4CheckBox1, NoClassGruzaCheckBox1});
    group(TransportCalcFilterCheckBox1, {KTRLabel1, KTRNumberEdit1});
    group(MassaBruttoFilterCheckBox1, {YesMassaBruttoRadioButton1, NoMassaBruttoRadioButton1});
    group(VersionCheckBox1, {VersionLabel1, VersionEdit1});
    group(ResPredstavitelCheckBox1, {ResPredstavitelLabel1, ResPredstavitelEdit1});
    // The two choosers stay out of the lists above because they have a third condition, a service
    // to ask. The edit beside them remains usable for typing when the pointer is null.
    NumberTransportCalcButton1->setEnabled(m_transport && mode && TransportCalcFilterCheckBox1->isChecked());
    SelectVersionButton1->setEnabled(m_dll && mode && VersionCheckBox1->isChecked());
    // The chooser of the representative resource is not here yet.
    RepKodButton1->setEnabled(false);
}

// Only the pointer is kept and nothing here deletes it, so the object must outlive its use by the
// dialog. It may be set before or after SetParams, since the buttons are worked out anew.
void TFilterSettingsDialog1::SetCommonDll(const TCommonDLL* dll)
{
    m_dll = dll;
    UpdateControls();
}

// The null test repeats the button's condition because this is a public method and can be called
// without the button.
void TFilterSettingsDialog1::SelectVersionButton1Click()
{
    if (!m_dll)
        return;
    TSelectVersionDialog1 chooser(this);
    chooser.SetParams(*m_dll, VersionEdit1->text(), m_baseFolder);
    if (ui::execDialog(chooser) == QDialog::Accepted)
        VersionEdit1->setText(chooser.GetCheckedVersions());
}

// Kept without ownership, in the same way as the pointer of SetCommonDll.
void TFilterSettingsDialog1::SetTransportServices(TransportServices* services)
{
    m_transport = services;
    UpdateControls();
}

// The picker works on a local copy that starts with the present number. The edit is written only
// when it reports success, so a false result leaves the typed text as it was, spaces included.
void TFilterSettingsDialog1::NumberTransportCalcButton1Click()
{
    QString number = KTRNumberEdit1->text().trimmed();
    if (m_transport && m_transport->PickTransportCalc(number))
        KTRNumberEdit1->setText(number);
}
