/*
 * Lets the user pick one unit of measure from a grid over the table that m_chooser opens.
 * SetParams must come before FormActivate, and FormActivate must succeed before the dialog is run.
 * GetKei returns the key given to SetParams until choose() replaces it with the selected one.
 */
#include "references/brands/ui/TEdIzmDialog1.h"

#include "platform/grid/ui/GridView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

TEdIzmDialog1::TEdIzmDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("EdIzmDialog1"));
    setWindowTitle(QStringLiteral("Единицы измерения"));
    setWindowFlag(Qt::Tool);
    DBGrid1 = new QTableView(this);
    DBGrid1->setAccessibleName(QStringLiteral("Единицы измерения"));
    // Keys reach eventFilter before the grid, so Enter and the quick jump come ahead of the grid's
    // own key handling.
    DBGrid1->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TEdIzmDialog1::choose);
    resize(300, 420);
}

void TEdIzmDialog1::SetParams(const QString& baseType, const QString& baseFolder, const QString& dictionaries,
                              const QByteArray& kei)
{
    m_baseType = baseType;
    m_baseFolder = baseFolder;
    m_dictionaries = dictionaries;
    m_kei = kei;
}

bool TEdIzmDialog1::FormActivate()
{
    if (!m_chooser.Open(m_baseType, m_baseFolder, m_dictionaries, m_kei))
        return false;
    dbf::Table& t = *m_chooser.Table();
    m_model = new grid::TableModel(this);
    // ED_IZ_W is shown when the table has that field, otherwise ED_IZ.
    const bool windows = t.FindField("ED_IZ_W") != nullptr;
    m_model->SetColumns({windows ? grid::Column::Field(QStringLiteral("ED_IZ_W"), QStringLiteral("Единицы измерения"))
                                 : grid::Column::Field(QStringLiteral("ED_IZ"), QStringLiteral("Единицы измерения"))});
    m_model->Open(t);
    m_model->SetIndex(QStringLiteral("ED_IZ_IND"));
    grid::SetUpView(*DBGrid1, *m_model);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    grid::SetCurrentRow(*DBGrid1, std::max(0, m_model->RowOf(t.RecNo())));
    DBGrid1->setFocus();
    return true;
}

void TEdIzmDialog1::choose()
{
    const int row = grid::CurrentRow(*DBGrid1);
    if (row < 0 || !m_model->GotoRow(*m_chooser.Table(), row))
        return;
    // The key is read before Close, while the table still stands on the chosen record.
    m_kei = m_chooser.GetKei();
    m_chooser.Close();
    accept();
}

bool TEdIzmDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress && m_model) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            choose();
            return true;
        }
        const QString typed = key->text();
        // Jump moves the table, and the grid then follows by record number. A key without exactly
        // one character, such as an arrow, or a failed jump falls through to the normal handling.
        if (typed.size() == 1 && m_chooser.Jump(typed.front())) {
            grid::SetCurrentRow(*DBGrid1, std::max(0, m_model->RowOf(m_chooser.Table()->RecNo())));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
