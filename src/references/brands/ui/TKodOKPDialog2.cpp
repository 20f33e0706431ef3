/*
 * Lets the user find and pick one code in a grid over the table that m_chooser opens. SetParams
 * gives the folder and the stored code, and FormActivate must succeed before the dialog is run.
 * The table and the grid are kept on one record: a search or a sort moves the grid to the table's
 * record, and follow() moves the table to the grid's row. OkButton1Click reads the code at that
 * position into m_kod, which GetKodOKP returns.
 */
#include "references/brands/ui/TKodOKPDialog2.h"

#include "platform/grid/ui/GridView.h"
#include "references/brands/FragmentBooks.h"
#include "references/brands/ui/DialogParts.h"

#include "platform/ui/Choice.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

// unitName turns a KEI key into the text of the third column, so whatever it refers to must live
// as long as the dialog.
TKodOKPDialog2::TKodOKPDialog2(std::function<QString(const QByteArray&)> unitName, QWidget* owner)
    : QDialog(owner), m_unitName(std::move(unitName))
{
    setObjectName(QStringLiteral("KodOKPDialog2"));
    setWindowTitle(QStringLiteral("Коды ОКП"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setAccessibleName(QStringLiteral("Коды ОКП"));
    NameMemo1 = new QPlainTextEdit(this);
    NameMemo1->setReadOnly(true);
    NameMemo1->setAccessibleName(QStringLiteral("Наименование"));
    auto* sortBox =
        brands_ui::SortBox(this, QStringLiteral("По наименованию"), SortKodRadioButton1, SortNaimRadioButton1);
    FindGroupBox1 = new QGroupBox(QStringLiteral("Поиск по коду"), this);
    FindEdit1 = new QLineEdit(FindGroupBox1);
    auto* label = new QLabel(QStringLiteral("Текст:"), FindGroupBox1);
    label->setBuddy(FindEdit1);
    auto* findLayout = new QHBoxLayout(FindGroupBox1);
    findLayout->addWidget(label);
    findLayout->addWidget(FindEdit1);
    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(sortBox);
    bottom->addWidget(FindGroupBox1, 1);
    brands_ui::AddButtons(bottom, {OkButton1, CancelButton1, HelpButton1});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(NameMemo1);
    layout->addLayout(bottom);
    connect(SortKodRadioButton1, &QRadioButton::clicked, this, &TKodOKPDialog2::sort);
    connect(SortNaimRadioButton1, &QRadioButton::clicked, this, &TKodOKPDialog2::sort);
    // Find moves the table, and the grid is then set to that record; a record with no row falls
    // back to row 0.
    connect(FindEdit1, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_chooser.Find(text);
        grid::SetCurrentRow(*DBGrid1, std::max(0, m_model->RowOf(m_chooser.Table()->RecNo())));
    });
    connect(OkButton1, &QPushButton::clicked, this, &TKodOKPDialog2::OkButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TKodOKPDialog2::OkButton1Click);
    resize(760, 480);
}

void TKodOKPDialog2::SetParams(const QString& setFolder, const QByteArray& stored)
{
    m_folder = setFolder;
    m_kod = stored;
}

bool TKodOKPDialog2::FormActivate()
{
    if (!m_chooser.Open(m_folder, m_kod))
        return false;
    m_model = new grid::TableModel(this);
    m_model->SetColumns({grid::Column::Computed(QStringLiteral("Код ОКП"),
                                                [](dbf::Table& t) {
                                                    const dbf::Field& f = t.FieldByName("KOD_OKP");
                                                    return FragmentBooks::UnpackCode(f.AsString(), f.Size());
                                                }),
                         grid::Column::Computed(QStringLiteral("Наименование"),
                                                [this](dbf::Table& t) { return m_chooser.FullNameOf(t).trimmed(); }),
                         grid::Column::Computed(QStringLiteral("Ед. изм."), [this](dbf::Table& t) {
                             return m_unitName(t.FieldByName("KEI").AsString());
                         })});
    m_model->Open(*m_chooser.Table());
    m_model->SetIndex(QStringLiteral("KODOKP_IND"));
    grid::SetUpView(*DBGrid1, *m_model);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Connected after SetUpView because a Qt view gets a new selection model when its model is
    // set.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TKodOKPDialog2::follow);
    grid::SetCurrentRow(*DBGrid1, std::max(0, m_model->RowOf(m_chooser.Table()->RecNo())));
    // Fills the memo even if setting the row above changed nothing and so sent no signal.
    follow();
    DBGrid1->setFocus();
    return true;
}

void TKodOKPDialog2::sort()
{
    const bool byName = SortNaimRadioButton1->isChecked();
    // Taken before the order changes: record 40 may be row 2 by code and row 15 by name, and
    // RowOf(40) finds it in either order.
    const quint32 recNo = m_chooser.Table()->RecNo();
    m_chooser.SetSortByName(byName);
    // The chooser words the title, so it is asked after SetSortByName.
    FindGroupBox1->setTitle(m_chooser.SearchTitle());
    m_model->SetIndex(byName ? QStringLiteral("NAIM_IND") : QStringLiteral("KODOKP_IND"));
    grid::SetCurrentRow(*DBGrid1, std::max(0, m_model->RowOf(recNo)));
    DBGrid1->setFocus();
}

// With no row selected the table stays put and the memo shows the name the chooser gives for its
// present position.
void TKodOKPDialog2::follow()
{
    const int row = grid::CurrentRow(*DBGrid1);
    if (row >= 0)
        m_model->GotoRow(*m_chooser.Table(), row);
    NameMemo1->setPlainText(m_chooser.GetFullName());
}

void TKodOKPDialog2::OkButton1Click()
{
    // Puts the table on the selected row; the code is then read before Close ends the use of the
    // table.
    follow();
    m_kod = m_chooser.GetKodOKP();
    m_chooser.Close();
    accept();
}

// Enter acts on release, and only when the focused child lets the event pass up to the dialog; it
// then does the same as OK.
void TKodOKPDialog2::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OkButton1Click();
        return;
    }
    QDialog::keyReleaseEvent(event);
}
