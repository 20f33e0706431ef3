/*
 * Edits a version text and two deletion switches and hands them back as one parameter structure.
 * SetVidNormaParams loads the controls and GetVidNormaParams reads them; the base folder has no
 * control and is only kept in between and passed to the editions chooser. UpdateControls derives
 * the state of the accept button from the controls, so it has to run after each change of them.
 */
#include "copypaste/ui/TVidNormaDialog1.h"

#include "contents/ui/TSelectVersionDialog1.h"
#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TVidNormaDialog1::TVidNormaDialog1(TForm1& form, QWidget* parent) : QDialog(parent), m_form(form)
{
    setObjectName(QStringLiteral("TVidNormaDialog1"));
    setWindowTitle(QStringLiteral("Параметры удаления норматива"));
    VersionEdit1 = ui::named(new QLineEdit, "VersionEdit1");
    ListButton1 = ui::named(new QToolButton, "ListButton1");
    ListButton1->setText(QStringLiteral("..."));
    ListButton1->setToolTip(QStringLiteral("Выбрать из списка"));
    DeleteEdRaszenkaCheckBox1 =
        ui::named(new QCheckBox(QStringLiteral("Удалять расценки")), "DeleteEdRaszenkaCheckBox1");
    DeleteResursCheckBox1 = ui::named(new QCheckBox(QStringLiteral("Удалять ресурсы")), "DeleteResursCheckBox1");

    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Версия норматива:")));
    row->addWidget(VersionEdit1, 1);
    row->addWidget(ListButton1);
    layout->addLayout(row);
    layout->addWidget(DeleteEdRaszenkaCheckBox1);
    layout->addWidget(DeleteResursCheckBox1);
    // OkButton1 receives its object in this call; setDefault and UpdateControls below dereference
    // it, so the row has to be built before them.
    layout->addLayout(ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1));
    OkButton1->setDefault(true);
    connect(ListButton1, &QToolButton::clicked, this, &TVidNormaDialog1::ListButton1Click);
    // textChanged also fires when code sets the text, so versions taken from the chooser refresh
    // the button without a further call.
    connect(VersionEdit1, &QLineEdit::textChanged, this, &TVidNormaDialog1::UpdateControls);
    // clicked is emitted for the user's clicks but not for setChecked, which is why
    // SetVidNormaParams calls UpdateControls itself.
    connect(DeleteEdRaszenkaCheckBox1, &QCheckBox::clicked, this, &TVidNormaDialog1::UpdateControls);
    connect(DeleteResursCheckBox1, &QCheckBox::clicked, this, &TVidNormaDialog1::UpdateControls);
    UpdateControls();
}

void TVidNormaDialog1::UpdateControls()
{
    // A box holding only blanks counts as empty, so the button stays disabled even with both
    // switches ticked.
    OkButton1->setEnabled(!VersionEdit1->text().trimmed().isEmpty() &&
                          (DeleteEdRaszenkaCheckBox1->isChecked() || DeleteResursCheckBox1->isChecked()));
}

void TVidNormaDialog1::showEvent(QShowEvent* event)
{
    UpdateControls();
    QDialog::showEvent(event);
}

void TVidNormaDialog1::SetVidNormaParams(const TForm1DeletePositions::VersionParams& params)
{
    VersionEdit1->setText(params.Versions);
    DeleteEdRaszenkaCheckBox1->setChecked(params.DeleteEdRaszenka);
    DeleteResursCheckBox1->setChecked(params.DeleteResurs);
    m_baseFolder = params.BaseFolder;
    UpdateControls();
}

TForm1DeletePositions::VersionParams TVidNormaDialog1::GetVidNormaParams() const
{
    TForm1DeletePositions::VersionParams p;
    // The text goes out as typed; it is trimmed only for the button check.
    p.Versions = VersionEdit1->text();
    p.DeleteEdRaszenka = DeleteEdRaszenkaCheckBox1->isChecked();
    p.DeleteResurs = DeleteResursCheckBox1->isChecked();
    p.BaseFolder = m_baseFolder;
    return p;
}

void TVidNormaDialog1::ListButton1Click()
{
    const TCommonDLL* dll = PartOf<MainWindowState>(m_form).CommonDll.get();
    // Without the object the click has no effect and the typed versions stay.
    if (!dll)
        return;
    TSelectVersionDialog1 chooser(this);
    chooser.SetParams(*dll, VersionEdit1->text(), m_baseFolder);
    // Cancelling the chooser leaves the box as it was.
    if (ui::execDialog(chooser) == QDialog::Accepted)
        VersionEdit1->setText(chooser.GetCheckedVersions());
}
