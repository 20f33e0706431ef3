#pragma once
// TUpgradeContentFormat: brings the contents of a base of kind "G" or "M" to
// the prefixed format, in the base's own ZEN tables. Open adds the prefix and
// table-code fields of n_tabl where missing; Run removes the rows of the old
// format (technical notes, machine and labour section keys, labour parents of
// the old root) and gives every rate collection of n_knig without one its
// node under its type's root, numbered after the root's existing children.
// Another kind: nothing is opened and nothing runs.
//
// May call: TDmBase, ContentsNodeRows, WSQL, the dBASE engine. Writes no log
// and shows no box: every failure is an exception, and the caller's write
// guard puts the base back.

#include "contentsjobs/TDmBase.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class ClGetKod;

class TUpgradeContentFormat final : public TDmBase {
public:
    // The collection type of a key (TIP, SBOR padded to 3; OEM): 0 for none.
    using CollectionType = std::function<int(const QByteArray& tip, const QByteArray& sbor)>;

    static constexpr const char* kFieldsNotAdded = "Структура оглавлений не обновлена";

    TUpgradeContentFormat(const TCommonDLL& dll, ui::Feedback& feedback, CollectionType types);
    ~TUpgradeContentFormat() override;

    void Open(const QString& baseFolder, const QString& baseType);
    void Run();

    const QString& PrefixField() const { return m_prefixField; }
    const QString& CodeField() const { return m_codeField; }

private:
    void CleanUpOldRows();
    void AddCollectionNodes();

    CollectionType m_types;
    std::unique_ptr<ClGetKod> m_codes;
    QString m_zenFolder;
    bool m_tablesWindows = false, m_collectionsWindows = false;
    QString m_prefixField, m_codeField, m_collectionNameField;
};
