#pragma once
// The model of the positions grid DBGrid1: the grid kit's model over the
// positions file, showing what O_POZ_Table shows (the current collection's
// main rows in the table's order). It reads through a handle of its own, so
// painting never moves O_POZ_Table nor touches the current-position record;
// rows and the table's records map both ways.

#include "domain/PositionKey.h"
#include "platform/grid/TableModel.h"
#include "positions/PositionColumns.h"

#include <array>

class TForm1;

namespace dbf {
class Table;
}

class PositionsGrid {
public:
    explicit PositionsGrid(QObject* parent = nullptr) : m_model(parent) {}

    grid::TableModel& Model() { return m_model; }
    // The columns of the norm grid, one a row of `table`, titled for norms
    // (ListColumnTitles takes the titles); a cell a column's `mismatch`
    // flags is painted in `mismatchForeground`.
    void SetColumns(TForm1& form, const QVariant& mismatchForeground = {},
                    const std::vector<PositionColumn>& table = PositionColumns());
    // The four counts of a resource key; zeros without the index.
    static std::array<int, 4> WorkKindCounts(TForm1& form, const PositionKey& key);

    // The rows of O_POZ_Table: its file, index, range and filter.
    void Follow(dbf::Table& positions, const QList<QByteArray>& range, const QByteArray& filter);
    // The rows of O_POZ_Table in the ordinal-number order (NPTSTP_IND), as
    // the record list OrdinalRecNos gives.
    void FollowOrdinal(dbf::Table& positions, const QByteArray& tip, const QByteArray& sbor,
                       const QByteArray& rowLetter, const QByteArray& tablPrefix);
    // The main rows (ROST = rowLetter; TABL beginning with tablPrefix when it
    // is given) of one collection of a positions file, in the order of
    // NPTSTP_IND ("NP0+NP1+TIP+SBOR+TABL+POZ", equal keys by record number):
    // the collection's range of TSTPR_IND sorted in memory, never a pass
    // over the whole file. Throws dbf::DbfError.
    static std::vector<quint32> OrdinalRecNos(const QString& path, const QByteArray& tip, const QByteArray& sbor,
                                              const QByteArray& rowLetter, const QByteArray& tablPrefix);
    void Close() { m_model.Close(); }
    // The row of the record the table stands on; -1 when it shows none.
    int RowOf(const dbf::Table& positions) const;
    // Moves the table to a row's record; false when there is none.
    bool GotoRow(dbf::Table& positions, int row) const { return m_model.GotoRow(positions, row); }
    // The records of rows, in the order given.
    std::vector<quint32> RecNos(const QList<int>& rows) const;

private:
    grid::TableModel m_model;
};
