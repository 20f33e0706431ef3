/*
 * Asks the user to confirm copying price fields between two bases and regions, and whether a file
 * of codes to exclude applies. SetParams writes the texts and settings into the widgets, and
 * GetParams reads the settings back. No separate copy of them is kept, so GetParams returns what
 * the check box and the file panel show at that moment, whichever way the dialog was closed.
 */
#include "regions/ui/TCopyFieldsDialog2_1.h"

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TCopyFieldsDialog2_1::TCopyFieldsDialog2_1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CopyFieldsDialog2_1"));
    setWindowTitle(QStringLiteral("Копирование значений полей"));
    auto* layout = new QVBoxLayout(this);
    // Addresses of the pointer members, so the loop fills the members themselves; the array order
    // gives both the names Label1 to Label5 and the order on screen.
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5};
    int n = 1;
    for (QLabel** label : labels) {
        *label = new QLabel(this);
        (*label)->setObjectName(QStringLiteral("Label%1").arg(n++));
        layout->addWidget(*label);
    }
    UseFilterFileCheckBox1 = ui::named(new QCheckBox(QStringLiteral("Использовать файл исключений по кодам:"), this),
                                       "UseFilterFileCheckBox1");
    layout->addWidget(UseFilterFileCheckBox1);
    auto* file = new QHBoxLayout;
    FileFilterPanel1 = ui::named(new QLabel(this), "FileFilterPanel1");
    FileFilterPanel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FileFilterPanel1->setMinimumWidth(360);
    FileFilterSpeedButton1 = ui::named(new QToolButton(this), "FileFilterSpeedButton1");
    FileFilterSpeedButton1->setText(QStringLiteral("..."));
    FileFilterSpeedButton1->setToolTip(QStringLiteral("Выбор файла исключений по кодам"));
    file->addWidget(FileFilterPanel1, 1);
    file->addWidget(FileFilterSpeedButton1);
    layout->addLayout(file);
    // OkButton1 is null until this call has created the buttons, so the line that changes it must
    // stay below.
    layout->addLayout(ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1));
    OkButton1->setDefault(false);

    // clicked reports user clicks and not setChecked, which is why SetParams calls
    // UpdateFilterButton itself.
    connect(UseFilterFileCheckBox1, &QCheckBox::clicked, this, &TCopyFieldsDialog2_1::UpdateFilterButton);
    connect(FileFilterSpeedButton1, &QToolButton::clicked, this, &TCopyFieldsDialog2_1::FileFilterSpeedButton1Click);
    UpdateFilterButton();
}

void TCopyFieldsDialog2_1::SetParams(const PriceFieldsDialogPort::CopyFieldsTexts& texts, bool useFilter,
                                     const QString& filterFile)
{
    const auto quoted = [](const QString& text) { return u'"' + text + u'"'; };
    Label1->setText(QStringLiteral("Скопировать ценовые показатели из"));
    Label2->setText(QStringLiteral("НБ ") + quoted(texts.otherBase));
    Label3->setText(QStringLiteral("район ") + quoted(texts.otherRayon));
    Label4->setText(QStringLiteral("в НБ ") + quoted(texts.openBase));
    Label5->setText(QStringLiteral("район ") + quoted(texts.currentRayon) + u'?');
    UseFilterFileCheckBox1->setChecked(useFilter);
    // The blank in front only sets the path off from the frame. GetParams trims it, so an empty
    // path, shown as one blank, reads back as empty.
    FileFilterPanel1->setText(u' ' + filterFile);
    FileFilterPanel1->setToolTip(filterFile);
    UpdateFilterButton();
}

void TCopyFieldsDialog2_1::GetParams(bool& useFilter, QString& filterFile) const
{
    useFilter = UseFilterFileCheckBox1->isChecked();
    filterFile = FileFilterPanel1->text().trimmed();
}

void TCopyFieldsDialog2_1::FileFilterSpeedButton1Click()
{
    const QString chosen =
        QFileDialog::getOpenFileName(this, QString(), FileFilterPanel1->toolTip(), QStringLiteral("(*.dbf)"));
    // A cancelled chooser returns an empty string, and the panel then keeps its former path.
    if (!chosen.isEmpty())
        FileFilterPanel1->setText(u' ' + chosen);
}

void TCopyFieldsDialog2_1::UpdateFilterButton()
{
    FileFilterSpeedButton1->setEnabled(UseFilterFileCheckBox1->isChecked());
}
