#include "attributes/ui/TAddKodOKPDialog1.h"

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAddKodOKPDialog1::TAddKodOKPDialog1(TForm1& form, dbf::Table& directory, QWidget* owner)
    : QDialog(owner), m_state(PartOf<MainWindowState>(form)), m_directory(directory), m_okp(*m_state.CommonDll)
{
    setObjectName(QStringLiteral("AddKodOKPDialog1"));
    setWindowTitle(QStringLiteral("Добавление кода ОКП"));
    KodOKP_Edit1 = ui::named(new QLineEdit(this), "KodOKP_Edit1");
    NAIM_Edit1 = ui::named(new QLineEdit(this), "NAIM_Edit1");
    ComboBox1 = ui::named(new QComboBox(this), "ComboBox1");
    SrcNormEdit1 = ui::named(new QLineEdit(this), "SrcNormEdit1");
    SrcNormLabel1 = ui::named(new QLabel(QStringLiteral("Исходный код:"), this), "SrcNormLabel1");
    auto* form1 = new QFormLayout;
    form1->addRow(QStringLiteral("Код ОКП:"), KodOKP_Edit1);
    form1->addRow(QStringLiteral("Наименование:"), NAIM_Edit1);
    form1->addRow(QStringLiteral("Ед. измерения:"), ComboBox1);
    form1->addRow(SrcNormLabel1, SrcNormEdit1);
    KodOKP_Edit1->setAccessibleName(QStringLiteral("Код ОКП"));
    NAIM_Edit1->setAccessibleName(QStringLiteral("Наименование"));
    ComboBox1->setAccessibleName(QStringLiteral("Ед. измерения"));
    SrcNormEdit1->setAccessibleName(QStringLiteral("Исходный код"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form1);
    layout->addLayout(ui::AcceptCancelHelpRow(this, AddButton1, CancelButton1, HelpButton1));
    AddButton1->setObjectName(QStringLiteral("AddButton1"));
    disconnect(AddButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(AddButton1, &QPushButton::clicked, this, [this] {
        if (AddButton1Click())
            accept();
    });
    resize(520, height());
}

void TAddKodOKPDialog1::SetMode(const QString& mode)
{
    m_mode = mode;
    setWindowTitle(mode == u"0" ? QStringLiteral("Изменение кода ОКП") : QStringLiteral("Добавление кода ОКП"));
}

void TAddKodOKPDialog1::SetSrcNormEnabled(bool enabled)
{
    SrcNormLabel1->setEnabled(enabled);
    SrcNormEdit1->setEnabled(enabled);
}

void TAddKodOKPDialog1::SetValues(const QString& kod, const QString& naim, const QString& srcNorm,
                                  const QByteArray& kei)
{
    KodOKP_Edit1->setText(kod);
    NAIM_Edit1->setText(naim);
    SrcNormEdit1->setText(srcNorm);
    m_kei = kei;
}

QString TAddKodOKPDialog1::unitName(dbf::Table& units) const
{
    if (dbf::Field* w = units.FindField("ED_IZ_W"))
        return w->AsText(dbf::TextCodec::Ansi).trimmed();
    return CodePage::fromOem(units.FieldByName("ED_IZ").AsString()).trimmed();
}

void TAddKodOKPDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TAddKodOKPDialog1::FormActivate()
{
    if (m_activated)
        return;
    m_activated = true;
    ComboBox1->clear();
    QStringList names;
    QString current;
    if (dbf::Table* units = m_state.ED_IZM_Table.get(); units && units->Active()) {
        const dbf::Bookmark here = units->GetBookmark();
        for (units->First(); !units->Eof(); units->Next()) {
            const QString name = unitName(*units);
            names.append(name);
            if (units->FieldByName("KEI").AsString() == m_kei && current.isEmpty())
                current = name;
        }
        units->GotoBookmark(here);
    }
    names.sort();
    ComboBox1->addItems(names);
    ComboBox1->setCurrentIndex(names.isEmpty() ? -1 : 0);
    if (m_mode == u"0" && !current.isEmpty())
        ComboBox1->setCurrentIndex(ComboBox1->findText(current));
    KodOKP_Edit1->setFocus();
}

bool TAddKodOKPDialog1::AddButton1Click()
{
    const std::optional<QString> kod = TKodOKP::EnteredKod(KodOKP_Edit1->text());
    if (!kod) {
        ui::messageBox(TKodOKP::kTooLong, windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        KodOKP_Edit1->setFocus();
        return false;
    }
    TKodOKP::Entry e;
    e.kod = *kod;
    e.srcNorm = SrcNormEdit1->isEnabled() ? SrcNormEdit1->text().trimmed() : QString();
    e.naim = NAIM_Edit1->text().trimmed();
    const QString unit = ComboBox1->currentText().trimmed();
    if (dbf::Table* units = m_state.ED_IZM_Table.get(); units && units->Active() && !unit.isEmpty()) {
        const dbf::Bookmark here = units->GetBookmark();
        for (units->First(); !units->Eof(); units->Next())
            if (unitName(*units).compare(unit, Qt::CaseInsensitive) == 0) {
                e.kei = units->FieldByName("KEI").AsString();
                e.edIz = unitName(*units);
                break;
            }
        units->GotoBookmark(here);
    }
    // A code another row holds: the person decides.
    const quint32 self = m_mode == u"0" ? m_directory.RecNo() : 0;
    if (TKodOKP::Holds(m_directory, m_okp.Pack(e.kod), self)) {
        const ui::MsgResult answer = ui::messageBox(QStringLiteral("Код ОКП: ") + KodOKP_Edit1->text().trimmed() +
                                                        QStringLiteral(" уже существует! Добавить его в справочник?"),
                                                    windowTitle(), ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question);
        if (answer != ui::MsgResult::Yes)
            return false;
    }
    m_entry = e;
    return true;
}
