#pragma once
// The keys of TR_CALC\ktr.dbf (TTransportCalcDialog1::GenerateID): the first
// positive number not yet taken as an ID, within the numbers the width of ID
// holds (w nines). The taken keys are read once, from the table as it stands;
// every key given out counts as taken, and a freed one may be given again.
//
// May call: the dBASE engine, the open-base class.

#include <QByteArray>
#include <QSet>
#include <QString>

#include <memory>

class TForm1;
namespace dbf {
class Table;
}

// A handle of its own on a table file, in record order. Throws dbf::DbfError.
std::unique_ptr<dbf::Table> OpenPlainTable(const QString& path);
// ktr.dbf of the open base on KTRVR_IND (number, kind, region), as the region
// look-up reads it; false when it cannot be opened (a box said why).
bool OpenKtrForLookup(const TForm1& form, std::unique_ptr<dbf::Table>& table);

class TrCalcIds {
public:
    // The keys of the table's rows, deleted ones aside; the cursor is kept.
    explicit TrCalcIds(dbf::Table& table);

    // The next free key, now taken; empty when every key is taken.
    QByteArray GenerateID();
    // The same; when every key is taken the command stops with
    // "Ошибка при генерации ID!" (ELocException), so no row is stored
    // without a key.
    QByteArray TakeID();
    // A key no row holds any longer.
    void Free(QByteArrayView id);

private:
    QSet<qint64> m_used;
    qint64 m_next = 1; // no free key below it
    qint64 m_max = 0;
};
