#pragma once
// The rows of the report "NBRplNorms.xml" that compares the resource parts of
// the open base (the TER side) with those of a second base (the GESN side):
// under the caller's root one element a collection ("Name"), under it one a
// norm ("Code", its source code), under that one a row (the six texts). The
// comparison command matches the lines and calls these; they only add
// elements and keep the caller's state.

#include "domain/PositionKey.h"
#include "ground/PositionRecords.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

class TForm1;

class CcReportElement;

namespace dbf {
class Table;
}

class TForm1RplNorms {
public:
    // A resource line of a norm of the second base.
    struct stRV {
        QString Kod;
        QString EdIzm;
        QByteArray TIP, SBOR, TABL, POZ;
        QString RashodText;
        bool Matched = false;
    };
    // What the caller keeps between calls: the last collection written and
    // the open elements (the caller clears `norma` before each norm).
    struct State {
        QByteArray tip, sbor;
        CcReportElement* sbornik = nullptr;
        CcReportElement* norma = nullptr;
    };
    struct Row {
        QString TERCode, TERRash, TERUnit, GESNCode, GESNRash, GESNUnit;
    };

    explicit TForm1RplNorms(TForm1& form) : m_form(form) {}

    // One row under the norm's element, opening the collection's and the
    // norm's elements when they are not open. `sborniki`: n_knig.dbf on TS_IND.
    void AddRplNormsRow(const PositionKey& norm, State& state, CcReportElement& root, dbf::Table& sborniki,
                        const Row& row);
    // The rows of the lines of one kind letter ("З", "С", "Х") left without a
    // partner (TForm1::RV::Flag clear on the open base's side, Matched on the
    // second's): one row pairing them when each side has exactly one, else
    // each on a row of its own, the open base's first.
    void AddRplNormsRowsForKind(const QString& kind, const std::vector<PositionRecords::RV>& ter,
                                const std::vector<stRV>& gesn, const PositionKey& norm, State& state,
                                CcReportElement& root, dbf::Table& sborniki);

    // SRC_NORM of a position of the open base without its padding, or, when
    // the base keeps none for it, the position's display code; kept for the
    // object's life (a run meets the same resources in many norms).
    QString SrcKod(const PositionKey& key);

private:
    TForm1& m_form;
    QHash<QByteArray, QString> m_srcKods;
};
