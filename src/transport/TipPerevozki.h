#pragma once
// TIP_Per.dbf of the open base: ranges of position codes, each marked with a
// kind of cost element ("Тип перевозки"), ordered by the first code of the
// range (TSTPOT_IND).
//
// 1. A base without the table gets a copy of its template
//    (Kalmora\Shablon\Perevozka\TIP_Per.dbf) at the first opening.
// 2. The codes of a range are split for the base kind into TIP, SBOR, TABL,
//    POZ; VID is the kind's number from 1 ("0" when none was chosen). Ranges
//    are not compared with each other.
// 3. Each add, edit or delete is a command of its own: one guard, one undo
//    step named by its button, ChangeCount once.
//
// May call: OpenBase, ClGetKod, TForm1KodNormativa, RunCommand, WDirFile, the
// message service, the dBASE engine.

#include "domain/PositionKey.h"

#include <QString>
#include <QStringList>

#include <memory>

class TForm1;

namespace dbf {
class Table;
}

class TipPerevozki {
public:
    static const QString kCaption;      // "Тип перевозки"
    static const QString kRangeCaption; // "Диапазон кодов перевозки"
    // "Ед. расценка", "З/п основных раб.", "Материал", "Машина".
    static const QStringList& KindNames();

    // A range as stored: the parts of its first and last codes and the kind
    // index (0 for VID "1"; -1 for none).
    struct Range {
        PositionKey from, to;
        int kind = -1;
    };

    explicit TipPerevozki(TForm1& form);
    ~TipPerevozki();
    TipPerevozki(const TipPerevozki&) = delete;
    TipPerevozki& operator=(const TipPerevozki&) = delete;

    QString Path() const;
    // 1. and the list's own handle (TSTPOT_IND); false after the box (the
    // template's or the opening's).
    bool Open();
    void Close();
    bool IsOpen() const { return m_table != nullptr; }
    // Requires: IsOpen().
    dbf::Table& Table() const { return *m_table; }

    // The grid's texts of a row: the display codes and the kind's name
    // (empty for a VID that is not 1 to 4).
    QString KodOt(dbf::Table& row) const;
    QString KodDo(dbf::Table& row) const;
    static QString KindName(dbf::Table& row);
    // The trimmed VID as a number, less 1 (-1 for "0" or text).
    static int KindIndex(dbf::Table& row);

    // The range dialog's check of two typed codes: true with them split;
    // false after "Ошибка в задании диапазона кодов!".
    bool CheckDiapason(const QString& from, const QString& to, int kind, Range& range) const;

    // The commands; false when nothing was written (a failure after its box).
    bool Add(const Range& range);
    bool Edit(quint32 recno, const Range& range);
    bool Delete(quint32 recno);

private:
    bool write(const QString& caption, quint32 recno, const Range* range);

    TForm1& m_form;
    std::unique_ptr<dbf::Table> m_table;
};
