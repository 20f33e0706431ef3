/*
 * Lets the user set three switches for writing a current-price file, and separately asks for the
 * name of such a file. RunFileTekCenaParamDialog is the whole round trip: it loads the caller's
 * switches into the dialog, runs it and copies them back only on acceptance. SaveTekCenaFile does
 * not depend on it and only returns a path; it neither creates nor writes the file.
 */
#include "regions/ui/TFileTekCenaParamDialog1.h"

#include "platform/ui/DialogRunner.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TFileTekCenaParamDialog1::TFileTekCenaParamDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FileTekCenaParamDialog1"));
    setWindowTitle(QStringLiteral("Параметры записи в файл текущих цен"));
    SaveOnlyNoZeroCenaCheckBox1 =
        ui::named(new QCheckBox(QStringLiteral("Записывать в файл ресурсы только при  наличии текущих цен"), this),
                  "SaveOnlyNoZeroCenaCheckBox1");
    Cxxx9xxxCheckBox1 = ui::named(new QCheckBox(QStringLiteral("Записывать в файл ресурсы с кодом Сxxx-9xxx"), this),
                                  "Cxxx9xxxCheckBox1");
    AddTCheckBox1 =
        ui::named(new QCheckBox(QStringLiteral("Добавлять перевозки (Т) в файл текущих цен"), this), "AddTCheckBox1");
    OkButton1 = ui::named(new QPushButton(QStringLiteral("Принять"), this), "OkButton1");
    OkButton1->setDefault(true);
    CancelButton1 = ui::named(new QPushButton(QStringLiteral("Отменить"), this), "CancelButton1");
    HelpButton1 = ui::named(new QPushButton(QStringLiteral("Справка"), this), "HelpButton1");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SaveOnlyNoZeroCenaCheckBox1);
    layout->addWidget(Cxxx9xxxCheckBox1);
    layout->addWidget(AddTCheckBox1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton1);
    buttons->addWidget(CancelButton1);
    buttons->addWidget(HelpButton1);
    layout->addLayout(buttons);
    // Ties the window to the size the layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
}

void TFileTekCenaParamDialog1::SetParams(bool saveOnlyNoZeroCena, bool cxxx9xxxCheck, bool addTCheck)
{
    SaveOnlyNoZeroCenaCheckBox1->setChecked(saveOnlyNoZeroCena);
    Cxxx9xxxCheckBox1->setChecked(cxxx9xxxCheck);
    AddTCheckBox1->setChecked(addTCheck);
}

void TFileTekCenaParamDialog1::GetParams(bool& saveOnlyNoZeroCena, bool& cxxx9xxxCheck, bool& addTCheck) const
{
    saveOnlyNoZeroCena = SaveOnlyNoZeroCenaCheckBox1->isChecked();
    cxxx9xxxCheck = Cxxx9xxxCheckBox1->isChecked();
    addTCheck = AddTCheckBox1->isChecked();
}

void TFileTekCenaParamDialog1::keyPressEvent(QKeyEvent* event)
{
    // F1 stops here. Other keys must reach QDialog, which makes Esc reject and Enter press the
    // default button.
    if (event->key() == Qt::Key_F1)
        return;
    QDialog::keyPressEvent(event);
}

// The three references are both input and output: after a cancel they still hold the values passed
// in, so the caller needs no copy to restore.
bool RunFileTekCenaParamDialog(QWidget* owner, bool& saveOnlyNoZeroCena, bool& cxxx9xxxCheck, bool& addTCheck)
{
    TFileTekCenaParamDialog1 dialog(owner);
    dialog.SetParams(saveOnlyNoZeroCena, cxxx9xxxCheck, addTCheck);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.GetParams(saveOnlyNoZeroCena, cxxx9xxxCheck, addTCheck);
    return true;
}

QString SaveTekCenaFile(QWidget* owner)
{
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setWindowTitle(QStringLiteral("Сохранить как"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // With the prompt off, the path of an existing file comes back like a new one, so the caller
    // has to decide what happens to that file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(QStringLiteral("Файлы с текущими ценами (*.dbf)"));
    // Added when the typed name has no extension: "prices" comes back as "prices.dbf".
    dialog.setDefaultSuffix(QStringLiteral("dbf"));
    // The second test protects front(), which must not be called on an empty list.
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}
