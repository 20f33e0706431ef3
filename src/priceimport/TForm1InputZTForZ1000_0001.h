#pragma once
// "Внесение расчетных значений затрат труда машинистов в З1000-0001": the
// machinists' labour "З1000-0001" of unit rates brought in line with what the
// calculation engine derives from the machines of each rate (NormaPricing),
// rounded to 2 decimals: a differing consumption rewritten (with a record of
// the replacement history), the resource added where it is missing and the
// base has it, removed where the derived labour is 0. Every change is a line
// of Kalmora\protocol.txt (1251, CR LF, made before the first write).
//
// 1. "Для текущего сборника": the rows the positions view shows (its range
//    and filter as they stand); "Для всей нормативной базы": the first row of
//    every position. Rows of other kinds than unit rates are passed over.
// 2. A rate's resource rows are read apart from the window (ResursPartRows)
//    in the current region; the window's grid, record and rows stay as they
//    were.
// 3. One write guard and one undo step (the item's caption): a failure puts
//    back every rate and shows one box, a cancel stops between two rates and
//    keeps the rates done; the protocol lists what was committed. The engine
//    prices a batch of rates on worker threads while this thread does every
//    read and write in order. ChangeCount rises once when it wrote.

#include "domain/PositionKey.h"

#include <QString>

#include <vector>

class Protocols;
class QIODevice;
class ResursPartRows;
class TForm1;
class TForm1View;
namespace dbf {
class Table;
}
namespace ui {
class Feedback;
}

class TForm1InputZTForZ1000_0001 {
public:
    static const QString kTekSbornikCaption; // "Для текущего сборника"
    static const QString kAllNBCaption;      // "Для всей нормативной базы"
    static const QString kTekSbornikQuestion;
    static const QString kAllNBQuestion;
    static const QString kHeading; // of the protocol

    TForm1InputZTForZ1000_0001(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // The rates changed; -1 when nothing was run (an answer other than Yes,
    // a table that cannot be opened, a protocol that cannot be made, a
    // failure put back).
    int InputZTForZ1000_0001ForTekSbornikItem1Click(Protocols& protocols);
    int InputZTForZ1000_0001AllNBItem1Click(Protocols& protocols);

    // The rows of keys (as stored) in turn under one write guard, the
    // protocol's lines after `lines` once it committed: 1 when every row was
    // gone through, 0 when cancelled (the rates done kept), -1 after a
    // failure (its box, under `caption`, shown; every rate put back).
    // positions: ZEN\o_poz.dbf on TSTPR_IND; rows open.
    int InputZTForZ1000_0001(const std::vector<PositionKey>& keys, dbf::Table& positions, ResursPartRows& rows,
                             ui::Feedback& feedback, QIODevice& protocol, int& lines,
                             const QString& caption = kAllNBCaption);
    int Changed() const { return m_changed; }

private:
    int run(const QString& caption, const QString& question, bool tekSbornik, Protocols& protocols);
    // The keys the positions view shows, the view kept where it stands.
    std::vector<PositionKey> ViewKeys() const;
    // The first row of every position.
    static std::vector<PositionKey> AllKeys(dbf::Table& positions, const QByteArray& first);

    TForm1& m_form;
    TForm1View& m_view;
    int m_changed = 0;
};
