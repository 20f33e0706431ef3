/*
 * Takes a typed code, splits it into key parts and closes with OK only when the split succeeds.
 * PrepareInputNormaDialog sets the text, the base type and the mode, FormActivate readies the
 * focus and F9, and OkButton1Click fills the key parts just before it accepts.
 * ReadInputNormaDialog hands them on, so it has a meaning only after OK: a cancelled run leaves
 * the parts of the last accepted code in place.
 */
#include "collections/ui/TInputNormaDialog1.h"

#include "domain/TForm1KodNormativa.h"

#include "basefiles/TForm1Lookups.h"
#include "collections/CapacityRanges.h"
#include "core/ClGetKod.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/MessageService.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TInputNormaDialog1* InputNormaDialog1 = nullptr;

TInputNormaDialog1::TInputNormaDialog1(TForm1& form, QWidget* owner)
    : QDialog(owner), m_form(form), m_ranges(PartOf<PortTable>(form).Find<CapacityRanges>())
{
    // Several instances can exist, so the global is cleared only when it points at the one being
    // destroyed.
    connect(this, &QObject::destroyed, [this] {
        if (InputNormaDialog1 == this)
            InputNormaDialog1 = nullptr;
    });
    setObjectName(QStringLiteral("InputNormaDialog1"));
    setWindowTitle(QStringLiteral("Ввод новой расценки"));
    GroupBox1 = ui::named(new QGroupBox(this), "GroupBox1");
    Label1 = ui::named(new QLabel(QStringLiteral("&Код расценки:"), GroupBox1), "Label1");
    Kod_Edit1 = ui::named(new QLineEdit(GroupBox1), "Kod_Edit1");
    Label1->setBuddy(Kod_Edit1);
    EmkostiSpeedButton1 = ui::named(new QToolButton(GroupBox1), "EmkostiSpeedButton1");
    EmkostiSpeedButton1->setText(QStringLiteral("F9"));
    EmkostiSpeedButton1->setToolTip(QStringLiteral("Диапазон емкостей"));
    EmkostiSpeedButton1->setEnabled(false); // until a capacity-range dialog is provided
    auto* row = new QHBoxLayout(GroupBox1);
    row->addWidget(Label1);
    row->addWidget(Kod_Edit1, 1);
    row->addWidget(EmkostiSpeedButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1));
    connect(EmkostiSpeedButton1, &QToolButton::clicked, this, &TInputNormaDialog1::EmkostiSpeedButton1Click);
}

void PrepareInputNormaDialog(TInputNormaDialog1& d, const QString& kod, const QString& baseType, bool tableMode)
{
    d.Kod_Edit1->setText(kod);
    d.TipNB = baseType;
    // Mode decides in OkButton1Click which parser splits the code and whether an existing position
    // is looked for.
    d.Mode = tableMode ? 1 : 0;
    d.setWindowTitle(tableMode ? QStringLiteral("Создание новой таблицы") : QStringLiteral("Ввод новой расценки"));
    d.Label1->setText(tableMode ? QStringLiteral("&Код таблицы:") : QStringLiteral("&Код расценки:"));
    d.EmkostiSpeedButton1->setVisible(!tableMode);
}

void ReadInputNormaDialog(const TInputNormaDialog1& d, QString& kod, PositionKey& key)
{
    // Trimmed in the same way as in OkButton1Click, so the code returned is the text from which
    // the key parts were made.
    kod = d.Kod_Edit1->text().trimmed();
    key.tip = d.TIP;
    key.sbor = d.SBOR;
    key.tabl = d.TABL;
    key.poz = d.POZ;
}

void TInputNormaDialog1::FormActivate()
{
    EmkostiSpeedButton1->setEnabled(m_ranges != nullptr);
    Kod_Edit1->setFocus();
}

bool TInputNormaDialog1::CheckDoubleResurs(const QString& kod, const PositionKey& key) const
{
    return TForm1Lookups(m_form).CheckDoubleResurs(kod, key, windowTitle());
}

void TInputNormaDialog1::OkButton1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString kod = Kod_Edit1->text().trimmed();
    // Without CommonDll or without a code nothing happens: the dialog stays open and shows no
    // message.
    if (!state.CommonDll || kod.isEmpty())
        return;
    // The kind is the first character of the base type code. Indexing needs a non-empty array, so
    // an empty TipNB gives '\0'.
    const QByteArray kindText = TipNB.left(1).toLatin1();
    const char kind = kindText.isEmpty() ? '\0' : kindText[0];
    // A new rate's code is named when malformed; a table's is refused quietly.
    ClGetKod::Parts parts;
    bool good = false;
    if (Mode == 0)
        good = TForm1KodNormativa(m_form).ParseKod(kod, kind, false, parts);
    else
        good = ClGetKod(*state.CommonDll, state.Install.TipNB).SplitKod(kod, kind, false, parts);
    if (!good && Mode == 0)
        ui::messageBox(QStringLiteral("Код ресурса %1 задан неправильно!").arg(kod), windowTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 1, true);
    if (!good)
        return;
    // The duplicate check runs on the local parts, so a refused code leaves TIP, SBOR, TABL and
    // POZ as they were.
    if (Mode == 0 && CheckDoubleResurs(kod, {parts.tip, parts.sbor, parts.tabl, parts.poz}))
        return;
    TIP = parts.tip;
    SBOR = parts.sbor;
    TABL = parts.tabl;
    POZ = parts.poz;
    // The base class is named on purpose: the accept override leads back to this method, and a
    // plain accept() would recurse without end.
    QDialog::accept();
}

void TInputNormaDialog1::accept()
{
    OkButton1Click();
}

void TInputNormaDialog1::EmkostiSpeedButton1Click()
{
    CapacityRanges* ranges = m_ranges;
    if (!ranges)
        return;
    const QString kod = Kod_Edit1->text().trimmed();
    QString text;
    // Something must follow the letter: "С" alone gives the first message, "12" the second, and
    // "С12" passes. The comparison is case-sensitive, so a small letter is refused too.
    if (kod.size() <= 1)
        text = QStringLiteral("Не задан номер сборника!");
    else if (kod.at(0) != u'С' && kod.at(0) != u'Х')
        text = QStringLiteral("Сборник должен начинаться на 'С' (для материалов) или 'Х' (для машин)!");
    if (!text.isEmpty()) {
        ui::messageBox(text, windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return;
    }
    QString chosen;
    // The typed code is replaced only when GetEmkosti returns true.
    if (ranges->GetEmkosti(kod, chosen))
        Kod_Edit1->setText(chosen);
}

void TInputNormaDialog1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // The key follows the button: it does nothing special in table mode, where the button is
    // hidden, nor without capacity ranges, where it is disabled.
    if (event->key() == Qt::Key_F9 && EmkostiSpeedButton1->isVisible() && EmkostiSpeedButton1->isEnabled()) {
        EmkostiSpeedButton1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
