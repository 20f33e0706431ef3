#pragma once
// TDataDriverAdjust: the adjustments of the open base as the editor changes
// them. Binding copies the base's Popravki\Obp.dbf (the adjustments) and
// Popravki\Dbp.dbf (their code ranges) into a private session folder, in the
// full declared layout (a table the base lacks starts empty); every change goes
// to those copies, the pending changes. Save puts the copies in place of the
// base's tables in one command of the runner; Undo copies them from the base
// again.
//
// Stored form (docs/FORMATS.md): Obp has one row an adjustment, ID a decimal
// text, NN_POZ its order number, right-aligned with one decimal, and its main
// attributes; Dbp one row a range, the key parts as in the positions' keys, a
// part a bound leaves open 0x01 bytes in a lower bound and 0xFF in an upper
// one; Rbp, Nbp and Cbp the resources, accrual values and price cells, rows
// of the ID in entry order.
//
// 1. The session's Obp stands on NN_IND unless a caller switches the tag for
//    a walk and switches it back.
// 2. A stored row has an ID above 0, unique in the session; its ranges are the
//    Dbp rows of that ID.
// 3. Nothing of the base is written but by Save.

#include "adjustments/Adjustment.h"
#include "platform/dbf/Table.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

class OpenBase;
class TForm1;

namespace BasAdjust {

class TAdjustGlobalParametrs;

class TDataDriverAdjust {
public:
    static inline const QString kCaption = QStringLiteral("Базовые поправки"); // the undo step of Save

    TDataDriverAdjust(OpenBase& base, TAdjustGlobalParametrs& params);
    ~TDataDriverAdjust();
    TDataDriverAdjust(const TDataDriverAdjust&) = delete;
    TDataDriverAdjust& operator=(const TDataDriverAdjust&) = delete;

    // Fills the parameters' lists (units of the base's units table, the
    // determinants of DOP\Opred.dbf, the accruals of the kind's DOP\h00_*.dbf)
    // and makes the session from the base. Throws dbf::DbfError or
    // std::runtime_error.
    void Bind();
    bool IsBound() const { return m_obp.Active(); }
    // The session's adjustments table (the grid's rows). Requires: IsBound().
    dbf::Table& Table() { return m_obp; }

    // The record numbers of the session's rows in NN_IND order.
    std::vector<quint32> RowsInOrder();

    void ReadAdjustment(int id, TAdjustment& out);
    // The adjustment of the table's current row; mId 0 for a row not stored.
    void ReadCurrent(TAdjustment& out);
    // A new row after the last order number, with a new ID (the one given is
    // ignored), and its ranges; the table stands on it. False when the code
    // is refused (CheckCode).
    bool InsertAdjustment(const TAdjustment& adjustment);
    // Code, name, note and ranges of the stored one with the same mId.
    void UpdateAdjustment(const TAdjustment& adjustment);
    // Each part of the stored one with the ID replaced.
    void SaveRanges(int id, const TRange& ranges);
    void SaveGeneral(int id, const TGeneral& general);
    void SaveResources(int id, const std::vector<TResource>& resources);
    void SaveAccruals(int id, const std::map<int, TNach>& nach);

    // 0: the code is free; 1: an adjustment other than ownId has it; 2:
    // refused without a word (empty, or too long for KOD).
    char CheckCode(const QString& code, int ownId);
    // Sets the code of the row `recno`; the check is the caller's.
    void SetCode(quint32 recno, const QString& code);
    void SetName(quint32 recno, const QString& name);
    void SetNote(quint32 recno, const QString& note);
    // The first row whose KOD is not below the text in code order (the last
    // row when every code is below it); 0 for an empty table.
    quint32 FindNearestCode(const QString& text);
    // Order numbers 1, 2, 3 ... in code order.
    void SortByCode();

    // The order number of the row `recno`; NaN when NN_POZ is empty.
    double Order(quint32 recno);
    void SetOrder(quint32 recno, double order);
    // The row of the ID and its ranges, resources, accruals and price cells.
    // False when there is no such row.
    bool DeleteAdjustment(int id);
    // The session as it stands now, to come back to with BackToMark (one
    // mark at a time: a second Mark replaces it).
    void Mark();
    void BackToMark();

    // Every adjustment of the session into one adjustment file (XML, UTF-8,
    // docs/FORMATS.md), written under a temporary name and renamed. A code's
    // printable form comes from `printable` (none: not written). Throws
    // std::runtime_error.
    using CodePrinter = std::function<QString(const CcKodSplit&, bool resource)>;
    void ExportFile(const QString& path, const CodePrinter& printable = {});
    // The adjustments of a file into the session: mode 0 adds those whose code
    // the session lacks, 1 also replaces those it has (keeping their ID), 2
    // removes every adjustment first. A file that cannot be read changes
    // nothing and answers false with the reason.
    bool ImportFile(const QString& path, int mode, QString& reason);

    // The session written over the base's tables as one undo step. False
    // when a write failed: the base is as before, one box said why.
    bool Save(TForm1& form);
    // The pending changes dropped: the session copied from the base again.
    void Undo();
    void Close();
    QString GetVersion() const { return QStringLiteral("Kalmora 1.0"); }

    QString SessionFolder() const { return m_session ? m_session->path() : QString(); }

private:
    void fillLists();
    // The base's tables held open exclusively while the session lasts (let go
    // around the session's own reads and writes of them): a second editor on
    // the base is told they are in use.
    void lockBase();
    void unlockBase();
    void makeSession();
    void openSession();
    void closeSession();
    bool gotoId(int id);
    // The ID of the adjustment with the code; 0 for none.
    int idOfCode(const QString& code);
    void readRow(TAdjustment& out);
    // The place of a session table in the list Obp, Dbp, Rbp, Nbp, Cbp.
    int sessionIndex(const dbf::Table* t) const
    {
        return t == &m_obp ? 0 : t == &m_dbp ? 1 : t == &m_rbp ? 2 : t == &m_nbp ? 3 : 4;
    }
    // Deletes the session rows of the ID in the table (on ID_IND).
    void deleteRows(dbf::Table& t, int id);
    // Post, the edit dropped when it fails.
    static void post(dbf::Table& t);
    void writeRow(const TAdjustment& adjustment);
    void readBody(int id, TBody& body);
    void writeGeneral(const TGeneral& general);
    void writeParts(int id, const TAdjustment& adjustment);

    OpenBase& m_base;
    TAdjustGlobalParametrs& m_params;
    std::unique_ptr<QTemporaryDir> m_session;
    dbf::Table m_obp;
    dbf::Table m_dbp;
    dbf::Table m_rbp;
    dbf::Table m_nbp;
    dbf::Table m_cbp;
    static constexpr int kTables = 5; // Obp, Dbp, Rbp, Nbp, Cbp
    dbf::Table m_locks[kTables];
    int m_lastId = 0;
    double m_lastOrder = 0;
    std::unique_ptr<QTemporaryDir> m_mark;
};

// NN_POZ as stored: right-aligned in six places, one decimal.
QByteArray OrderText(double order);

} // namespace BasAdjust
