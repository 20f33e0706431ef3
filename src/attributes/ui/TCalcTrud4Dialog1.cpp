#include "attributes/ui/TCalcTrud4Dialog1.h"

#include "core/WString.h"
#include "core/ui/PointOnly.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Named.h"
#include "platform/ui/Placement.h"
#include "undo/RunCommand.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The count column's editor: a "," typed becomes ".".
class PointDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            PointOnly(edit);
        return w;
    }
};

QString totalText(long double value)
{
    const QString text = WString::FloatToStr(value);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

} // namespace

TCalcTrud4Dialog1::TCalcTrud4Dialog1(TForm1& form, QWidget* owner)
    : QDialog(owner), m_form(form), m_state(PartOf<MainWindowState>(form)), m_ranks(m_state.Base, &m_state.ChangeCount)
{
    setObjectName(QStringLiteral("CalcTrud4Dialog1"));
    setWindowTitle(TCalcTrud4::kCaption);
    StringGrid1 = ui::named(new QTableWidget(0, 3, this), "StringGrid1");
    StringGrid1->setAccessibleName(QStringLiteral("Разряды"));
    StringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Разряд"), QStringLiteral("Кол-во\nмех-ов"), QStringLiteral("Тариф")});
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(21);
    StringGrid1->horizontalHeader()->setFixedHeight(38);
    StringGrid1->setColumnWidth(0, 54);
    StringGrid1->setColumnWidth(1, 74);
    StringGrid1->setColumnWidth(2, 84);
    StringGrid1->setItemDelegateForColumn(1, new PointDelegate(StringGrid1));
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Trud4Panel1 = ui::named(new QLabel(this), "Trud4Panel1");
    Trud4Panel1->setToolTip(QStringLiteral("Суммарное количество механизаторов"));
    C4Panel1 = ui::named(new QLabel(this), "C4Panel1");
    C4Panel1->setToolTip(QStringLiteral("З/п механизаторов"));
    OkButton1 = ui::named(new QPushButton(QStringLiteral("Принять"), this), "OkButton1");
    CancelButton1 = ui::named(new QPushButton(QStringLiteral("Отменить"), this), "CancelButton1");
    for (QPushButton* b : {OkButton1, CancelButton1})
        b->setAutoDefault(false);

    auto* status = new QHBoxLayout;
    status->addWidget(Trud4Panel1, 1);
    status->addWidget(C4Panel1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton1);
    buttons->addWidget(CancelButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(status);
    layout->addLayout(buttons);
    resize(260, 330);

    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(StringGrid1, &QTableWidget::itemChanged, this, [this] {
        if (!m_loading)
            CalcItog();
    });
}

TCalcTrud4Dialog1::~TCalcTrud4Dialog1()
{
    m_ranks.Close();
}

void TCalcTrud4Dialog1::SetParams(const PositionKey& machine)
{
    m_machine = machine;
}

void TCalcTrud4Dialog1::GetResults(long double& number, long double& wage) const
{
    number = m_number;
    wage = m_wage;
}

void TCalcTrud4Dialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TCalcTrud4Dialog1::FormActivate()
{
    if (m_activated)
        return;
    m_activated = true;
    TCalcTrud4::Ranks ranks;
    if (!m_ranks.LoadRazryady(m_machine, ranks)) {
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    m_tariffs = ranks.tariffs;
    m_loading = true;
    StringGrid1->setRowCount(int(ranks.tariffs.size()));
    const QColor skyBlue(0xA6, 0xCA, 0xF0), grey(230, 230, 230);
    for (int r = 0; r < ranks.tariffs.size(); ++r) {
        auto* number = new QTableWidgetItem(QStringLiteral("%1").arg(r + 1, 2, 10, QLatin1Char('0')));
        number->setFlags(Qt::ItemIsEnabled);
        number->setTextAlignment(Qt::AlignCenter);
        number->setBackground(skyBlue);
        auto* tariff = new QTableWidgetItem(ranks.tariffs[r]);
        tariff->setFlags(Qt::ItemIsEnabled);
        tariff->setBackground(grey);
        tariff->setForeground(Qt::black);
        StringGrid1->setItem(r, 0, number);
        StringGrid1->setItem(r, 1,
                             new QTableWidgetItem(m_shownCounts ? m_shownCounts->value(r) : ranks.counts.value(r)));
        StringGrid1->setItem(r, 2, tariff);
    }
    m_loading = false;
    if (!ranks.tariffs.isEmpty())
        StringGrid1->setCurrentCell(0, 1);
    StringGrid1->setFocus();
    CalcItog();
}

QStringList TCalcTrud4Dialog1::counts() const
{
    QStringList list;
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        list.append(StringGrid1->item(r, 1) ? StringGrid1->item(r, 1)->text() : QString());
    return list;
}

void TCalcTrud4Dialog1::CalcItog()
{
    TCalcTrud4::CalcItog(counts(), m_tariffs, m_number, m_wage);
    Trud4Panel1->setText(QStringLiteral(" Кол. мех.=") + totalText(m_number));
    C4Panel1->setText(QStringLiteral(" З/п=") + totalText(m_wage));
}

void TCalcTrud4Dialog1::OkButton1Click()
{
    if (!m_activated || m_tariffs.isEmpty())
        return;
    CalcItog();
    m_counts = counts();
    if (!m_store) {
        accept();
        return;
    }
    const QString norm = TForm1KodNormativa(m_form).MakeKodNormativa(m_machine);
    bool saved = false;
    RunCommand(m_form, TCalcTrud4::kCaption, [&] { saved = m_ranks.SaveRazryady(m_machine, norm, counts()); });
    if (saved)
        accept();
}

bool CalcTrud4Dialogs::CalcTrud4Dialog(const PositionKey& machine, QPoint anchor, bool store, long double& number,
                                       long double& wage, QStringList& counts)
{
    // Over the dialog that asked (the position editor), else the window.
    QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : m_owner;
    TCalcTrud4Dialog1 dialog(m_form, owner);
    dialog.SetParams(machine);
    dialog.SetStore(store);
    if (!store && !counts.isEmpty())
        dialog.SetCounts(counts);
    dialog.adjustSize();
    ui::placeWindow(dialog, QPoint(anchor.x() - dialog.frameGeometry().width(), anchor.y()), owner);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.GetResults(number, wage);
    counts = dialog.GetCounts();
    return true;
}
