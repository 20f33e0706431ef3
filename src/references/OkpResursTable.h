#pragma once
// The resources by product code of a base of kind "M" (RESURSY0.DBF) as the
// editor "Редактирование ресурсов для кодов ОКП" works on them: every edit
// goes to a working copy in a private folder of the run; Save puts the
// cleaned and packed copy over the base's table in one command, Cancel takes
// the copy back to the table as it was. Fields are taken by name.
//
// 1. The working copy is the only table written until Save; the base's table
//    is written by Save and Resort alone, each one command.
// 2. Names from the classifier OKP0000.DBF begin with "#" until the next
//    clean-up, which also deletes rows without a name.

#include "core/ClGetKod.h"
#include "openbase/ClosingTasks.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class TCommonDLL;
class TForm1;

namespace dbf {
class Table;
}

class OkpResursTable {
public:
    // The caption of the undo step of Save.
    static QString Caption() { return QStringLiteral("Редактирование ресурсов для кодов ОКП"); }
    static QString Placeholder() { return QStringLiteral("<...введите значение...>"); }

    // An OKP resource of the position's grid: code digits, unit, consumption.
    struct Item {
        QString kod, edIzm, rash;
    };
    struct Norm {
        QByteArray norm; // NORM as stored (866)
        QByteArray tip, sbor, tabl, poz;
        QString Text() const;
    };
    enum class Column { Kod, Naim, EdIzm, Rash };

    OkpResursTable(const TCommonDLL& dll, QChar baseKind);
    ~OkpResursTable();

    // The table of the base folder, the units of dopFolder + "EI2.DBF" (both
    // native); the working copy made and cleaned. False when the table
    // cannot be copied or opened.
    bool Prepare(const QString& baseFolder, const QString& dopFolder);
    QString TablePath() const { return m_path; }

    const QStringList& Units() const { return m_units; }
    // The position of the first unit equal to the trimmed name, case
    // ignored; 0 when none is.
    int FindUnit(const QString& name) const;

    // The norms in TIP, SBOR, TABL, POZ order, each once.
    const QList<Norm>& Norms() const { return m_norms; }
    // The first norm whose NORM begins with (prefix) or is (exact) the text
    // upper-cased; -1 when none.
    int FindNorm(const QString& text, bool prefix) const;
    // The records of a norm, in table order.
    QList<quint32> Rows(const QByteArray& norm);
    // A field of a record as text.
    QString Text(quint32 recNo, Column column);

    // The position's list for the norm code: rows for the codes that are not
    // yet in OKP_ of the norm's rows (each once), or all of them when the norm
    // has no rows. Returns the number of rows added.
    int AddList(const QString& normCode, const QList<Item>& list, bool normFound);
    // A row of `norm` with the placeholder name; its record number.
    quint32 AddRow(const Norm& norm);
    // A new norm typed into the search field: a row of the placeholder name.
    void AddNorm(const QString& typed);
    void DeleteRow(quint32 recNo);
    // The edited cell, as typed: a code is completed with "0" to ten digits
    // and packed into KOD_OKP; a consumption packed into RASH; a unit takes
    // the KEI of the unit found for it.
    void StoreCell(quint32 recNo, Column column, const QString& value);
    void StoreUnit(quint32 recNo, const QString& text);

    bool Changed() const { return m_changed; }
    // False when the working copy could not be opened again.
    bool IsOpen() const { return m_work != nullptr; }
    // Changed without a write: the position's list was offered and refused.
    void MarkChanged() { m_changed = true; }
    // Rows without a name deleted, "#" taken off the others, the copy packed.
    void CleanUp();
    // A cleaned copy of the working copy over the base's table, one undo
    // step; the cleaned copy becomes the working copy and the commit point.
    // False on a failure (one box): the base's table and the working copy as
    // they were.
    bool Save(TForm1& form);
    // The working copy back to the table as it was at the last commit point.
    // False when the copy could not be made, opened or cleaned: then no copy
    // is open and there is nothing to edit.
    bool Cancel();
    // The base's table rewritten in the order of `tag`, one command.
    static bool Resort(TForm1& form, const QString& tablePath, const QString& tag);

private:
    bool openWork();
    void closeWork();
    // What CleanUp does to the rows of a table open exclusively.
    static void cleanRows(dbf::Table& t);
    void reload();
    bool go(quint32 recNo);
    QByteArray packedOkp(const QString& digits) const;
    QString okpName(const QString& digits) const;
    void appendItem(const QString& normCode, const Item& item);

    const TCommonDLL& m_dll;
    QChar m_kind;
    QString m_path, m_units0, m_workPath;
    QTemporaryDir m_dir;
    std::unique_ptr<dbf::Table> m_work;
    QStringList m_units;
    QList<QByteArray> m_unitCodes;
    QList<Norm> m_norms;
    bool m_changed = false;
};

// "Редактирование ресурсов для кодов ОКП" was used: at the next closing of the
// base RESURSY0.DBF is re-sorted by TSTPO_IND (the flag then cleared).
class OkpResursClosing : public ClosingTasks {
public:
    explicit OkpResursClosing(TForm1& form) : m_form(form) {}
    void SetEdited() { m_edited = true; }
    bool Edited() const { return m_edited; }
    void BaseClosing() override;
    // TForm1::ResortResursOKP: the window's dataset of the table closed, the
    // table re-sorted.
    static bool ResortResursOKP(TForm1& form);

private:
    TForm1& m_form;
    bool m_edited = false;
};
