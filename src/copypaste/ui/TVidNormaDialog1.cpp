#include "copypaste/ui/TVidNormaDialog1.h"

#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "openbase/ui/TRedaktInfoDialog1.h"
#include "platform/dbf/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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
    layout->addLayout(ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1));
    connect(ListButton1, &QToolButton::clicked, this, &TVidNormaDialog1::ListButton1Click);
}

void TVidNormaDialog1::SetVidNormaParams(const TForm1DeletePositions::VersionParams& params)
{
    VersionEdit1->setText(params.Versions);
    DeleteEdRaszenkaCheckBox1->setChecked(params.DeleteEdRaszenka);
    DeleteResursCheckBox1->setChecked(params.DeleteResurs);
    m_baseFolder = params.BaseFolder;
}

TForm1DeletePositions::VersionParams TVidNormaDialog1::GetVidNormaParams() const
{
    TForm1DeletePositions::VersionParams p;
    p.Versions = VersionEdit1->text();
    p.DeleteEdRaszenka = DeleteEdRaszenkaCheckBox1->isChecked();
    p.DeleteResurs = DeleteResursCheckBox1->isChecked();
    p.BaseFolder = m_baseFolder;
    return p;
}

void TVidNormaDialog1::ListButton1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    RegionState& regions = PartOf<RegionState>(m_form);
    dbf::Table* positions = state.O_POZ_Table.get();
    const dbf::Field* red = positions && positions->Active() ? positions->FindField("RED") : nullptr;
    if (!red || !state.CommonDll)
        return;
    const QString chosen = TRedaktInfoDialog1::ChooseEdition(*state.CommonDll, state.RowLetterFirst, m_baseFolder,
                                                             QString(), 2 * red->Size(), regions.CurRayon.RAYON_X, this)
                               .trimmed();
    if (chosen.isEmpty())
        return;
    const QString text = VersionEdit1->text().trimmed();
    VersionEdit1->setText(text.isEmpty() ? chosen : text + u' ' + chosen);
}
