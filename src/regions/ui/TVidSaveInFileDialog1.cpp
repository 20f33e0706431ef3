/*
 * Asks how to write into an existing file and turns the answer into a number. AskVidSaveInFile
 * builds the dialog, has SetParams fit its texts before it is run, and reads the number
 * afterwards. OkButton1Click is the one place that sets m_vid, so it has to run before the dialog
 * closes as accepted.
 */
#include "regions/ui/TVidSaveInFileDialog1.h"

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Choice.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Named.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TVidSaveInFileDialog1::TVidSaveInFileDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("VidSaveInFileDialog1"));
    setWindowTitle(QStringLiteral("Режим записи в файл"));
    Label1 = ui::named(new QLabel(this), "Label1");
    Label2 = ui::named(new QLabel(QStringLiteral("Выберите режим записи в файл:"), this), "Label2");
    RadioButton1 = ui::named(new QRadioButton(QStringLiteral("Заменить файл"), this), "RadioButton1");
    RadioButton2 =
        ui::named(new QRadioButton(QStringLiteral("Добавлять в файл только новые ресурсы"), this), "RadioButton2");
    RadioButton3 = ui::named(
        new QRadioButton(QStringLiteral("Добавлять в файл новые ресурсы и заменять данные у существующих "), this),
        "RadioButton3");
    ui::Choice(this, {RadioButton1, RadioButton2, RadioButton3});
    RadioButton1->setChecked(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(RadioButton1);
    layout->addWidget(RadioButton2);
    layout->addWidget(RadioButton3);
    layout->addLayout(
        ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1, [this] { OkButton1Click(); }));
}

void TVidSaveInFileDialog1::SetParams(const QString& fileName, bool full)
{
    Label1->setText(QStringLiteral("Файл ") + fileName.trimmed() + QStringLiteral(" уже существует!"));
    if (!full) {
        RadioButton2->setText(QStringLiteral("Добавлять данные в файл"));
        // The button is unchecked as well as hidden, so the reduced form cannot answer 3 through a
        // button the user does not see.
        RadioButton3->setChecked(false);
        RadioButton3->hide();
        setFixedHeight(212);
    }
}

void TVidSaveInFileDialog1::OkButton1Click()
{
    // The choice is stored before accept(), because the caller reads GetVidSave once the dialog
    // has ended.
    m_vid = RadioButton1->isChecked() ? 1 : RadioButton2->isChecked() ? 2 : RadioButton3->isChecked() ? 3 : 0;
    accept();
}

int AskVidSaveInFile(QWidget* owner, const QString& fileName, bool full)
{
    TVidSaveInFileDialog1 dialog(owner);
    dialog.SetParams(fileName, full);
    // The dialog lives on the stack, so its number is read out here, before it is destroyed.
    return ui::execDialog(dialog) == QDialog::Accepted ? dialog.GetVidSave() : 0;
}
