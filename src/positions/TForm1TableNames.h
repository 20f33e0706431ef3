#pragma once
// Names of collections, tables and contents nodes of the open base, read by
// key from tables the caller opened and indexed: a name over several rows
// (growth letters from "А" on, one blank after a row shorter than its field,
// none after a row that fills it), the prefix and code of a table, the
// units of a table node. They read only, show no box and never make a
// collection current; only the cursor of the table handed in moves.

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class TForm1;

namespace dbf {
class Table;
}

class TForm1TableNames {
public:
    explicit TForm1TableNames(TForm1& form) : m_form(form) {}

    // The rows of one key joined (key fields by name, ROST with each letter):
    // NAIM_W as stored (Windows text), else NAIM (OEM) decoded after joining.
    // Untrimmed: a last row shorter than its field leaves its blank. `first`
    // runs on the main row when there is one.
    struct KeyField {
        const char* name;
        QByteArray value;
    };
    static QString JoinRows(dbf::Table& table, const QList<KeyField>& key, bool* fromNaimW = nullptr,
                            const std::function<void(dbf::Table&)>& first = {});

    // n_knig.dbf on TS_IND: the collection's display code and its name
    // (main row only, untrimmed). CurSbornik stays as it is.
    bool ReadSbornikName(dbf::Table& sborniki, const QByteArray& tip, const QByteArray& sbor, QString& kod,
                         QString& name) const;
    // n_tabl.dbf on TSTR_IND: prefix, table code and name of a table, blank-joined;
    // the name output holds the joined rows.
    QString MakeFullNameTablicy(dbf::Table& tables, const QByteArray& tip, const QByteArray& sbor,
                                const QByteArray& tabl, QString& name) const;
    // n_tabl.dbf on IDR_IND: the joined name of a node (NAIM_W untrimmed,
    // NAIM decoded and trimmed on the right).
    static QString ReadLongNaimById(dbf::Table& tables, const QByteArray& id);
    // The printable code of a table; one trailing "-" removed.
    QString MakeKodTablicy(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) const;
    // The units text of a table node (n_tabl.dbf on IDR_IND); empty when a
    // units table is missing, the node lacks KEI_0..KEI_2 or is not found.
    QString GetEdIzmTablicy(dbf::Table* ei1, dbf::Table* ei2, dbf::Table& tables, const QByteArray& id) const;

    // The work composition of a norm from ZEN\sostav.dbf: the rows stored
    // under its own key NORM (the norm's display code, OEM) when there are
    // any, else those of its table (an empty NORM); empty when the table is
    // not open. The table's tag is put back. Kind "4" keys are taken as given.
    static QString GetSostavRabotText(dbf::Table* sostav, const QByteArray& tip, const QByteArray& sbor,
                                      const QByteArray& tabl, const QByteArray& norm);

private:
    TForm1& m_form;
};
