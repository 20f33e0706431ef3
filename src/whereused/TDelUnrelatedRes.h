#pragma once
// TDelUnrelatedRes: deletes from ZEN/o_poz.dbf and the price files
// z_poz_c, z_poz_l, z_poz_x and z_poz_p every resource position (type letter
// С, П, Х or З in either case) whose key no slot of ZEN/r_poz_c.dbf and, when
// the base has them, no row of UKRUP/prochie.dbf (KOD_R) or UKRUP/Oborud.dbf
// (TIP_R, SBOR_R, TABL_R, POZ_R) names. Keys are the type letter upper-cased
// and the three packed parts, each padded to three bytes.
//
// May call: TDmBase, ClGetKod.
//
// Invariants:
//  1. Nothing is deleted before every used key is known; a resource part of
//     slots other than ten bytes wide deletes nothing (LayoutWarning).
//  2. A code of prochie.dbf that does not split keeps every resource whose
//     printable code it is (blanks and the case of letters aside) and gives
//     the log line "<код> в prochie.dbf не распознан; ресурс не удален".
//  3. Rows that are no resource stay; the tables are not packed.

#include "contentsjobs/TDmBase.h"
#include "platform/dbf/Table.h"

#include <QByteArray>
#include <QString>

#include <set>

class TDelUnrelatedRes : public TDmBase {
public:
    TDelUnrelatedRes(const TCommonDLL& dll, ui::Feedback& feedback);
    ~TDelUnrelatedRes() override;

    static const QString kCaption; // the question's and the width warning's caption

    // The question asked before the job: the five tables it deletes from.
    static QString Question();

    // The base folder without a trailing separator and the base type code.
    // Throws when ZEN is missing or one of its six tables does not open; a
    // missing UKRUP folder, prochie.dbf or Oborud.dbf leaves that source out.
    void Open(const QString& baseFolder, const QString& baseType);
    // False with LayoutWarning() set when the slots of KOD are not ten bytes
    // wide (nothing deleted); true after the deletion.
    bool Run();
    void Close();
    void CloseTables();

    const QString& LayoutWarning() const { return m_layoutWarning; }
    // Rows deleted by the last run, over the five tables.
    int DeletedRows() const { return m_deleted; }

private:
    QByteArray keyOf(dbf::Table& table, const char* tip, const char* sbor, const char* tabl, const char* poz) const;
    QString printable(const QByteArray& key) const;
    void step(qint64& counter);

    dbf::Table tbO, tbR, tbZc, tbZl, tbZx, tbZp, tbProchie, tbOborud;
    QString m_zen, m_ukrup;
    QString m_baseType;
    std::set<QByteArray> m_used;
    std::set<QString> m_unsplit; // prochie codes that did not split, without blanks, upper case
    QString m_layoutWarning;
    int m_deleted = 0;
};
