#pragma once
// The rows of one contents node in a working contents table: the name cut into
// pieces of the name field (growth letters from "А", at most 128 rows), the
// leading word and code of a table's name in their own fields, and the key
// of the node's code. Remarks go to the job's log.

#include "contentsjobs/TNormContentsNode.h"

#include <QByteArray>
#include <QString>

#include <functional>

class ClGetKod;
class TNbContents;
class TDmBase;

namespace dbf {
class Table;
}

class ContentsNodeRows {
public:
    static constexpr int MaxRows = 128;

    // The table must be open; with NAIM_W it takes the Windows fields
    // (NAIM_W, TABLPREF_W, TABL_KOD_W) as they are, else the OEM ones.
    ContentsNodeRows(dbf::Table& table, TDmBase& job, const ClGetKod& codes);

    // Appends the node's rows. The node's kind, code and name are 1251 text.
    // With the Windows fields, the OEM name, prefix and code fields the table
    // also has get the same texts. A collection node's code without a table
    // ("Е12") gives the collection's TIP and SBOR; another node's code without
    // "-" is a resource table's ("Т1" of "Т1-0001", with the blank table; a
    // product code "О3611000001", the table its digits keep) when its key
    // prints back to it.
    // Throws EBaseLocExcept "Ошибка при упаковке кода " + code for a code
    // that does not pack, before any row is written.
    void WriteNode(const TNormContentsNode& node, const QByteArray& id, int sort, const QByteArray& parentId);

    // Appends the rows of every node of the model in the order of its walk,
    // one step a node, under the stage "Запись оглавлений в нормативную базу".
    // A model that still holds converted numbered old ids is refused with
    // " Недопустимый формат идентификаторов узлов" before anything is written.
    // otherFields, when given, sets the fields of a row the writer does not
    // (units, print marks) before it is posted.
    using OtherFieldsFn = std::function<void(const QByteArray& id, dbf::Table& table)>;
    static void WriteContents(TNbContents& model, dbf::Table& table, TDmBase& job, const ClGetKod& codes,
                              const OtherFieldsFn& otherFields = {});

    OtherFieldsFn OtherFields;

private:
    QByteArray text(const QString& value) const;

    dbf::Table& m_table;
    TDmBase& m_job;
    const ClGetKod& m_codes;
    bool m_windows = false;
    QString m_nameField, m_prefixField, m_codeField;
};
