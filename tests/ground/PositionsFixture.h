#pragma once
// A small positions table (ZEN\o_poz.dbf layout, the fields these tests use)
// made through the table writer and the engine.

#include "core/TCreateDbfTable.h"
#include "core/WDbfFile.h"
#include "platform/base/CodePage.h"

#include <QList>

namespace testing_support {

struct PositionRow {
    QString tip, sbor, tabl, poz, rost, naim;
};

// Creates the table at path and appends the rows (texts stored in code page 866).
inline void makePositions(const QString& path, const QList<PositionRow>& rows)
{
    TCreateDbfTable create;
    create.SetFileName(path);
    for (auto [name, size] : {std::pair{"TIP", 1},
                              {"SBOR", 3},
                              {"TABL", 3},
                              {"POZ", 3},
                              {"ROST", 1},
                              {"NAIM", 40},
                              {"DATETIME", 18},
                              {"USERNAME", 30},
                              {"EMAIL", 30}})
        create.AddField(name, 0, size);
    create.Create();
    WDbfFile::TablePtr table;
    WDbfFile().Open(table, path, 0);
    for (const PositionRow& r : rows) {
        table->Append();
        table->FieldByName("TIP").SetAsText(r.tip);
        table->FieldByName("SBOR").SetAsText(r.sbor);
        table->FieldByName("TABL").SetAsText(r.tabl);
        table->FieldByName("POZ").SetAsText(r.poz);
        table->FieldByName("ROST").SetAsText(r.rost);
        table->FieldByName("NAIM").SetAsText(r.naim);
        table->Post();
    }
    WDbfFile().Close(table);
}

// Opens the table on the index TSTPR_IND.
inline WDbfFile::TablePtr openPositions(const QString& path)
{
    WDbfFile::TablePtr table;
    WDbfFile().OpenEx(table, path, 0, true, {{"TSTPR_IND", "TIP+SBOR+TABL+POZ+ROST", ""}}, "TSTPR_IND");
    return table;
}

} // namespace testing_support
