#pragma once
// The export run: one collection, a list, a category or every collection of
// the open base unloaded into the exchange folder, one collection after
// another, each table by table in the fixed order of Steps(), then its
// description sbor_<code>.ini and the folder's nb.ini (ExchangeFiles: all of
// a collection or nothing of it). Four runs: the interactive one ("Выгрузка
// сборника...": what and where asked), one collection into a given folder,
// a code range and a set of contents nodes into a given folder (no dialogs,
// no final message). Qt Core only.
//
// 1. The base folder is only read.
// 2. The remembered folder (DirWR) is written only by an interactive run that
//    reached its folder.
// 3. A step that fails ends the collection and the run; a collection whose
//    type letter has no Latin letter is reported and passed over.

#include "core/TSortCode.h"
#include "export/CcRegenerate.h"
#include "export/CollectionRows.h"
#include "export/ExportDialogPort.h"
#include "platform/dbf/DbfFormat.h"

#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace dbf {
class Table;
}

namespace ImpEx {

class ExchangeFiles;

class CcExport : public CcRegenerate {
public:
    // The interactive run.
    CcExport(const Folders& folders, const StoredSbornik& sbornik, ExportDialogPort& dialogs);
    // One collection into givenFolder; progress through the owner form when given.
    CcExport(const Folders& folders, const StoredSbornik& sbornik, const QString& givenFolder, const QString& redFilter,
             TransferOwner* owner);
    // The positions from kodFrom to kodTo (printable codes).
    CcExport(const Folders& folders, const StoredSbornik& sbornik, const QString& kodFrom, const QString& kodTo,
             const QString& givenFolder, const QString& redFilter);
    // The positions under the contents nodes.
    CcExport(const Folders& folders, const StoredSbornik& sbornik, const QStringList& nodes, const QString& givenFolder,
             const QString& redFilter);
    ~CcExport() override;

    // True when everything asked for was unloaded.
    bool Export();
    // False, after its report line, for a kind the export refuses (a type
    // letter without a Latin letter for file names).
    bool ExportSbornik(int ordinal, int count);
    // Every collection of the contents book of the type letter (0: all); the
    // refused kinds are reported and passed over.
    bool ExportAllSborniki(char letter);
    bool KindRefused() const;

    struct Step {
        const char* name;
        const char16_t* caption; // the progress caption of the step
        char letter;             // the exchange table it writes
        bool (CcExport::*run)(ExchangeFiles& files);
    };
    // The table steps of a collection, in order.
    static const std::vector<Step>& Steps();
    // Tests: a step's result replaced (nullopt: the step runs).
    std::function<std::optional<bool>(const Step&, ExchangeFiles&)> StepOverride;

    const QString& GivenFolder() const { return m_givenFolder; }
    const QString& RedFilter() const { return m_redFilter; }
    bool RangeValid() const { return m_rangeValid; }
    const QString& KodFrom() const { return m_kodFrom; }
    const QString& KodTo() const { return m_kodTo; }
    const ClGetKod::Parts& TstFrom() const { return m_tstFrom; }
    const ClGetKod::Parts& TstTo() const { return m_tstTo; }
    const QStringList& ChosenNodes() const { return m_chosenNodes; }
    QStringList& UsedNodes() { return m_usedNodes; }
    // Collections unloaded whole by this run.
    int Unloaded() const { return m_unloaded; }

    bool ChooseFolder(QString& folder) override;

    // The maps of the collection last unloaded: old to new name codes and unit keys.
    const std::map<QByteArray, QByteArray>& NewKodNaim() const { return m_newKodNaim; }
    const std::map<QByteArray, QByteArray>& NewKei() const { return m_newKei; }
    // Unit names (1251 text) by old unit key, over the collections of the run.
    const std::map<QByteArray, QString>& UnitNames() const { return m_unitNames; }
    std::map<QByteArray, QString>& UnitNames() { return m_unitNames; }
    // The unit key of each unloaded position, by its code in natural order.
    const std::map<TSortCode, QByteArray>& PositionUnits() const { return m_positionUnits; }
    // One unit of a table's units text: its key and the groups of norm numbers.
    struct UnitEntry {
        QByteArray kei;
        std::vector<QStringList> groups;
    };
    // "м3 (нормы 01, 03-05), т (норма 02)"; one entry: the unit's name alone.
    QString MakeTableUnitText(const std::vector<UnitEntry>& entries) const;
    // The codes of the positions taken by nodes.
    const std::set<QString>& UnloadedCodes() const { return m_unloadedCodes; }
    // The contents rows of the positions: key (TIP SBOR TABL POZ), DED, PORYADOK.
    struct CoRow {
        QByteArray key;
        QByteArray ded;
        QByteArray poryadok;
    };
    const std::vector<CoRow>& CoRows() const { return m_coRows; }
    // The folder's co.dbf and cnt.dbf for the collections this run unloaded
    // (nothing while the contents fields are cleared); false when they could
    // not be written, the two then as they were.
    bool ExportContents();

private:
    using RowHook = std::function<void(dbf::Table& source, char* record, const dbf::Header& header)>;

    bool RunSteps(ExchangeFiles& files);
    bool Export_O(ExchangeFiles& files);
    bool Export_N(ExchangeFiles& files);
    bool Export_P(ExchangeFiles& files);
    bool Export_R(ExchangeFiles& files);
    bool Export_E(ExchangeFiles& files);
    bool ModifyRefs_O(ExchangeFiles& files);
    bool ModifyRefs_P(ExchangeFiles& files);
    bool ModifyRefs_M(ExchangeFiles& files);
    bool ModifyRefs_R(ExchangeFiles& files);
    bool Export_Z(ExchangeFiles& files);
    bool ExportKnigaTabl(ExchangeFiles& files);
    bool Export_S(ExchangeFiles& files);
    bool Export_M(ExchangeFiles& files);
    bool Export_AB(ExchangeFiles& files);
    bool Export_T(ExchangeFiles& files);
    bool Export_Ukr(ExchangeFiles& files, const QString& name, char letter);
    bool Export_Ukr_U(ExchangeFiles& files);
    bool Export_Ukr_V(ExchangeFiles& files);
    bool Export_Ukr_W(ExchangeFiles& files);
    bool Export_Ukr_X(ExchangeFiles& files);
    bool Export_Ukr_Y(ExchangeFiles& files);
    bool Export_Ukr_Q(ExchangeFiles& files);
    // The row's TIP, SBOR, TABL within TstFrom ... TstTo.
    bool InTableRange(dbf::Table& table) const;
    // Whether a position of the row's table was taken by nodes.
    bool TableHasUnloaded(dbf::Table& table) const;
    // A row of n_tabl the K table takes: the collection's, in the range or
    // the chosen nodes.
    bool TableRowTaken(dbf::Table& tabl);
    // The units the taken rows of n_tabl name (KEI), for the E table.
    void UseTableKei();
    // Copies the selected rows of the collection from a base table into the
    // exchange table of the letter; the hook completes each row; `select`,
    // when given, takes the place of the selection of positions.
    bool CopyRows(ExchangeFiles& files, char letter, const QString& source, const QString& expression,
                  const QString& caption, bool positions, const RowHook& hook,
                  const std::function<bool(dbf::Table&)>& select = {});
    bool ModifyRefs(ExchangeFiles& files, char letter, const QString& caption, bool required);
    bool Selected(dbf::Table& table, bool positions);
    bool RowCode(dbf::Table& table, QString& code) const;
    static QByteArray PositionKey(dbf::Table& table);
    QString PrintKey(const QByteArray& key) const;
    void UseKei(const QByteArray& kei, dbf::Table& table);
    QString SourcePath(const QString& relative) const;
    // A base table opened for reading, a tag of the expression active (a tag
    // of the file's other handles serves); throws dbf::DbfError.
    static std::unique_ptr<dbf::Table> OpenSource(const QString& path, const QString& expression);
    // OpenSource, the handle kept for the run, so that a tag is built once a run.
    dbf::Table& Source(const QString& path, const QString& expression);
    bool MissingFile(const QString& path);
    void TableFailure(const QString& reason);
    // The progress of caption shown and the exchange file of the letter made
    // from the source's template without the fields left out; false (after
    // the box) on a cancel or when the file cannot be made.
    bool StartExchangeFile(ExchangeFiles& files, char letter, const QString& source, const QString& caption,
                           QString& target, const QStringList& leftOut = {});
    // StepProgress every hundred keys handled; false on a cancel.
    bool StepKeys(qint64& handled, qint64& shown);
    // One message a key of a table that lacks it (its hex, the first position
    // that names it), then the summary; nothing without one.
    void ReportMissing(const std::vector<QByteArray>& missing, const QString& message, const QString& field,
                       const std::map<QByteArray, QByteArray>& users, const QString& summary);
    // The collection's name from the contents book.
    void ReadSbornikName();
    bool WriteSborIni(ExchangeFiles& files);
    bool CopyNbIni(ExchangeFiles& files);

    ExportDialogPort* m_dialogs = nullptr;
    QString m_givenFolder;
    QString m_redFilter;
    QString m_kodFrom, m_kodTo;
    ClGetKod::Parts m_tstFrom, m_tstTo;
    bool m_rangeValid = false;
    QStringList m_chosenNodes;
    QStringList m_usedNodes;
    TSortCode m_sortFrom, m_sortTo;
    std::set<QByteArray> m_usedKodNaim, m_usedKei;
    std::set<QByteArray> m_tableKei;                        // the units only the tables name
    std::map<QByteArray, QByteArray> m_naimUser, m_keiUser; // a key's first position
    std::map<QByteArray, QByteArray> m_newKodNaim, m_newKei;
    std::map<QByteArray, QString> m_unitNames;
    std::map<TSortCode, QByteArray> m_positionUnits;
    std::set<QString> m_unloadedCodes;
    std::set<QByteArray> m_takenPositions; // TABL POZ of the positions an edition filter took
    std::vector<CoRow> m_coRows;
    struct Committed {
        StoredSbornik sbornik;
        std::vector<CoRow> rows;
    };
    std::map<QString, std::unique_ptr<dbf::Table>> m_sources; // the base tables read, by path and tag
    std::map<QString, CollectionRows> m_collectionRows;       // the tables' rows by collection, by path
    std::vector<Committed> m_committed; // the collections of the run in the folder, with their contents rows
    int m_unloaded = 0;
    int m_asked = 0; // collections a category or base run found
};

} // namespace ImpEx
