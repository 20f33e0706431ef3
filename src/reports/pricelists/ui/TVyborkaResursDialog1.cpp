/*
 * Shows a modal form over one section of a settings file and leaves the caller a checked set of
 * selection options. The constructor builds and wires the controls, SetParams() supplies the file
 * and the context, and Execute() loads the stored values before it runs the dialog, so SetParams()
 * has to come first. Toggles lead to RefreshControls(), which works out what is enabled from the
 * check states. OK gathers the controls through Settings(), checks them, writes them and accepts.
 * Two choices have no control of their own and live in members: the collections in vSborniki and
 * the categories as digits in sCategoryMask.
 */
#include "reports/pricelists/ui/TVyborkaResursDialog1.h"

#include "collections/SbornikiList.h"
#include "core/WResurs.h"
#include "core/ui/NumberBox.h"
#include "platform/ui/Choice.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "positions/ui/TCheckListBoxDialog1.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// An empty chooser is accepted; the button that chooses collections then does nothing. The widgets
// have the dialog or a group box in it as parent, so Qt deletes them with it and the member
// pointers do not own them.
TVyborkaResursDialog1::TVyborkaResursDialog1(QWidget* owner, SbornikiChooser chooser)
    : QDialog(owner), m_chooser(std::move(chooser))
{
    setObjectName(QStringLiteral("TVyborkaResursDialog1"));
    setWindowTitle(QStringLiteral("Выборка ресурсов"));
    auto* layout = new QVBoxLayout(this);

    auto* range = new QGroupBox(QStringLiteral("Диапазон выборки ресурсов"), this);
    auto* rangeLayout = new QVBoxLayout(range);
    TekSbornikRadioButton1 = new QRadioButton(QStringLiteral("Текущий сборник"), range);
    TekSbornikRadioButton1->setChecked(true);
    rangeLayout->addWidget(TekSbornikRadioButton1);
    // The pointers come by reference because the lambda creates the widgets and stores them in the
    // members passed in; taken by value, the members would stay null and the connections below
    // would fail.
    const auto withButton = [&](QRadioButton*& radio, QPushButton*& button, const QString& caption) {
        auto* row = new QHBoxLayout;
        radio = new QRadioButton(caption, range);
        button = new QPushButton(QStringLiteral("..."), range);
        // Push buttons in a QDialog are auto-default, so Enter with the focus here would open a
        // chooser. With this off, Enter stays with the default button OkButton1.
        button->setAutoDefault(false);
        row->addWidget(radio);
        row->addWidget(button);
        row->addStretch();
        rangeLayout->addLayout(row);
    };
    withButton(SelectSbornikiRadioButton1, SelectSbornikButton1, QStringLiteral("Выбранные сборники"));
    withButton(SelectCategoryRadioButton1, SelectCategoryButton1, QStringLiteral("По категориям"));
    AllSbornikiRadioButton1 = new QRadioButton(QStringLiteral("Все сборники"), range);
    ui::Choice(this, {TekSbornikRadioButton1, SelectSbornikiRadioButton1, SelectCategoryRadioButton1,
                      AllSbornikiRadioButton1});
    rangeLayout->addWidget(AllSbornikiRadioButton1);
    layout->addWidget(range);

    GroupBox4 = new QGroupBox(QStringLiteral("Параметры выборки"), this);
    auto* params = new QVBoxLayout(GroupBox4);
    CheckC1CheckBox1 = new QCheckBox(QStringLiteral("Выводить ресурсы при наличии цены С1"), GroupBox4);
    NoPrintCxxx_9xxxCheckBox1 =
        new QCheckBox(QStringLiteral("Не выводить материалы с кодом Сxxx-9xxx и абстрактные ресурсы"), GroupBox4);
    params->addWidget(CheckC1CheckBox1);
    params->addWidget(NoPrintCxxx_9xxxCheckBox1);
    auto* which = new QGroupBox(QStringLiteral("Какие ресурсы выводить?"), GroupBox4);
    auto* whichLayout = new QVBoxLayout(which);
    OtkrResursRadioButton1 = new QRadioButton(QStringLiteral("Открытые (не учтенные)"), which);
    ZakrResursRadioButton1 = new QRadioButton(QStringLiteral("Закрытые (учтенные)"), which);
    AllResursRadioButton1 = new QRadioButton(QStringLiteral("Все ресурсы"), which);
    ui::Choice(this, {OtkrResursRadioButton1, ZakrResursRadioButton1, AllResursRadioButton1});
    AllResursRadioButton1->setChecked(true);
    NotOutputHCheckBox1 = new QCheckBox(QStringLiteral("Кроме начислений (Н)"), which);
    for (QWidget* w : std::initializer_list<QWidget*>{OtkrResursRadioButton1, ZakrResursRadioButton1,
                                                      AllResursRadioButton1, NotOutputHCheckBox1})
        whichLayout->addWidget(w);
    params->addWidget(which);
    const auto threshold = [&](QCheckBox*& box, QLineEdit*& edit, QLabel*& label, const QString& caption) {
        auto* row = new QHBoxLayout;
        box = new QCheckBox(caption, GroupBox4);
        edit = new QLineEdit(GroupBox4);
        label = new QLabel(QStringLiteral("%"), GroupBox4);
        row->addWidget(box);
        row->addWidget(edit);
        row->addWidget(label);
        params->addLayout(row);
    };
    threshold(UseUdelVesCheckBox1, UdelVesEdit1, UdelVesLabel1, QStringLiteral("Удельный вес ресурса >="));
    threshold(OtklonCenaCheckBox1, OtklonCenaEdit1, OtklonCenaLabel1,
              QStringLiteral("Отклонение ценовых показателей >="));
    UdelVesEdit1->setObjectName(QStringLiteral("UdelVesEdit1"));
    OtklonCenaEdit1->setObjectName(QStringLiteral("OtklonCenaEdit1"));
    // Makes the two edits known to numberbox, whose AllTaken() check OkButton1Click() runs before
    // anything is written.
    numberbox::Declare(UdelVesEdit1, TypedNumber{QStringLiteral("Удельный вес ресурса")});
    numberbox::Declare(OtklonCenaEdit1, TypedNumber{QStringLiteral("Отклонение ценовых показателей")});
    layout->addWidget(GroupBox4);

    auto* buttons = new QHBoxLayout;
    OkButton1 = new QPushButton(QStringLiteral("Выборка"), this);
    OkButton1->setDefault(true);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    buttons->addStretch();
    buttons->addWidget(OkButton1);
    buttons->addWidget(CancelButton1);
    buttons->addWidget(HelpButton1);
    layout->addLayout(buttons);

    // Connected after the initial setChecked() calls, when every widget RefreshControls() touches
    // exists. Those early changes reached no handler, so the constructor ends with a call of its
    // own.
    for (QRadioButton* radio :
         {TekSbornikRadioButton1, SelectSbornikiRadioButton1, SelectCategoryRadioButton1, AllSbornikiRadioButton1})
        connect(radio, &QRadioButton::toggled, this, [this] { RefreshControls(); });
    connect(UseUdelVesCheckBox1, &QCheckBox::toggled, this, [this] { RefreshControls(); });
    connect(OtklonCenaCheckBox1, &QCheckBox::toggled, this, [this] { RefreshControls(); });
    connect(SelectSbornikButton1, &QPushButton::clicked, this, [this] { SelectSbornikButton1Click(); });
    connect(SelectCategoryButton1, &QPushButton::clicked, this, [this] { SelectCategoryButton1Click(); });
    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton1, &QPushButton::clicked, this, [this] { HelpButton1Click(); });
    RefreshControls();
}

const QStringList& TVyborkaResursDialog1::Categories()
{
    // Filled once, on the first call. Entry i belongs to character i of sCategoryMask, so another
    // order would change the meaning of masks already stored.
    static const QStringList categories(SbornikCategoryNames().begin(), SbornikCategoryNames().end());
    return categories;
}

void TVyborkaResursDialog1::SetParams(const QString& iniFile, const QString& kod, const QString& pathNB, bool fullForm,
                                      bool deviationAllowed)
{
    sIniFile = iniFile;
    sKod = kod;
    sPathNB = pathNB;
    FullForm = fullForm;
    // The enabled state of the box is also the record of deviationAllowed: FormActivate() reads it
    // back, so this must be set before the section is loaded.
    OtklonCenaCheckBox1->setEnabled(deviationAllowed);
    // Hiding does not change the values. FormActivate() still fills the hidden rows and Settings()
    // still returns them, so a compact run carries the thresholds through.
    for (QWidget* w : std::initializer_list<QWidget*>{UseUdelVesCheckBox1, UdelVesEdit1, UdelVesLabel1,
                                                      OtklonCenaCheckBox1, OtklonCenaEdit1, OtklonCenaLabel1})
        w->setVisible(fullForm);
}

int TVyborkaResursDialog1::Execute()
{
    FormActivate();
    return ui::execDialog(*this);
}

void TVyborkaResursDialog1::FormActivate()
{
    VyborkaResursSettings s;
    // The mask is replaced by what the read gives back. vSborniki is not touched here, so
    // collections chosen earlier outlast a reload.
    s.Read(sIniFile, sCategoryMask);
    sCategoryMask = s.CheckedSbornikEdNorma;
    // The codes do not follow the order on screen: 0 current, 1 all, 3 by categories, and 2 or any
    // other value chosen collections. A stored 7 would thus check the chosen collections and come
    // back from Settings() as 2.
    QRadioButton* range = s.VidDiapason == 0   ? TekSbornikRadioButton1
                          : s.VidDiapason == 1 ? AllSbornikiRadioButton1
                          : s.VidDiapason == 3 ? SelectCategoryRadioButton1
                                               : SelectSbornikiRadioButton1;
    range->setChecked(true);
    (s.OtkrZakrResurs == 0   ? OtkrResursRadioButton1
     : s.OtkrZakrResurs == 1 ? ZakrResursRadioButton1
                             : AllResursRadioButton1)
        ->setChecked(true);
    CheckC1CheckBox1->setChecked(s.CheckC1);
    NotOutputHCheckBox1->setChecked(s.NotOutputH);
    UseUdelVesCheckBox1->setChecked(s.UseUdelVes);
    UdelVesEdit1->setText(s.UdelVes);
    // A stored tick is dropped when deviation is not allowed, and Settings() then returns it as
    // off.
    OtklonCenaCheckBox1->setChecked(OtklonCenaCheckBox1->isEnabled() && s.UseOtklonCena);
    OtklonCenaEdit1->setText(s.OtklonCena);
    NoPrintCxxx_9xxxCheckBox1->setChecked(s.NoPrintCxxx_9xxx);
    const bool unitRate = WResurs::IsKodGroupE(sKod);
    // Overrides the range just loaded, even a stored 3: the form opens on all collections, and the
    // categories have to be picked again. The check moves before the two buttons are disabled, so
    // neither is left checked and disabled.
    if (!unitRate) {
        AllSbornikiRadioButton1->setChecked(true);
        SelectSbornikiRadioButton1->setEnabled(false);
        TekSbornikRadioButton1->setEnabled(false);
    }
    // Setting a button to the state it already has, or disabling it, emits no toggled(), so the
    // dependent controls are brought in line explicitly.
    RefreshControls();
}

// Works from the current state alone, so it can be called at any time and any number of times. It
// sets no check state and so cannot trigger itself through toggled().
void TVyborkaResursDialog1::RefreshControls()
{
    SelectSbornikButton1->setEnabled(SelectSbornikiRadioButton1->isChecked() &&
                                     SelectSbornikiRadioButton1->isEnabled());
    SelectCategoryButton1->setEnabled(SelectCategoryRadioButton1->isChecked() &&
                                      SelectCategoryRadioButton1->isEnabled());
    UdelVesEdit1->setEnabled(UseUdelVesCheckBox1->isChecked());
    UdelVesLabel1->setEnabled(UseUdelVesCheckBox1->isChecked());
    OtklonCenaEdit1->setEnabled(OtklonCenaCheckBox1->isChecked());
    OtklonCenaLabel1->setEnabled(OtklonCenaCheckBox1->isChecked());
}

VyborkaResursSettings TVyborkaResursDialog1::Settings() const
{
    VyborkaResursSettings s;
    // The reverse of the choice in FormActivate(); the two chains must keep the same codes. Chosen
    // collections are the remaining case, 2.
    s.VidDiapason = TekSbornikRadioButton1->isChecked()       ? 0
                    : AllSbornikiRadioButton1->isChecked()    ? 1
                    : SelectCategoryRadioButton1->isChecked() ? 3
                                                              : 2;
    s.CheckedSbornikEdNorma = sCategoryMask;
    // 0 open, 1 closed, 2 all; on loading, any value but 0 and 1 also means all.
    s.OtkrZakrResurs = OtkrResursRadioButton1->isChecked() ? 0 : ZakrResursRadioButton1->isChecked() ? 1 : 2;
    s.CheckC1 = CheckC1CheckBox1->isChecked();
    s.NotOutputH = NotOutputHCheckBox1->isChecked();
    s.UseUdelVes = UseUdelVesCheckBox1->isChecked();
    s.UdelVes = UdelVesEdit1->text();
    s.UseOtklonCena = OtklonCenaCheckBox1->isChecked();
    s.OtklonCena = OtklonCenaEdit1->text();
    s.NoPrintCxxx_9xxx = NoPrintCxxx_9xxxCheckBox1->isChecked();
    return s;
}

// Both refusals return before the write, so the section keeps its old values and the dialog stays
// open. The section gets just the range code 2 for chosen collections; the caller takes the list
// itself from GetSborniki().
void TVyborkaResursDialog1::OkButton1Click()
{
    const VyborkaResursSettings s = Settings();
    if (s.VidDiapason == 2 && vSborniki.empty()) {
        ui::messageBox(QStringLiteral("Не выбраны сборники!"), windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return;
    }
    // A threshold in use is a number; it is stored as typed, trimmed.
    if (!numberbox::AllTaken(this, windowTitle()))
        return;
    s.Write(sIniFile);
    accept();
}

void TVyborkaResursDialog1::SelectSbornikButton1Click()
{
    if (!m_chooser)
        return;
    // The chooser works on a copy, so whatever it did to the list before a Cancel leaves the
    // earlier choice intact.
    std::vector<stSborniki> chosen = vSborniki;
    if (m_chooser(this, sPathNB, chosen))
        vSborniki = chosen;
}

void TVyborkaResursDialog1::SelectCategoryButton1Click()
{
    TCheckListBoxDialog1 list(this);
    list.setWindowTitle(QStringLiteral("Выбор сборников единичных расценок"));
    const QStringList& categories = Categories();
    // digitValue() is -1 for a character that is no digit, so just digits above 0 tick a category.
    // A mask starting "0120" ticks the second and third, and after OK starts "0110". Categories
    // past the end of a short mask show unticked, and their ticks are not kept.
    for (int i = 0; i < categories.size(); ++i)
        list.AddItem(categories[i], i < sCategoryMask.size() && sCategoryMask[i].digitValue() > 0);
    if (list.Execute() != QDialog::Accepted)
        return;
    // Only the ten positions of the mask; a longer mask keeps its tail.
    for (int i = 0; i < categories.size() && i < sCategoryMask.size(); ++i)
        sCategoryMask[i] = list.Checked(i) ? u'1' : u'0';
}

void TVyborkaResursDialog1::keyReleaseEvent(QKeyEvent* event)
{
    // F1 takes the same path as the help button, and the event still goes on to QDialog.
    if (event->key() == Qt::Key_F1)
        HelpButton1Click();
    QDialog::keyReleaseEvent(event);
}
