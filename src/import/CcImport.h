#pragma once
// One import run: collections of an exchange folder (written by the export)
// loaded into the base, one collection at a time. Qt Core only.
//
// 1. InitSbornik prepares a collection (its source key in the exchange
//    tables, the target key in the base); ImportSbornik loads it.
// 2. ImportSbornik runs its steps in one write guard named "Загрузка сборника "
//    + the collection's code: the steps write the base tables directly, the
//    guard's hot journal holds what they replace; the commit is the journal's
//    deletion. A failed step, a cancel or an exception puts every file back
//    and shows one box; a kill is put back by the next opening of the base.
// 3. The exchange folder is only read: every tag on its tables is in memory.
// 4. The maps from the folder's keys to the base's (NameCodes, UnitCodes) are
//    rebuilt by each collection's steps and read by the later ones.

#include "export/CcRegenerate.h"
#include "import/SbornikRows.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class TNbContents;
namespace dbf {
class Field;
}
class TNormContentsNode;

namespace ImpEx {

class ImportDialogPort;

// The description of one exported collection (its sbor_<id>.ini).
struct INI_SBORNIK {
    QString Code; // the section: the collection code with Cyrillic letters
    QString Name;
    QString BaseKind; // its first letter is the collection's base kind
};

class CcImport : public CcRegenerate {
public:
    explicit CcImport(const Folders& folders);
    ~CcImport() override;

    bool ChooseFolder(QString&) override { return false; }

    // False (and a box when a correspondence file is missing) when the
    // collection cannot be loaded into this base.
    bool InitSbornik(const INI_SBORNIK& description, const QString& folder);
    // Loads the collection of the last InitSbornik; false when it failed and
    // nothing of it reached the base.
    bool ImportSbornik(bool appendMode);

    void SetExchangeDir(const QString& folder) { SetExchangeFolder(folder); }
    void SetCorrespondenceFile(const QString& path) { m_correspondenceFile = path; }
    const QString& CorrespondenceFile() const { return m_correspondenceFile; }
    // The dialogs a load may ask (none: a region mapping has nothing to map).
    void SetDialogPort(ImportDialogPort* port) { m_port = port; }
    QString GetSbornikTitle() const;
    QString GetSbornikFileId() const;
    QString GetExchangeTableName(char letter) const;

    // The stored key of a collection code of the description (type, number,
    // an optional table letter) for a base kind.
    StoredSbornik ParseSbornikCode(const QString& code, char kind) const;
    // Sets the source and the target key; throws ELocException when a
    // collection of this kind cannot go into this base.
    void SetSbornikKeys(const QString& code);

    // The report's "Не удалось заполнить некоторые поля" and
    // "Не установлено соответствие для некоторых ресурсов" blocks; nothing for
    // an empty set.
    void ReportUnfilledFields(const std::set<QString>& fields, const QString& tablePath, const QString& caption);
    void ReportUnmatchedResources(const std::set<QString>& codes, const QString& caption);
    // One line a table whose fields a load could not fill, since the last
    // call: "Е01, таблица o_poz.dbf: KEI (Е01-01-001-01), ..." (at most three
    // fields named, then how many more).
    QStringList TakeUnfilledNotes();

    // The steps, each run inside the load's guard.
    bool Import_N();
    bool Import_E();
    // The units of the tables (ei_1, ei_2): false when an exchange or a base
    // table is missing or unsound, and then nothing of the step is written.
    bool ImportTableUnits();
    bool Import_O();
    bool Import_P();
    bool Import_M();
    bool Import_R();
    bool Import_Z();
    // The collection's row of ZEN/n_knig.dbf and its tables' rows of ZEN/n_tabl.dbf.
    bool Import_K();
    // The work compositions, text by text: kept, replaced by a text that
    // continues it, or added where the base has none.
    bool Import_S();
    // The first line of sb_<id>.txt (any length, 1251), trimmed; empty
    // without the file; false (reported) when it cannot be read.
    bool ReadSbornikName(const QString& path, QString& name);
    // An enlarged-rate table of UKRUP/ (limit U, ncs_f02_cena_nb V, ncs_f02_nb W,
    // oborud X, prochie Y, ResDeltK Q); a table the base lacks is created.
    bool Import_Ukr(char letter, const QString& table);

    // The contents trees (cnt.dbf, co.dbf of the folder). ReadBaseContents
    // before the first collection of a press, MergeSbornikContents after the
    // last, both inside the press's write guard (MergeSbornikContents writes
    // ZEN/n_tabl.dbf and the bindings of ZEN/o_poz.dbf in a guard of its own
    // too). Messages go to the report; false on any failure.
    void SetLoadMode(int mode) { m_loadMode = mode; }
    void SetSortTablesByCode(bool on) { m_sortTablesByCode = on; }
    bool ReadBaseContents();
    bool MergeSbornikContents();
    // The printable table codes of the loaded contents' table nodes.
    bool LoadSbornikContents(std::set<QString>& tableCodes);
    const TNbContents* Contents() const { return m_contents.get(); }
    struct TableName {
        QString prefix, code, rest;
        bool operator==(const TableName&) const = default;
    };
    // A table node's joined name split into its code prefix ("Таблица 2001-"
    // keeps the year), its table code and the rest.
    static TableName SplitTableName(const QString& text);

    // Pairs the region price fields of a base table with the exchange table's
    // (FieldMap); asks the region mapping when one is missing. False: the
    // user cancelled the import there.
    bool MatchPriceFields(dbf::Table& exchange, dbf::Table& base);
    // Whether a field name (upper case) is a region price field: one of the
    // price prefixes followed by exactly two characters.
    static bool IsRegionPriceField(const QString& upperName);
    // The old resource code (type, collection, table, position: 10 bytes) in
    // the correspondence table: its new code and the factor of its KV_.
    // False (empty code, factor 1) for another length or a code it lacks.
    // Requires: LoadCorrespondence.
    bool FindPositionCorrespondence(const QByteArray& code, QByteArray& newCode, double& factor) const;
    // Reads the correspondence file (none: an empty table) into memory, keyed
    // by TIP_OLD+SBOR_OLD+TABL_OLD+POZ_OLD; the file is only read.
    void LoadCorrespondence();
    const QMap<QString, QString>& FieldMap() const { return m_fieldMap; }
    char SbornikKind() const { return m_sbornikKind; }
    const StoredSbornik& Source() const { return m_sourceKey; }
    bool AppendMode() const { return m_appendMode; }
    // Exchange key -> base key, of the last collection loaded.
    const std::map<QByteArray, QByteArray>& NameCodes() const { return m_nameCodes; }
    const std::map<QByteArray, QByteArray>& UnitCodes() const { return m_unitCodes; }
    const std::map<QByteArray, QByteArray>& TableUnitCodes1() const { return m_tableUnitCodes1; }
    const std::map<QByteArray, QByteArray>& TableUnitCodes2() const { return m_tableUnitCodes2; }
    // The base tables the last load wrote (canonical paths); empty after a
    // failed one.
    const std::set<QString>& BackedUpFiles() const { return m_backedUpFiles; }
    // "%s%-3s%-3s%-3s" of the positions loaded by this run.
    const std::set<QByteArray>& LoadedPositions() const { return m_loadedPositions; }
    // The base's units table: in the base folder, else ../../SM_D/DOP/.
    QString UnitsTablePath() const;

protected:
    // First touch of a base table by a step: recorded, written under the guard.
    bool BackupFile(const QString& path);
    bool MissingFile(const QString& path);
    // Both tables there (else the box, false), the base one backed up and the
    // progress started.
    bool BeginStep(const QString& caption, const QString& exchangePath, const QString& basePath);
    // The heading line (the collection's printable code) once a run.
    void ReportHeading();

private:
    struct Step {
        char letter;
        std::function<bool(CcImport&)> run;
    };
    static const std::vector<Step>& Steps();
    bool RunStep(const Step& step);
    // Before the first write of a load (CcImportCheck.cpp): every exchange
    // table a step reads opens, reads whole and has the fields the step reads.
    // The letter of the first that does not (its reason in the report), or 0.
    char DamagedExchangeTable();
    // Adds to the units table the fields of the exchange table it lacks and
    // widens the narrower ones, each keeping its type; throws when it cannot.
    void CheckUnitTableFields(const QString& exchangePath, const QString& unitsPath);
    QString ExchangePath(char letter) const;
    bool MToG() const { return m_baseKind == 'G' && m_sbornikKind == 'M'; }
    // Adds a character field the table lacks (a restructure).
    static void EnsureCharField(const QString& path, const QString& name, int width);
    // The live rows of the target collection in a base table, in record order.
    std::vector<dbf::Bookmark> TargetRows(dbf::Table& table);
    // The target collection's rows of a table (TargetRows): deleted in replace
    // mode; their TIP+SBOR+TABL+POZ kept in append mode.
    std::set<QByteArray> ClearOrCollect(dbf::Table& table, const std::vector<dbf::Bookmark>& rows);
    // The progress over the exchange rows and the old rows a replace deletes,
    // then ClearOrCollect into existing; false when the run is cancelled.
    bool ClearWithProgress(const QString& caption, dbf::Table& exchange, dbf::Table& base,
                           std::set<QByteArray>& existing, qint64& old);
    // The exchange table's TABL and POZ fields; throws when it lacks one.
    static std::pair<dbf::Field*, dbf::Field*> TablPozFields(dbf::Table& exchange, const QString& exchangePath);
    // The base's unit code of the exchange field's into to; false (to left
    // as it is) when a code that is not blank has none.
    bool SetUnitCode(dbf::Field& to, dbf::Field& from) const;
    // The progress at counter once more than 100 rows passed since shown;
    // false when the run is cancelled.
    bool StepNow(qint64 counter, qint64& shown);
    // The target key of an exchange row's table and position (for "M" into
    // "G" converted; gCode the new printable code); throws when it cannot be.
    ClGetKod::Parts TargetKey(QByteArrayView tabl, QByteArrayView poz, QString* gCode = nullptr) const;
    // The printable code of a key, its bytes in hex when it has none.
    QString PrintKey(const ClGetKod::Parts& key) const;
    // P, M, Z: the collection's rows of a base table keyed by position, filled
    // by the field copy rule (region price fields through FieldMap).
    // resources: the letter of an enlarged-rate table whose resource
    // references go through the correspondence (X, Q: TIP_R…POZ_R; Y: KOD_R
    // and RASH), 0 for none.
    bool LoadKeyedRows(char letter, const QString& basePath, const QString& caption, bool missingFails, bool convertKei,
                       char resources = 0);
    // The correspondence of an enlarged-rate row's resource reference, into the row appended.
    void ReplaceResourceReference(char letter, dbf::Table& exchange, dbf::Table& base, std::set<QString>& unmatched);
    // Creates UKRUP/<table>.dbf: TIP C1, SBOR C3, then the exchange fields.
    bool CreateUkrTable(const QString& exchangePath, const QString& basePath);

    struct NodeKey {
        QByteArray tip, sbor, tabl;
    };
    bool ReadContentsNodes(dbf::Table& table, TNbContents& model, bool loaded);
    bool ReadNormBindings(dbf::Table& table, TNbContents& model, bool loaded);
    // Rewrites the bindings of the positions table from the model.
    bool WriteNormBindings(TNbContents& model, dbf::Table& table);
    // The rows of the contents table from the model, in the order of its walk.
    bool WriteContentsNodes(TNbContents& model, dbf::Table& table, std::vector<std::vector<QByteArray>>& rows);
    bool WriteContentsNode(dbf::Table& table, const QByteArray& id, const QByteArray& parent,
                           const TNormContentsNode& node, uint32_t sort, std::vector<std::vector<QByteArray>>& rows);
    // The rewritten contents table, rows in memory: a collection node's prefix
    // from its first table; a table's other fields from its row before (the
    // tables given a node answered); tables after the other children.
    void FillSbornikPrefixes(dbf::Table& table, std::vector<std::vector<QByteArray>>& rows) const;
    // A table node the press did not load, and a collection's node none of
    // whose tables it loaded, keep their stored rows (name, prefix and code as
    // they were) with the ID, DED and PORYADOK of the model; oldIds: the
    // model's ids renumbered back to the stored ones.
    void KeepStoredTableRows(dbf::Table& table, std::vector<std::vector<QByteArray>>& rows,
                             const std::vector<std::vector<QByteArray>>& old,
                             const std::map<QByteArray, QByteArray>& oldIds, const std::set<QString>& tableCodes) const;
    // The other fields of each node from its rows before: tables and
    // collections by TIP+SBOR+TABL, the other nodes by their id.
    std::set<QByteArray> CopyTableRowFields(dbf::Table& table, std::vector<std::vector<QByteArray>>& rows,
                                            const std::vector<std::vector<QByteArray>>& old,
                                            const std::map<QByteArray, QByteArray>& oldIds) const;
    void SortTablesInNodes(dbf::Table& table, std::vector<std::vector<QByteArray>>& rows,
                           const std::set<QString>& tableCodes) const;
    // The collection type of a contents root, by the code ranges of the base kind.
    std::function<bool(const QByteArray&, uint8_t&)> CodeRanges() const;
    // The code a position is bound under in the contents model.
    QString NormCode(const QByteArray& key) const;
    QString PrintableNodeCode(char kind, const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) const;

    int m_loadMode = 0;
    bool m_sortTablesByCode = false;
    std::unique_ptr<TNbContents> m_contents;
    // Node kind and code (1251) -> its TIP, SBOR, TABL in the base: a collection
    // "Т1" and the group of its table "Т1" share a code.
    std::map<std::pair<char, QByteArray>, NodeKey> m_nodeKeys;
    std::set<QByteArray> m_basePositions;                    // live base-row keys when the base contents were read
    std::vector<std::vector<QByteArray>> m_keptContentsRows; // rows of n_tabl that are no nodes of the model
    std::set<QByteArray> m_untouchedPositions;               // bound to a node the model does not hold
    std::set<QByteArray> m_refusedIds;                       // base nodes the model cannot hold, kept as they are

    char m_sbornikKind = 0;
    StoredSbornik m_sourceKey;
    bool m_appendMode = false;
    bool m_reportHeaderWritten = false;
    QString m_correspondenceFile;
    QString m_code; // the code of the collection being loaded
    QStringList m_unfilledNotes;
    ImportDialogPort* m_port = nullptr;
    QMap<QString, QString> m_fieldMap;
    struct Correspondent {
        QByteArray code;
        double factor = 1.0;
    };
    std::map<QByteArray, Correspondent> m_correspondence;
    bool m_askFieldMapEachTime = true;
    QChar m_fieldMapLetter;
    std::map<QByteArray, QByteArray> m_nameCodes;
    std::map<QByteArray, QByteArray> m_unitCodes;
    std::map<QByteArray, QByteArray> m_tableUnitCodes1, m_tableUnitCodes2;
    std::set<QString> m_backedUpFiles;
    std::vector<QString> m_createdTables; // by the load running

    std::set<QByteArray> m_loadedPositions;
    SbornikRows m_targetRows; // kept from one load of the run to the next
};

} // namespace ImpEx
