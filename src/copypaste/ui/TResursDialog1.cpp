/*
 * Fills a list with resource positions read from the base and hands back the code of the chosen
 * one. The table is read afresh at each showing; typing afterwards only hides or shows lines
 * already loaded. Each line keeps its code as item data, which both the filter and the result
 * read. SetParams has to come before the dialog is shown, because the type letters and the initial
 * search text are taken from the stored parameters at that moment.
 */
#include "copypaste/ui/TResursDialog1.h"

#include "core/WDbfFile.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TResursDialog1::TResursDialog1(TForm1& form, QWidget* owner) : QDialog(owner), m_form(form)
{
    setObjectName(QStringLiteral("ResursDialog1"));
    setWindowTitle(QStringLiteral("Выбор ресурса"));
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    SearchEdit1 = new QLineEdit(this);
    SearchEdit1->setObjectName(QStringLiteral("SearchEdit1"));
    ResursListBox1 = new QListWidget(this);
    ResursListBox1->setObjectName(QStringLiteral("ResursListBox1"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Выбрать"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("OkButton1"));
    buttons->addButton(QStringLiteral("Отменить"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelButton1"));
    layout->addWidget(SearchEdit1);
    layout->addWidget(ResursListBox1);
    layout->addWidget(buttons);
    // Without a visible current line the button does nothing and the dialog stays open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (!GetSelectedKod().isEmpty())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ResursListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(SearchEdit1, &QLineEdit::textChanged, this, &TResursDialog1::ApplySearch);
}

void TResursDialog1::SetParams(const ResursDialogParams& params)
{
    m_params = params;
}

QString TResursDialog1::GetSelectedKod() const
{
    // A current line that the filter has hidden counts as no choice.
    const QListWidgetItem* item = ResursListBox1->currentItem();
    return item && !item->isHidden() ? item->data(Qt::UserRole).toString() : QString();
}

void TResursDialog1::showEvent(QShowEvent* event)
{
    Fill();
    SearchEdit1->setText(m_params.Search);
    // Called directly because setText emits textChanged only when the text differs: with an
    // unchanged box the fresh lines would stay unfiltered and none would be made current.
    ApplySearch(m_params.Search);
    QDialog::showEvent(event);
}

void TResursDialog1::Fill()
{
    ResursListBox1->clear();
    // The letter "а" is offered in any case; with TipC and TipT set, for example, the string
    // becomes "аспт".
    QString letters = QStringLiteral("а");
    if (m_params.TipC)
        letters += QStringLiteral("сп");
    if (m_params.TipX)
        letters += u'х';
    if (m_params.TipZ)
        letters += u'з';
    if (m_params.TipT)
        letters += u'т';
    WDbfFile::TablePtr t;
    if (!WDbfFile().Open(t, m_form.Base.File(schema::TableId::OPoz).str(), 1))
        return;
    const TForm1KodNormativa kods(m_form);
    // Asked once for the whole table: with NAIM_W the name is decoded as ANSI, otherwise NAIM is
    // decoded as OEM.
    const bool wide = t->FindField("NAIM_W") != nullptr;
    for (t->First(); !t->Eof(); t->Next()) {
        if (t->FieldByName("ROST").AsString() != m_form.RowLetterFirst)
            continue;
        const QByteArray tip = t->FieldByName("TIP").AsString().left(1);
        if (!letters.contains(CodePage::fromOem(tip).toLower()))
            continue;
        const QString kod = kods.MakeKodNormativa({tip, KeyPart3(t->FieldByName("SBOR").AsString()),
                                                   KeyPart3(t->FieldByName("TABL").AsString()),
                                                   KeyPart3(t->FieldByName("POZ").AsString())})
                                .trimmed();
        const QString naim = wide ? CodePage::fromAnsi(t->FieldByName("NAIM_W").AsString())
                                  : CodePage::fromOem(t->FieldByName("NAIM").AsString());
        auto* item = new QListWidgetItem(kod + QStringLiteral("  ") + naim.trimmed(), ResursListBox1);
        item->setData(Qt::UserRole, kod);
    }
    WDbfFile().Close(t);
}

void TResursDialog1::ApplySearch(const QString& text)
{
    // The start of the code is compared, not the name, and case is ignored; an empty box matches
    // every line.
    const QString start = text.trimmed().toLower();
    QListWidgetItem* first = nullptr;
    for (int i = 0; i < ResursListBox1->count(); ++i) {
        QListWidgetItem* item = ResursListBox1->item(i);
        const bool shown = item->data(Qt::UserRole).toString().toLower().startsWith(start);
        item->setHidden(!shown);
        if (shown && !first)
            first = item;
    }
    // With no match this is null, which clears the choice.
    ResursListBox1->setCurrentItem(first);
}
