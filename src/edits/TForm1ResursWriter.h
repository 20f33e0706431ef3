#pragma once
// The writers of single resources into the resource part of a norm,
// ZEN\r_poz_c.dbf through R_POZ_C_Table (layout: basefiles/ResursPartLayout.h).
//
// A resource line is named by its running number (its place among the
// occupied slots of the norm, records in TSTP_IND order, slots left to right)
// together with its four code parts, never by its grid row alone; grid row r
// of the callers is ResursRows[r], whose Row is that number.
//
// The writers throw what the table layer throws and leave R_POZ_C_Table
// narrowed to the norm they worked on. WriteResursParty writes more than one
// record (the slot, the equipment row, the history record) under one write
// guard that joins the caller's; the others write one record a post and are
// run by their callers under a guard when they write several.
//
// Empty patterns, written byte for byte:
//   code slot       20 11 11 11 11 11 20 11 11 20 (W = 10), 20 11 11 11 (W = 4)
//   consumption     S bytes 11 (a new row's other slots)
//   identifier      12 bytes 11, the new identifier over the first I
//   unit            11 11
//   coefficient     five blanks packed

#include "domain/PositionKey.h"
#include "ground/PositionRecords.h"
#include "openbase/WZamenaResurs.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class MainWindowState;
class TForm1;

class TForm1View;

namespace dbf {
class Table;
}

class TForm1ResursWriter {
public:
    // The resource to add: key parts as stored, consumption, unit code and
    // coefficient as typed, and the equipment texts (empty unless the
    // resource comes from the product book).
    struct NewResurs {
        PositionKey key;
        QString rash;
        QByteArray kei = "  ";
        QString kpriv = QStringLiteral("1.0");
        QString oborudNaim;
        QByteArray oborudKei;
        QString oborudEdIzm;
        QString oborudSrc;
    };

    TForm1ResursWriter(TForm1& form, TForm1View& view);

    // R_POZ_C_Table shows only the norm's records.
    void SetRangeResursParty(const PositionKey& key);
    // "RASH_6", "RASH_1" or "RASH".
    QByteArray GetRashFieldName() const;

    // Adds the resource to the norm of the data set's current row (TIP, SBOR,
    // TABL, POZ): into the first empty slot of its records, else into a new
    // record; then its equipment row (type "M", letter "о"/"О") and its
    // history record "Д". The consumption as StoredRash makes it. Returns the new
    // identifier in idRes when the table has ID_RES. Does not look for
    // duplicates. Nothing when R_POZ_C_Table is closed.
    void WriteResursParty(dbf::Table& norms, const NewResurs& resurs, QByteArray& idRes);

    // Rewrites the consumption of the slot of grid row `row` (byRow), or of
    // every slot with the resource's code parts (row unused); returns the
    // previous consumption of the last slot rewritten, empty when none.
    // Norm key as given (SBOR, TABL, POZ of 3 bytes).
    QString WriteRashResursa(const PositionKey& key, const PositionKey& resurs, const QString& rash, bool byRow,
                             int row);
    // The same for the one slot of the resource whose running number is
    // `running` (a row of the norm's part read apart from the grid).
    QString WriteRashResursaAt(const PositionKey& key, const PositionKey& resurs, const QString& rash, int running);
    // The same for grid row `row` of the current norm of O_POZ_Table.
    QString WriteRashToResursParty(int row, const QString& rash);

    // The coefficient (R_KPRIV: the text brought to 10 characters, packed to
    // 5) and the unit (R_KEI, the code of the unit name; an empty name writes
    // nothing, a name the units table lacks throws EBaseLocExcept before any
    // write) of the slot of grid row `row` of the current norm of O_POZ_Table:
    // the slot whose running number is the row's; one post, nothing without
    // the field.
    void WriteKPrivToResursParty(int row, const QString& kpriv);
    void WriteEdIzmToResursParty(int row, const QString& edIzm);

    // Switches the resource of grid row `row` between open and closed (the
    // case of its letter); the rest of the slot stays.
    void SwitchResursOtkrZakr(const PositionKey& key, int row);
    // The same for the current norm of O_POZ_Table, then the resource grid
    // shown again.
    void MakeResursOtkrZakr(int row);

    // The norm key of a data set's current row: TIP, SBOR, TABL, POZ of 3 bytes.
    PositionKey NormKey(dbf::Table& norms) const;
    // Parts of a code slot: letter, SBOR, TABL and POZ (empty when the slot is short).
    static PositionKey SlotParts(QByteArrayView slot);
    // The text a typed consumption is stored as in a slice of s bytes: "П"
    // (and the stored "---") as "---", the empty text as "0.0", a number as
    // the typed-number check takes it (no minus). Throws ETypedNumber.
    static QString StoredRash(const QString& typed, int s);
    // The same for the coefficient of R_KPRIV (the empty text kept).
    static QString StoredKPriv(const QString& typed);
    // Checks a typed consumption and coefficient against the resource part
    // of the open base before anything is written; throws ETypedNumber.
    static void CheckResursTexts(TForm1& form, const QString& rash, const QString& kpriv);
    // The packed consumption slice of S bytes (the text through StoredRash).
    QByteArray PackRash(const QString& rash, int s) const;
    // The emptied consumption slice of S bytes: four 0x11 packed at 2 * S.
    QByteArray EmptyRash(int s) const;
    // The consumption of a slice, unpacked and trimmed.
    QString UnpackRash(const QByteArray& slice) const;
    // Field bytes brought to n (blank-padded or cut), with `slice` put at slot k.
    static QByteArray PutSlice(const QByteArray& field, int n, int k, const QByteArray& slice);
    // The empty code slot of width w.
    static QByteArray EmptySlot(int w);

    // Walks the occupied slots of the records R_POZ_C_Table shows, from the
    // first, the record of the slot current: visit(k, parts, running number)
    // may write the record. After each record, record() may delete it and
    // answers whether it did (the walk goes on with the record that followed).
    void WalkSlots(const std::function<void(int k, const PositionKey& parts, int running)>& visit,
                   const std::function<bool()>& record = {});
    // Whether two resources are the same: letter and collection as stored,
    // table and position blank-padded to 3 (a four-byte slot has none).
    static bool SameResurs(const PositionKey& a, const PositionKey& b);
    // Whether the slot with these parts and running number is grid row `row`'s.
    bool IsGridRow(int row, const PositionKey& parts, int running) const;

private:
    QString writeRash(const PositionKey& key, const QString& rash, const PositionRecords::RV* row,
                      const std::function<bool(const PositionKey& parts, int running)>& chosen);
    void WriteSliceOfRow(int row, const char* field, int width, const QByteArray& slice);

    // The replacement history with the user's name and address, read once a writer.
    WZamenaResurs& History();

    TForm1& m_form;
    MainWindowState& m_state;
    TForm1View& m_view;
    std::optional<WZamenaResurs> m_history;
};
