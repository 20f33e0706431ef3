#include "attributes/ui/TGetKodResursForDiapasonDialog1.h"

#include "collections/ui/SbornikDialogs.h"
#include "edits/TForm1KodKSR.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/ui/ButtonRow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TGetKodResursForDiapasonDialog1::TGetKodResursForDiapasonDialog1(TForm1& form, TForm1View& view, Protocols& protocols,
                                                                 QWidget* owner)
    : QDialog(owner), m_form(form), m_view(view), m_protocols(protocols)
{
    setObjectName(QStringLiteral("GetKodResursForDiapasonDialog1"));
    setWindowTitle(QStringLiteral("Маска для генерируемых кодов"));
    auto* grid = new QGridLayout;
    Label1 = ui::named(new QLabel(QStringLiteral("Введите начало кода:"), this), "Label1");
    Kod_Edit1 = ui::named(new QLineEdit(this), "Kod_Edit1");
    Label1->setBuddy(Kod_Edit1);
    SpeedButton1 = ui::named(new QToolButton(this), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Выбор позиции оглавления"));
    SpeedButton1->setAccessibleName(SpeedButton1->toolTip());
    Label2 = ui::named(new QLabel(QStringLiteral("Число символов в генерируемом блоке:"), this), "Label2");
    ComboBox1 = ui::named(new QComboBox(this), "ComboBox1");
    for (int i = 1; i <= 5; ++i)
        ComboBox1->addItem(QString::number(i));
    ComboBox1->setCurrentIndex(3);
    Label2->setBuddy(ComboBox1);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Kod_Edit1, 0, 1);
    grid->addWidget(SpeedButton1, 0, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(ComboBox1, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1));
    connect(SpeedButton1, &QToolButton::clicked, this, &TGetKodResursForDiapasonDialog1::SpeedButton1Click);
}

void TGetKodResursForDiapasonDialog1::SetParams(const QString& kod, int blockSize)
{
    Kod_Edit1->setText(kod);
    ComboBox1->setCurrentIndex(blockSize >= 1 && blockSize <= 5 ? blockSize - 1 : 3);
}

void TGetKodResursForDiapasonDialog1::GetParams(QString& kod, int& blockSize) const
{
    kod = Kod_Edit1->text().trimmed();
    blockSize = ComboBox1->currentIndex() + 1;
}

void TGetKodResursForDiapasonDialog1::SpeedButton1Click()
{
    SbornikState& sbornik = PartOf<SbornikState>(m_form);
    const auto saved = sbornik.CurSbornik;
    QByteArray id;
    const bool chosen = SbornikDialogs(m_form, this, {m_protocols, {}}).runSelectOglavlNode(id);
    sbornik.CurSbornik = saved;
    if (chosen)
        Kod_Edit1->setText(TForm1KodKSR(m_form, m_view).GetKodKSR(id));
}
