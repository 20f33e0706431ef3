/*
 * Lists each collection of the open base once and makes the chosen one current. FormActivate fills
 * the chooser's model before the dialog is run, and acceptRow turns the chosen row back into a TIP
 * and SBOR pair for TForm1Sbornik. The grid, the buttons and the result handling belong to the
 * chooser member; the dialog lays them out and exposes them under its own names.
 */
#include "mainwindow/sbornik/ui/TSelectSbornikDialog1.h"

#include "core/base/CodePage.h"
#include "core/base/StoredPath.h"
#include "core/WDbfFile.h"
#include "ground/TForm1.h"
#include "mainwindow/sbornik/TForm1Sbornik.h"
#include "platform/dbf/DbfError.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TSelectSbornikDialog1* SelectSbornikDialog1 = nullptr;

TSelectSbornikDialog1::TSelectSbornikDialog1(TForm1& form, QWidget* owner)
    : QDialog(owner), m_form(form),
      m_chooser(*this, ChoiceResult, {"StringGrid1", "NextButton1", "PrevButton1", "CancelButton1"})
{
    // Clears the global only if it points to this instance, so a short-lived dialog going away
    // leaves the start-up one registered.
    connect(this, &QObject::destroyed, [this] {
        if (SelectSbornikDialog1 == this)
            SelectSbornikDialog1 = nullptr;
    });
    setObjectName(QStringLiteral("SelectSbornikDialog1"));
    setWindowTitle(QStringLiteral("Выбор сборника"));
    m_chooser.Model().SetColumns({
        grid::Column::Field(QStringLiteral("TIP"), QStringLiteral("Тип")),
        grid::Column::Computed(QStringLiteral("Наименование сборника"),
                               [](dbf::Table& row) { return row.FieldByName("NAIM").AsText().trimmed(); }),
    });
    m_chooser.SetAccept([this](int row) { return acceptRow(row); });
    StringGrid1 = m_chooser.Grid();
    StringGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    PrevButton1 = m_chooser.BackButton();
    NextButton1 = m_chooser.NextButton();
    CancelButton1 = m_chooser.CancelButton();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {PrevButton1, NextButton1, CancelButton1})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(buttons);
    resize(640, 480);

    // The window's command reads the result and never closes the chooser.
    connect(this, &QDialog::finished, this, [this] { m_chooser.Finish(); });
}

void TSelectSbornikDialog1::FormActivate()
{
    m_chooser.Start();
    m_chooser.Model().Close();
    WDbfFile::TablePtr table;
    const QString path =
        StoredPath::withSlash(StoredPath::resolve(m_form.Install.PathNB)) + QStringLiteral("ZEN/n_knig.dbf");
    // The TIP+SBOR order puts rows of one collection next to each other, which the comparison with
    // the previous key below relies on.
    if (WDbfFile().OpenEx(table, path, 1, true, {{"TS_IND", "TIP+SBOR", "TIP"}}, QStringLiteral("TS_IND"))) {
        try {
            // The first name row of each collection.
            std::vector<quint32> recNos;
            QByteArray last;
            for (table->First(); !table->Eof(); table->Next()) {
                const QByteArray key = table->FieldByName("TIP").AsString() + table->FieldByName("SBOR").AsString();
                // Keys A1, A1, A2 keep the first and third record: only a change of key adds a
                // row.
                if (key == last)
                    continue;
                last = key;
                recNos.push_back(table->RecNo());
            }
            m_chooser.Model().Open(*table);
            m_chooser.Model().SetRecNos(std::move(recNos));
        } catch (const dbf::DbfError&) {
            // A table that cannot be read leaves the list empty and the dialog still usable for
            // going back or cancelling.
            m_chooser.Model().Close();
        }
        WDbfFile().Close(table);
    }
    m_chooser.GotoRemembered();
}

// Returns the row when the collection became current. A record that cannot be read, or any result
// of SelectSbornik other than 1, gives nullopt and so refuses the row.
std::optional<int> TSelectSbornikDialog1::acceptRow(int row)
{
    QByteArray tip, sbor;
    const bool read = m_chooser.Model().ReadRecord(row, [&](dbf::Table& record) {
        tip = record.FieldByName("TIP").AsString();
        sbor = record.FieldByName("SBOR").AsString();
    });
    if (!read || TForm1Sbornik(m_form).SelectSbornik(tip, sbor) != 1)
        return std::nullopt;
    return row;
}

void TSelectSbornikDialog1::NextButton1Click()
{
    m_chooser.Next();
}

int TSelectSbornikDialog1::RowCount() const
{
    return m_chooser.RowCount();
}

QString TSelectSbornikDialog1::CellText(int row, int column) const
{
    return m_chooser.CellText(row, column);
}
