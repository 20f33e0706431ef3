#pragma once
// TRoundResValue: rewrites the consumption values of a base's resource part
// (ZEN/r_poz_c.dbf) and replacement history (ZEN/r_zamena.dbf), rounded to
// the decimals the "uf" format allows for the resource's kind (RunForUF) or
// in their normal form (RunExcludingZero). Each changed value is one log line
// "<norm code> <what changed>".
//
// May call: TDmBase, the collection-type classifier, ClGetKod, the support
// library's packing.
//
// Invariants:
//  1. The markers (no value, "---") and empty resource slots are never
//     rewritten; a resource-part row is written at most once, after all its
//     slots, and only when one changed.
//  2. Rounding leaves the norms of an unknown collection and the norms that
//     are themselves materials, machines or labour alone.
//  3. Whatever ends a run, both tables close and the log is saved.

#include "collections/TSbornicTypeDiapason.h"
#include "contentsjobs/TDmBase.h"
#include "platform/dbf/Table.h"

#include <QByteArray>
#include <QString>

#include <optional>

class TRoundResValue : public TDmBase {
public:
    TRoundResValue(const TCommonDLL& dll, ui::Feedback& feedback);
    ~TRoundResValue() override;

    // The base folder without a trailing separator and the base type code.
    void Open(const QString& baseFolder, const QString& baseType);
    void RunForUF();
    void RunExcludingZero();
    void Close();
    void CloseTables();

    // The decimals of a resource of `resourceType` in a norm of `normType`;
    // empty when the slot is left alone. 23 is the machine operators' labour.
    static std::optional<int> Decimals(int normType, int resourceType);
    // The collection type of a stored type letter and collection part.
    int SbornicType(const QByteArray& tip, const QByteArray& sbor) const;
    // How many values the last run changed.
    int ChangedValues() const { return m_changed; }

private:
    enum class Mode { Round, TrimZeros };
    void run(Mode mode);
    void resourcePart(Mode mode);
    void replacements(Mode mode);
    // The new text of a value, or empty when it stays.
    std::optional<QString> newValue(Mode mode, const QString& old, int normType, int resourceType) const;
    QString normCode(dbf::Table& table) const;

    QString m_zen;
    dbf::Table tbR;
    dbf::Table tbRzam;
    std::optional<TSbornicTypeDiapason<QByteArray>> m_types;
    int m_changed = 0;
};
