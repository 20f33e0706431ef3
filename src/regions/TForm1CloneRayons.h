#pragma once
// New regions' field groups in the price files and copies of their transport
// calculations.
//
// A region's fields are found by the reader's rule (prices::RegionFieldName):
// "_R" fields and the "_X" cost parts by RAYON, C3_X and C4_X by RAYON_X,
// C5_P by POYAS. A new region's three codes are its one code. TEXEKPOK has no
// group suffix and is not cloned.
//
// The writers run inside the caller's write guard with the price tables
// closed; each price file is restructured once, its new fields filled in the
// same pass (0x11, or the source's bytes in mode Copy).

#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/DbfFormat.h"

#include <QList>
#include <QString>

#include <functional>

class TForm1;
class MainWindowState;

struct RayonPair {
    RegionState::sRayon source; // the region cloned
    QString code;               // the new region's code
};

enum class CloneMode { Empty = 0, Copy = 1, Current = 2 };

class TForm1CloneRayons {
public:
    explicit TForm1CloneRayons(TForm1& form) : m_form(form), m_state(PartOf<MainWindowState>(form)) {}

    struct NewField {
        QString name;   // upper case
        int width = 0;  // the source field's
        int source = 0; // the source field's index
    };
    struct Plan {
        QList<NewField> added; // in the order they are appended
        int fieldCount = 0;    // after the cloning
        int recordLength = 0;  // after the cloning, the deletion flag included
        QString clash;         // a new name the file already has
    };
    // The fields a file of `fields` (record length `recordLength`) gets:
    // suffix "_R", "_X", "_P", then the file's order, then the pairs' order.
    // A name longer than 10 characters is not made.
    static Plan PlanRayonFields(const QList<dbf::FieldDef>& fields, int recordLength, const QList<RayonPair>& pairs);

    // The price files of the open base that exist, in the order c e g l m o p
    // t u x z.
    QStringList PriceFiles() const;
    // True when every price file can take the new fields; else shows the
    // refusal (the first file past the limit, or a name it already has) and
    // answers false. Reads the headers only.
    bool CheckRayonFieldCount(const QList<RayonPair>& pairs) const;
    // Restructures one closed price file (kind letter `kind`); mode Current
    // then copies K2_R (kind l), NR_PRC_ and SP_PRC_ (kinds x, u, t).
    // Throws what the table layer throws.
    void CloneRayonFields(const QString& path, char kind, const QList<RayonPair>& pairs, CloneMode mode) const;
    // All the price files.
    void AddRayonFields(const QList<RayonPair>& pairs, CloneMode mode) const;

    // TR_CALC\ktr.dbf of the open base; empty when it does not exist.
    QString TrCalcFile() const;
    // Whether to clone the transport calculations: asks "Склонировать
    // транспортные калькуляции?" when the book has rows (only Yes answers
    // true); true without asking for an empty book, false without one.
    bool AskCloneTrCalc() const;
    // Appends, for each pair, a copy of every row of the source region (as the
    // rows stood before the pair) with a new ID, the new code as RAYON, the
    // RAYON_X of that region's row in `rayonPath` (the code itself when it has
    // none), C3 and TR_RASHOD empty, and DED pointing to the copy of its
    // parent when the parent was copied for the same pair. Throws what the
    // table layer throws.
    static void CloneTrCalcForRayons(const QString& ktrPath, const QString& rayonPath, const QList<RayonPair>& pairs);
    // The same as the service the book of transport calculations clones its
    // region's calculations through (its question, AskCloneTrCalc, asked
    // before the command's guard).
    static void CloneTransportCalcs(const QString& ktrPath, const QString& rayonPath, const QList<RayonPair>& pairs)
    {
        CloneTrCalcForRayons(ktrPath, rayonPath, pairs);
    }

    // Runs a change of the regions (questions asked before): the tables
    // closed, `writes` (rayon.dbf, the price files, ktr.dbf) in one guard and
    // undo step named `caption`, the tables opened again whatever happened,
    // then the region list loaded again. False when a write failed: every
    // file is as before and a box said why.
    bool RunRayonChange(const QString& caption, const std::function<void()>& writes) const;

private:
    void copyPercents(const QString& path, char kind, const QList<RayonPair>& pairs) const;

    TForm1& m_form;
    MainWindowState& m_state;
};
