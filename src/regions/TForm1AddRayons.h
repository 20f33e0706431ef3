#pragma once
// Adding base-price regions: rows of rayon.dbf copied from the source region
// with the new codes, the new regions' field groups (empty, or the source's
// values) and, when the user wants them, copies of the source's transport
// calculations, all in one write guard and undo step.

#include "regions/TForm1CloneRayons.h"

#include <QList>
#include <QString>

#include <functional>

class TForm1;

namespace dbf {
class Table;
}

class RegionsDialogPort;

class TForm1AddRayons {
public:
    // One new region as the user typed it.
    struct stRayon {
        QString rayon;    // the new code
        QString kodRayon; // print code
        QString naim;
        QString srcKod;   // print code of the source (shown only)
        QString srcRayon; // code of the source region (mode Copy)
    };

    explicit TForm1AddRayons(TForm1& form) : m_form(form) {}

    // The refusal of the rows, or empty: cells left empty, codes typed twice,
    // widths, Cyrillic letters, a code any region has as RAYON, RAYON_X or
    // POYAS, a code whose field names would not fit, a source that does not
    // exist.
    QString CheckRows(const QList<stRayon>& rows, CloneMode mode) const;
    // The pairs: every row from the current region (Empty) or its source.
    QList<RayonPair> Pairs(const QList<stRayon>& rows, CloneMode mode) const;
    // Appends to the open rayon.dbf a copy of the first row of the region
    // `source` with `code` as its RAYON, RAYON_X, POYAS and RAYON_S; `set`
    // writes the rest of the new region's own fields before the post.
    static void AppendRayonCopy(dbf::Table& t, const QString& source, const QString& code,
                                const std::function<void(dbf::Table&)>& set);
    // Appends the rows to rayon.dbf (inside the caller's guard).
    static void AppendRayonRows(const QString& rayonPath, const QList<stRayon>& rows, const QList<RayonPair>& pairs);
    // The whole command once the rows are accepted: the field check and the
    // question first, then the change. True when the regions were added.
    bool AddNewRayon(const QList<stRayon>& rows, CloneMode mode) const;
    // "Добавление нового района..." (mode Empty) and "Добавление нового района
    // с копированием значений из выбранного..." (mode Copy): the dialog comes
    // back with the same rows while a price file cannot take them.
    void AddNewRayonItem1Click(RegionsDialogPort& dialogs, CloneMode mode) const;

private:
    TForm1& m_form;
};
