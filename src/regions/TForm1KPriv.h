#pragma once
// Price-conversion coefficients of a base of kind "M": each resource slot of
// r_poz_c.dbf names the unit the norm uses the resource in (R_KEI) and the
// factor from the resource's own unit to it (R_KPRIV, the decimal text of
// 10 characters packed to 5). The field added to an older base, every
// coefficient of the base computed from the table of unit pairs, and the
// menu command that does the latter.

#include "core/WDbfFile.h"
#include "domain/PositionKey.h"
#include "ground/StateParts.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

class TForm1;
class MainWindowState;

class TForm1KPriv {
public:
    static constexpr int kTextWidth = 10;
    static inline const QString kCaption =
        QStringLiteral("Внесение коэффициентов приведения цен ресурсов для разных единиц измерения");

    explicit TForm1KPriv(TForm1& form) : m_form(form), m_state(PartOf<MainWindowState>(form)) {}

    // The factor of a resource priced per unit `r` used in unit `n` (names
    // lower case), m its net mass per its own unit; 1 for any other pair and
    // for a division by a zero mass.
    static long double Coefficient(const QString& n, const QString& r, long double m);
    // The factor as stored: six decimals, trailing zeros cut to one ("1.0",
    // "0.001", "1000.0"), decimals dropped to fit 10 characters; nullopt when
    // the whole part alone is longer.
    static std::optional<QString> KPrivText(long double k);

    // The coefficient text of a resource (key as stored, OEM) used in the unit
    // of code `kei`: 1.0 when the resource is not in the base or the unit is
    // its own. Answers are kept per resource and unit for this object's life.
    std::optional<QString> GetKPrivForEdIzm(const PositionKey& key, const QByteArray& kei);

    struct FillResult {
        bool ok = false;
        int posted = 0;  // records whose bytes changed
        int tooLong = 0; // slots left as they were: the factor does not fit
    };
    // Mode 0: adds R_KPRIV to a table without it (every used slot "1.0");
    // nothing when it has the field. Mode 1: recomputes every slot. Only
    // records whose bytes change are posted; empty slots get the packed empty
    // text. Throws what the table layer throws: callers run it in a guard.
    FillResult FillKPrivForResursParty(int mode);

    // Mode 0 for the opened base of kind "M", in a guard of its own; false
    // when the field could not be added or the fill failed (a box said why).
    bool EnsureKPrivOnOpening();

    // The menu command: asks, recomputes every coefficient as one undo step,
    // and tells how it ended (with the slots it left unchanged). False when
    // the user declined or the writes were put back.
    bool MakeKPrivCenaForEdIzmItem1Click();

private:
    // The positions table through a handle of this object's own (TSTPR_IND);
    // null when it cannot be opened.
    dbf::Table* positions();

    TForm1& m_form;
    MainWindowState& m_state;
    QHash<QByteArray, std::optional<QString>> m_cache;
    WDbfFile::TablePtr m_positions;
    bool m_positionsTried = false;
};
