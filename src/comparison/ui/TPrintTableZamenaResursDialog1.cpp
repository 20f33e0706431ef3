/*
 * Lets the user choose the range of collections for resource replacement tables and keeps the
 * choice in an ini section named by the caller. SetParams has to run before FormActivate, which
 * reads the file and section stored by it. The radio buttons themselves hold the range, while the
 * chosen collections and the category flags are members edited through two further dialogs.
 * OkButton1Click alone writes the settings, so cancelling leaves them as they were. The chosen
 * collections are not among the written values; the caller gets them from GetSborniki.
 */
#include "comparison/ui/TPrintTableZamenaResursDialog1.h"

#include "collections/ui/TSelectSbornikiDialog1.h"
#include "comparison/ZamenaRange.h"
#include "core/WIniFile.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Choice.h"
#include "positions/ui/TCheckListBoxDialog1.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TPrintTableZamenaResursDialog1::TPrintTableZamenaResursDialog1(TForm1& form, QWidget* owner)
    : QDialog(owner), m_form(form)
{
    setObjectName(QStringLiteral("PrintTableZamenaResursDialog1"));
    setWindowTitle(QStringLiteral("Выпуск таблиц замены ресурсов"));
    auto* group = new QGroupBox(QStringLiteral("Диапазон выборки ресурсов"), this);
    const auto radio = [group](const char* name, const QString& caption) {
        auto* r = new QRadioButton(caption, group);
        r->setObjectName(QLatin1String(name));
        return r;
    };
    TekSbornikRadioButton1 = radio("TekSbornikRadioButton1", QStringLiteral("Текущий сборник"));
    SelectSbornikRadioButton1 = radio("SelectSbornikRadioButton1", QStringLiteral("Выбранные сборники"));
    CategoryRadioButton1 = radio("CategoryRadioButton1", QStringLiteral("По категориям"));
    AllSbornikRadioButton1 = radio("AllSbornikRadioButton1", QStringLiteral("Все сборники"));
    ui::Choice(this, {TekSbornikRadioButton1, SelectSbornikRadioButton1, CategoryRadioButton1, AllSbornikRadioButton1});
    SelectSbornikButton1 = new QPushButton(QStringLiteral("..."), group);
    SelectSbornikButton1->setObjectName(QStringLiteral("SelectSbornikButton1"));
    SelectSbornikButton1->setAccessibleName(QStringLiteral("Выбрать сборники"));
    SelectCategoryButton1 = new QPushButton(QStringLiteral("..."), group);
    SelectCategoryButton1->setObjectName(QStringLiteral("SelectCategoryButton1"));
    SelectCategoryButton1->setAccessibleName(QStringLiteral("Выбрать категории"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(TekSbornikRadioButton1, 0, 0);
    grid->addWidget(SelectSbornikRadioButton1, 1, 0);
    grid->addWidget(SelectSbornikButton1, 1, 1);
    grid->addWidget(CategoryRadioButton1, 2, 0);
    grid->addWidget(SelectCategoryButton1, 2, 1);
    grid->addWidget(AllSbornikRadioButton1, 3, 0);
    // A starting range for the time before FormActivate selects the stored one.
    TekSbornikRadioButton1->setChecked(true);
    bUseEtalonNBCheckBox1 = new QCheckBox(QStringLiteral("Использовать эталонную базу"), this);
    bUseEtalonNBCheckBox1->setObjectName(QStringLiteral("bUseEtalonNBCheckBox1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(bUseEtalonNBCheckBox1);
    // This sets the three button pointers, which are null until then, so the connections below
    // have to follow it.
    ui::AddAcceptCancelHelp(this, layout, OkButton1, CancelButton1, HelpButton1);
    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    // Clicked is emitted for user action but not by setChecked, so code that selects a range has
    // to call UpdateButtons itself, as FormActivate does.
    for (QRadioButton* r :
         {TekSbornikRadioButton1, SelectSbornikRadioButton1, CategoryRadioButton1, AllSbornikRadioButton1})
        connect(r, &QRadioButton::clicked, this, [this] { UpdateButtons(); });
    connect(SelectSbornikButton1, &QPushButton::clicked, this, [this] { SelectSbornikButton1Click(); });
    connect(SelectCategoryButton1, &QPushButton::clicked, this, [this] { SelectCategoryButton1Click(); });
    setSizeGripEnabled(false);
    UpdateButtons();
}

void TPrintTableZamenaResursDialog1::SetParams(const QString& iniFile, const QString& baseFolder, bool switchOn,
                                               bool switchEnabled, const QString& caption, const QString& switchCaption,
                                               const QString& section, bool switchVisible)
{
    m_iniFile = iniFile;
    m_baseFolder = baseFolder;
    bUseEtalonNBCheckBox1->setChecked(switchOn);
    // The enabled state also governs storage: a disabled switch keeps the state given here, since
    // FormActivate then does not read bUseEtalonNB and OkButton1Click does not write it.
    bUseEtalonNBCheckBox1->setEnabled(switchEnabled);
    setWindowTitle(caption);
    bUseEtalonNBCheckBox1->setText(switchCaption);
    m_section = section;
    bUseEtalonNBCheckBox1->setVisible(switchVisible);
}

bool TPrintTableZamenaResursDialog1::SwitchOn() const
{
    return bUseEtalonNBCheckBox1->isChecked();
}

int TPrintTableZamenaResursDialog1::Range() const
{
    if (TekSbornikRadioButton1->isChecked())
        return zamena::Current;
    if (AllSbornikRadioButton1->isChecked())
        return zamena::All;
    if (CategoryRadioButton1->isChecked())
        return zamena::Categories;
    // The chosen collections are the remaining case, matching the default branch in FormActivate.
    return zamena::Chosen;
}

void TPrintTableZamenaResursDialog1::FormActivate()
{
    WIniFile ini;
    int vid = 0;
    ini.ReadInteger(m_iniFile, m_section, QStringLiteral("VidDiapason"), vid);
    // The stored number passes through RangeOfStored before it selects a button, and a result
    // other than the three named cases selects the chosen collections.
    switch (zamena::RangeOfStored(vid)) {
    case zamena::Current:
        TekSbornikRadioButton1->setChecked(true);
        break;
    case zamena::All:
        AllSbornikRadioButton1->setChecked(true);
        break;
    case zamena::Categories:
        CategoryRadioButton1->setChecked(true);
        break;
    default:
        SelectSbornikRadioButton1->setChecked(true);
    }
    if (m_flags.size() < 10)
        m_flags = QString(10 - m_flags.size(), u'0') + m_flags;
    ini.ReadString(m_iniFile, m_section, QStringLiteral("aCheckedSbornikEdNorma"), m_flags);
    if (bUseEtalonNBCheckBox1->isEnabled()) {
        int on = 0;
        ini.ReadInteger(m_iniFile, m_section, QStringLiteral("bUseEtalonNB"), on);
        // For an enabled switch the stored value replaces the state given to SetParams: 1 ticks
        // it, any other number clears it.
        bUseEtalonNBCheckBox1->setChecked(on == 1);
    }
    UpdateButtons();
}

void TPrintTableZamenaResursDialog1::UpdateButtons()
{
    const bool chosen = SelectSbornikRadioButton1->isChecked();
    SelectSbornikButton1->setEnabled(chosen && SelectSbornikRadioButton1->isEnabled());
    // Accepting is blocked only for the chosen range with an empty list: picking two collections
    // enables the button, and so does moving to another range while the list is still empty.
    OkButton1->setEnabled(!(chosen && m_chosen.empty()));
    // The category flags can be edited under any range, and OkButton1Click saves them whichever
    // range is selected.
    SelectCategoryButton1->setEnabled(true);
}

void TPrintTableZamenaResursDialog1::SelectSbornikButton1Click()
{
    // The chooser works on a copy, so a cancelled choice leaves the present collections untouched.
    std::vector<stSborniki> chosen = m_chosen;
    if (TSelectSbornikiDialog1::Choose(m_form, this, m_baseFolder, chosen, 1))
        m_chosen = chosen;
    // The list may have become empty or filled, and the accept button depends on that.
    UpdateButtons();
}

void TPrintTableZamenaResursDialog1::SelectCategoryButton1Click()
{
    TCheckListBoxDialog1 dialog(this);
    dialog.setWindowTitle(QStringLiteral("Выбор сборников единичных расценок"));
    const std::vector<QString>& items = zamena::CategoryItems();
    // The position k links the caption, the flag and the dialog's row. The loop after the dialog
    // uses the same numbering, so the items must be added in this order with none skipped.
    for (size_t k = 0; k < items.size(); ++k)
        dialog.AddItem(items[k], zamena::GetCategoryFlag(m_flags, int(k)));
    if (dialog.Execute() != QDialog::Accepted)
        return;
    // The flags change only in memory here and reach the ini file when this dialog is accepted.
    // UpdateButtons is not needed, as no button depends on them.
    for (size_t k = 0; k < items.size(); ++k)
        zamena::SetCategoryFlag(m_flags, int(k), dialog.Checked(int(k)));
}

void TPrintTableZamenaResursDialog1::OkButton1Click()
{
    WIniFile ini;
    // The number from Range is stored whatever the selection, and FormActivate turns it back into
    // a radio button.
    ini.WriteInteger(m_iniFile, m_section, QStringLiteral("VidDiapason"), Range());
    ini.WriteString(m_iniFile, m_section, QStringLiteral("aCheckedSbornikEdNorma"), m_flags);
    // A disabled switch leaves the stored value alone, so a state forced by the caller does not
    // overwrite the user's earlier choice.
    if (bUseEtalonNBCheckBox1->isEnabled())
        ini.WriteInteger(m_iniFile, m_section, QStringLiteral("bUseEtalonNB"), SwitchOn() ? 1 : 0);
    accept();
}
