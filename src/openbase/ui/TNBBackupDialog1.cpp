/*
 * Edits the backup settings on a private copy. SetParams fills the widgets from the caller's
 * values, the check box switches the path and limit controls, and the OK button writes the widgets
 * back into the copy that GetParams returns. Until then the copy keeps the values it was given, so
 * a cancelled dialog still returns those.
 */
#include "openbase/ui/TNBBackupDialog1.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TNBBackupDialog1::TNBBackupDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("NBBackupDialog1"));
    setWindowTitle(QStringLiteral("Резервная копия НБ"));
    UseBackupModeCheckBox1 = new QCheckBox(QStringLiteral("Включить режим резервного копирования НБ"), this);
    UseBackupModeCheckBox1->setObjectName(QStringLiteral("UseBackupModeCheckBox1"));
    PathEdit1 = new QLineEdit(this);
    PathEdit1->setObjectName(QStringLiteral("PathEdit1"));
    BrowseButton1 = new QPushButton(QStringLiteral("..."), this);
    BrowseButton1->setObjectName(QStringLiteral("BrowseButton1"));
    MaxCopyNBUpDown1 = new QSpinBox(this);
    MaxCopyNBUpDown1->setObjectName(QStringLiteral("MaxCopyNBUpDown1"));
    // The spin box cuts values to this range. A limit of 0 passed to SetParams shows as 1, and
    // after OK GetParams returns 1; likewise 40000 becomes 30000.
    MaxCopyNBUpDown1->setRange(1, 30000);
    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    OkButton1->setObjectName(QStringLiteral("OkButton1"));
    OkButton1->setDefault(true);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    CancelButton1->setObjectName(QStringLiteral("CancelButton1"));

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(PathEdit1, 1);
    pathRow->addWidget(BrowseButton1);
    auto* form = new QFormLayout;
    form->addRow(UseBackupModeCheckBox1);
    // Both labels are kept as members, unlike the layouts, because UpdateControls greys them
    // together with their fields.
    PathLabel1 = new QLabel(QStringLiteral("Путь для резервных копий:"), this);
    PathLabel1->setObjectName(QStringLiteral("PathLabel1"));
    MaxCopyNBLabel1 = new QLabel(QStringLiteral("Максимальное количество резервных копий для одной НБ:"), this);
    MaxCopyNBLabel1->setObjectName(QStringLiteral("MaxCopyNBLabel1"));
    BrowseButton1->setToolTip(QStringLiteral("Путь для резервных копий НБ"));
    form->addRow(PathLabel1, pathRow);
    form->addRow(MaxCopyNBLabel1, MaxCopyNBUpDown1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton1);
    buttons->addWidget(CancelButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // toggled fires for a change made by code as well as by the user, so SetParams can set it off
    // too.
    connect(UseBackupModeCheckBox1, &QCheckBox::toggled, this, &TNBBackupDialog1::UpdateControls);
    connect(OkButton1, &QPushButton::clicked, this, &TNBBackupDialog1::OkButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BrowseButton1, &QPushButton::clicked, this, &TNBBackupDialog1::BrowseButton1Click);
}

// Fills the copy and the widgets together. The copy holds the values exactly as given, even where
// a widget shows them cut to its range.
void TNBBackupDialog1::SetParams(const Params& params)
{
    m_params = params;
    UseBackupModeCheckBox1->setChecked(params.UseBackupMode);
    PathEdit1->setText(params.Path);
    MaxCopyNBUpDown1->setValue(params.MaxCopyNB);
    // Needed although the check box is connected: it starts unchecked, so setting it to false
    // emits no toggled, and the path and limit would stay enabled with the mode off.
    UpdateControls();
}

void TNBBackupDialog1::UpdateControls()
{
    const bool on = UseBackupModeCheckBox1->isChecked();
    PathLabel1->setEnabled(on);
    MaxCopyNBLabel1->setEnabled(on);
    PathEdit1->setEnabled(on);
    BrowseButton1->setEnabled(on);
    MaxCopyNBUpDown1->setEnabled(on);
}

void TNBBackupDialog1::OkButton1Click()
{
    // All three values are read whatever the mode, so switching backup off does not lose the path
    // or the limit.
    m_params.UseBackupMode = UseBackupModeCheckBox1->isChecked();
    m_params.MaxCopyNB = MaxCopyNBUpDown1->value();
    // Blanks around the path are dropped here, so the caller may get a text that differs from the
    // one it passed even if the user typed nothing.
    m_params.Path = PathEdit1->text().trimmed();
    accept();
}

void TNBBackupDialog1::BrowseButton1Click()
{
    // The folder picker starts at the path now in the edit, including one typed but not yet
    // accepted.
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Выбор директории"), PathEdit1->text());
    // An empty result means the picker was cancelled, and the edit keeps its text. A chosen folder
    // goes into the edit alone; m_params takes it at OK.
    if (!folder.isEmpty())
        PathEdit1->setText(folder);
}
