#pragma once
// TUpgradeContents: the contents modification job of a base of kind "G". It
// works on private copies of n_knig, n_tabl and o_poz (a folder of the run
// under the given temporary folder, removed with the job): cleans or empties
// the contents, checks their structure, reads the contents and bindings into
// a TNbContents, binds every norm to its node (making the missing nodes),
// writes the rebuilt contents and, as the last step, puts the working n_tabl
// and o_poz in place of the base's in one guarded step (CopyBack). Until then
// no byte of the base changes; a cancel or a failure leaves it as it was.
//
// May call: TDmBase, TNbContents, ContentsNodeRows, the clean-up, structure
// and copy-back steps, the dBASE engine. Never shows a box: failures are
// exceptions with their text (EAbortLocExcept "Модификация оглавлений
// отменена" on a cancel at any stage, progress or step).

#include "contents/UpgradeContentsJob.h"
#include "contentsjobs/TDmBase.h"
#include "contentsjobs/TNbContents.h"
#include "contentsjobs/TNormContentsNode.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>

class ClGetKod;
class QTemporaryDir;

namespace dbf {
class Table;
}

class TUpgradeContents final : public TDmBase, public UpgradeContentsJob {
public:
    // The collection type of a key (TIP, SBOR padded to 3; OEM): 0 for none.
    using CollectionType = std::function<int(const QByteArray& tip, const QByteArray& sbor)>;
    // Runs the writes of the copy back over the named base files in one guard;
    // throws when they were put back.
    using CopyBackRunner = std::function<void(const QStringList& files, const std::function<void()>& writes)>;

    static constexpr const char* kCancelled = "Модификация оглавлений отменена";
    static constexpr const char* kCaption = "Модифицировать оглавление...";

    TUpgradeContents(const TCommonDLL& dll, ui::Feedback& feedback, CollectionType types, CopyBackRunner copyBack = {});
    ~TUpgradeContents() override;

    void Open(const QString& baseFolder, const QString& tempFolder, const QString& baseType) override;
    void SetOptions(const Options& options) override;
    void SetLogFile(const QString& path) override { TDmBase::SetLogFile(!path.isEmpty(), path); }
    void Run() override;
    // Frees the working copies and their folder.
    void Close();

    void Stage(const QString& caption) override;
    void Progress(qint64 maximum, qint64 position) override;
    void Step() override;

    // The copy back when no runner is given: one write guard over the base's
    // n_tabl.dbf and o_poz.dbf as whole files, inside the command's undo step
    // (the command's CommandSpan, armed while the base was still open).
    static void GuardedCopyBack(const QStringList& files, const std::function<void()>& writes);

    // The prefix of a norm kind for a collection type and an edition number
    // ("ФЕР" for type 5 and 4500); empty when the table names none.
    static QString GetCollectionPrefix(int type, int edition);
    // The source code of a norm key (its code without the type letter) by
    // the collection type's rule.
    static QString SourceCode(const QString& normKey, int type);
    // An identifier of the old format: longer than four characters, no root
    // suffix after its letter, under none of the eleven sub-roots.
    static bool IsOldFormatId(const QByteArray& id);
    // On the working copies (the structure update runs it for old
    // identifiers): every node identifier of the old format, and every
    // binding to one, becomes its root code and a number, numbered in the
    // order of the base's own ids (a row's ID before its DED); a four-character
    // parent of a resource type its main root; the nodes already under such a
    // root are numbered after them. An old node nothing refers to loses ID and
    // DED, a position bound to an unknown old node its DED, each with a log
    // line. Throws on a fault of the contents' structure.
    void UpdateIdFormat();

    // The TIP+SBOR of the positions under a node (codeOf: node -> key of the
    // positions bound to it): its own, else a direct child's, else the first
    // found below the children in their order; empty when none. A chain of
    // parents that comes back to a node on the path ends there, told to cycle.
    using Children = std::function<QList<QByteArray>(const QByteArray& id)>;
    using CycleLog = std::function<void(const QByteArray& id)>;
    static QByteArray FindCollectionCode(const QByteArray& id, const std::map<QByteArray, QByteArray>& codeOf,
                                         const Children& children, const CycleLog& cycle, std::set<QByteArray>& path);

    const QString& WorkFolder() const { return m_workFolder; }
    const TNbContents& Contents() const { return *m_model; }

private:
    void ReadContents();
    void ReadBindings();
    void BindNorms();
    void WriteContents();
    // The repairs the structure check asks for, on the working copies.
    void UpdateStructure(uint8_t mask);
    // A collection node "Сборник <код>. <name>" under its type's root for every
    // rate collection of n_knig without one; the roots' children numbered anew.
    void AddCollectionNodes();
    void FillCollectionPrefixes();
    void BindTableUnits();
    void SortTablesByCode();
    void RenameCollectionIds();
    void CopyTablesBack();

    bool ReadTableName(dbf::Table& source, const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                       QString& name) const;
    bool ReadCollectionName(dbf::Table& collections, const QByteArray& tip, const QByteArray& sbor,
                            QString& name) const;
    QString ShortTableCode(const QString& tableCode, int type) const;
    QByteArray GroupNode(int type, const QByteArray& tip, const QByteArray& sbor, dbf::Table& collections);
    QByteArray NormNode(const QString& normKey, const QString& tableCode, int type, bool sameCollection, bool sameTable,
                        const QByteArray& previousNode, const QByteArray& tip, const QByteArray& sbor,
                        const QByteArray& tabl, dbf::Table& source, dbf::Table& collections);
    QString text(const QByteArray& stored, bool windows) const;
    void checkCancel();

    CollectionType m_types;
    CopyBackRunner m_copyBack;
    Options m_options;
    std::unique_ptr<TNbContents> m_model;
    std::unique_ptr<ClGetKod> m_codes;
    std::unique_ptr<QTemporaryDir> m_work;
    QString m_workFolder, m_zenFolder;
    bool m_tablesWindows = false, m_collectionsWindows = false;
    QString m_nameField, m_prefixField, m_codeField, m_collectionNameField;
    std::map<QByteArray, QList<std::pair<int, QByteArray>>> m_keptFields; // by node id: field index, bytes
    std::map<int, QByteArray> m_groupNodes; // by collection type, for the whole binding step
};
