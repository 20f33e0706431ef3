#pragma once
// A replacement history for a generated base (--zamena-history): chains of
// every status over the resources each norm really holds, written into the
// empty ZEN\r_zamena.dbf after the resource part. Without the option the
// table stays empty.

#include "schema/Schema.h"
#include "tools/TableWriter.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

namespace basegen {

// The records of a generated replacement history: the table at path (and
// its index) written anew; stamps, user and e-mail fixed.
class ZamenaWriter {
public:
    ZamenaWriter(const QString& path, const QList<schema::Field>& layout);
    // One record of the norm's history (ten-byte keys): the resource replaced
    // and the one put in (either may be empty) with their consumptions.
    void add(const QByteArray& norm, int id, int poryadok, const char* status, const QByteArray& old,
             const char* rashOld, const QByteArray& added, const char* rashNew);
    qint64 count() const { return m_w.count(); }
    void close() { m_w.close(); }

private:
    QByteArray number(int n, QByteArrayView field) const;
    void side(const char* suffix, const QByteArray& code, const char* rash);

    TableWriter m_w;
};

// Per norm, in the order of the resource part, with R0, R1, R2 its first
// three resources:
//   chain 1: "З" R0 -> R1 (1 -> 1), then "И" R1 -> R1 (1 -> 2), further "И"
//            of R1 (2 -> 3, 3 -> 4, ...) while the total asks for more;
//   with three resources, chain 2: "У" R2 (1), chain 3: "Д" R2 (1);
//   with two or more, the last chain: one record R0 -> R0 of "Т", "О" or "Ы"
//   in turn from norm to norm.
// A norm of one resource gets chain 1 of "И" of R0 only. The numbers are
// those the history's own writer would give. `total` 0: five records a norm
// of three resources; otherwise about that many over the base (at least five
// a norm). With `heldEnds` the last "И" of chain 1 goes to the consumption
// the part holds R1 (R0) with, so that the replacement tables list that row
// of every norm whose chain started elsewhere; the other records are as
// without it. Stamps, user and e-mail fixed. The parts of the positions in
// `notRates` (the machines' crews) get no history. Answers the records written.
qint64 writeZamenaHistory(const QString& baseFolder, const QList<schema::Field>& layout, qint64 total,
                          bool heldEnds = false, const QSet<QByteArray>& notRates = {});

} // namespace basegen
