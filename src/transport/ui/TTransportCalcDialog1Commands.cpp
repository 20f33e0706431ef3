// The book-wide commands of the book window: calculate all, the check, the
// clone to other regions, the import from another base and the list of the
// numbers in use.

#include "transport/ui/TTransportCalcDialog1.h"

#include "collections/Protocols.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "openbase/ui/OpenBaseDialogs.h"
#include "platform/dbf/Table.h"
#include "platform/grid/TableModel.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Named.h"
#include "transport/TransportBookCommands.h"
#include "transport/ui/TListTrCalcDialog1.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

// Runs after PopupMenu2 exists, because the book-wide items are appended below the items already
// in it. The button and the speed button share their handlers with the menu, so a change in a
// handler reaches both ways of starting the command.
void TTransportCalcDialog1::makeBookCommands()
{
    ProverkaButton1 = ui::named(new QPushButton(QStringLiteral("Проверка"), this), "ProverkaButton1");
    ProverkaButton1->setAutoDefault(false);
    CalcAllSpeedButton1 = ui::named(new QToolButton(this), "CalcAllSpeedButton1");
    CalcAllSpeedButton1->setText(QStringLiteral("∑"));
    CalcAllSpeedButton1->setToolTip(QStringLiteral("Рассчитать калькуляции"));
    CalcAllSpeedButton1->setAccessibleName(QStringLiteral("Рассчитать калькуляции"));
    PopupMenu2->addSeparator();
    const auto item = [this](const char* name, const QString& text) {
        QAction* a = PopupMenu2->addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    ListTrCalcItem1 = item("ListTrCalcItem1", QStringLiteral("Сравнение номеров транспортных калькуляций..."));
    CloneTrCalcItem1 = item("CloneTrCalcItem1", TransportBookCommands::CloneCaption({}));
    CalcAllItem1 = item("CalcAllItem1", QStringLiteral("Рассчитать калькуляции..."));
    ImportTrCalcFromOthersNBItem1 =
        item("ImportTrCalcFromOthersNBItem1", QStringLiteral("Импортировать транспортные калькуляции из другой НБ..."));
    connect(ProverkaButton1, &QPushButton::clicked, this, [this] { ProverkaButton1Click(); });
    connect(CalcAllSpeedButton1, &QToolButton::clicked, this, [this] { CalcAllItem1Click(); });
    connect(CalcAllItem1, &QAction::triggered, this, [this] { CalcAllItem1Click(); });
    connect(CloneTrCalcItem1, &QAction::triggered, this, [this] { CloneTrCalcItem1Click(); });
    connect(ImportTrCalcFromOthersNBItem1, &QAction::triggered, this, [this] { ImportTrCalcFromOthersNBItem1Click(); });
    connect(ListTrCalcItem1, &QAction::triggered, this, [this] { ListTrCalcItem1Click(); });
}

void TTransportCalcDialog1::updateBookCommands()
{
    // The calculate and clone commands work from the listed rows, so an empty list switches them
    // off. Import is the reverse case and is offered just when nothing is listed.
    const bool calcs = KtrRows() > 0;
    CalcAllItem1->setEnabled(calcs);
    CalcAllSpeedButton1->setEnabled(calcs);
    CloneTrCalcItem1->setEnabled(calcs);
    // A book that lists a calculation has rows; else ask the file, whatever the filter.
    ImportTrCalcFromOthersNBItem1->setEnabled(!calcs && m_book.IsOpen() &&
                                              TransportBookCommands(m_form, m_book).CanImport());
}

// Reads RAYON from the record under the cursor, not from the region box, so it also works while
// all regions are listed. The result is empty when the list is closed or has no current row.
QString TTransportCalcDialog1::currentRayon() const
{
    QString rayon;
    const QModelIndex current = DBGrid2->currentIndex();
    if (m_calcs->IsOpen() && current.isValid())
        m_calcs->ReadRecord(current.row(),
                            [&rayon](dbf::Table& r) { rayon = r.FieldByName(u"RAYON").AsText().trimmed(); });
    return rayon;
}

void TTransportCalcDialog1::openLists()
{
    // When the book is not open or its table cannot be watched, the lists stay as they are and no
    // filter is set.
    if (!m_book.IsOpen() || !m_calcs->OpenWatched(m_book.Table()))
        return;
    m_calcs->SetIndex(QStringLiteral("KTR_IND"));
    m_elements->Open(m_book.Path());
    // The element list is opened with an empty record list first; SetKtrFilter comes last because
    // it needs both lists open.
    m_elements->SetRecNos({});
    SetKtrFilter();
}

void TTransportCalcDialog1::CalcAllItem1Click()
{
    if (KtrRows() == 0)
        return;
    // Row 0 of the region box stands for no restriction, so index 0 and index -1 both pass an
    // empty region; index 2 passes m_rayons[2].RAYON.
    const int i = RayonComboBox1->currentIndex();
    TransportBookCommands commands(m_form, m_book);
    const QByteArray last = commands.CalcAllItem1Click(commands.ListedKtr(i > 0 ? m_rayons.value(i).RAYON : QString()));
    // The grid drops what it has read before the cursor is placed, so the rows show the calculated
    // values. The cursor goes to the calculation the command returned.
    m_calcs->Invalidate();
    LocateKtr(last);
    KTR_Table2AfterScroll();
    DBGrid2->setFocus();
}

void TTransportCalcDialog1::ProverkaButton1Click()
{
    if (!m_book.IsOpen())
        return;
    const int i = RayonComboBox1->currentIndex();
    TransportBookCommands commands(m_form, m_book);
    commands.ProverkaButton1Click(commands.ListedKtr(i > 0 ? m_rayons.value(i).RAYON : QString()), &m_protocols);
    if (KtrRows() > 0)
        DBGrid2->setCurrentIndex(m_calcs->index(0, 0));
    KTR_Table2AfterScroll();
}

void TTransportCalcDialog1::CloneTrCalcItem1Click()
{
    if (KtrRows() == 0 || !m_dialogs)
        return;
    // The ID is taken before the clone, since the command can add records and a row number would
    // then point elsewhere.
    const QByteArray current = CurrentKtrId();
    TransportBookCommands(m_form, m_book).CloneTrCalcItem1Click(currentRayon(), *m_dialogs);
    LocateKtr(current);
    KTR_Table2AfterScroll();
}

void TTransportCalcDialog1::ImportTrCalcFromOthersNBItem1Click()
{
    TransportBookCommands commands(m_form, m_book);
    if (!m_book.IsOpen() || !commands.CanImport())
        return;
    OpenBaseDialogs bases(m_form, this);
    bool closed = false;
    // The callback closes both lists when the import asks for it, so they do not hold the book
    // while it is replaced. The flag tells an import that got that far from one that ended
    // earlier: only then are the lists opened again.
    commands.ImportTrCalcFromOthersNBItem1Click(bases, m_regions, [&] {
        closed = true;
        m_elements->Close();
        m_calcs->Close();
    });
    if (closed)
        openLists();
    UpdateButtons();
}

void TTransportCalcDialog1::ListTrCalcItem1Click()
{
    TListTrCalcDialog1 dialog(this);
    dialog.SetParams(PartOf<MainWindowState>(m_form).Install.PathNB, m_book.Path());
    ui::execDialog(dialog);
}
