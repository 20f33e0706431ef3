#pragma once
// The job that deletes the records no position uses (the port
// TDelUnusedRecord of the checks). "Used" is measured against the base rows
// of ZEN/o_poz.dbf (ROST "А"): a collection, table or position is used when
// a base row carries its code. The option bits (unused_records::Options)
// choose the clean-ups; each table is walked once per step, deleting during
// the walk, position-keyed tables in the order of a temporary tag.
//
// Invariants:
//  1. Options 0: nothing is opened or written. The unit option alone reads
//     only n_tabl, ei_1 and ei_2.
//  2. Whatever ends a run, every table is closed, the key sets and the
//     contents analysis are emptied and the log collected so far is saved;
//     the command around the job (one write guard) puts the files back on a
//     failure.
//  3. A work composition whose NORM does not split into a code keeps its row
//     and logs "<NORM> код норматива не распознан".

#include "checks/MaintenanceJobs.h"
#include "contentsjobs/TDmBase.h"
#include "contentsjobs/TNormContents.h"

#include <QSet>

#include <array>

class DelUnusedRecordModule final : public TDmBase, public TDelUnusedRecord {
public:
    DelUnusedRecordModule(const TCommonDLL& dll, ui::Feedback& feedback);
    ~DelUnusedRecordModule() override;

    void Open(const QString& baseFolder, const QString& baseType) override;
    void SetOptions(std::uint32_t options) override { m_options = options; }
    void SetLogFile(bool on, const QString& path) override { TDmBase::SetLogFile(on, path); }
    void Run() override;
    int DeletedRecords() const override { return m_deleted; }

    static constexpr int kPriceFiles = 11;
    static constexpr int kUkrupTables = 6;

private:
    bool has(std::uint32_t bits) const { return (m_options & bits) != 0; }
    void Reset();
    void Close();
    void RunSteps();
    void open(dbf::Table& table, const QString& folder, const QString& name);
    // Opens the table when its file exists; false when it does not.
    bool openIfExists(dbf::Table& table, const QString& folder, const QString& name);

    void DeletePositionsWithoutBaseRow(dbf::Table& table);
    void ReadBaseRows(bool positionKeys);
    void DeleteUnusedCollections();
    void ContentsRowPass();
    void DeleteUnusedContentsNodes();
    void DeleteUnusedNamePrefixes();
    void DeleteByPositionKey(dbf::Table& table);
    void DeleteUnusedPrices();
    void DeleteDuplicatePrices();
    void DeleteUnusedWorkCompositions();
    void DeleteUnusedEnlargedRows();
    void UnitStep();
    // Deletes, in the table's current order, the rows whose position key is
    // not among the position keys.
    void deleteRowsWithoutPosition(dbf::Table& table);

    std::uint32_t m_options = 0;
    int m_deleted = 0; // records the last run deleted
    void deleteCounted(dbf::Table& table)
    {
        DeleteRecordKeepPosition(table);
        ++m_deleted;
    }
    QString m_nb, m_zen, m_ukrup; // the folders; empty while not connected
    bool m_idContents = false;

    dbf::Table tbO, tbN, tbEi1, tbEi2, tbRes, tbMtsnRes0;
    dbf::Table tbNk, tbNt, tbS, tbR, tbRzam;
    std::array<dbf::Table, kPriceFiles> tbZ;
    std::array<dbf::Table, kUkrupTables> tbUkrup;

    QSet<QByteArray> m_collections, m_tables, m_positions, m_nameCodes;
    QSet<QByteArray> m_ei1Used, m_ei2Used, m_ei1Kept, m_ei2Kept;
    TNormContents m_contents;
};
