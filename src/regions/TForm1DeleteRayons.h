#pragma once
// Deleting regions: their rows of rayon.dbf (with their continuation rows),
// the links of current-price regions to them, their fields in the price files
// and their transport calculations, in one write guard and undo step.
//
// A region's fields are found by the reader's rule (prices::RegionFieldName);
// a field that a remaining region reads too (a shared POYAS or RAYON_X) stays.

#include "ground/RegionState.h"
#include "platform/dbf/DbfFormat.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TForm1;

class RegionsDialogPort;

class TForm1DeleteRayons {
public:
    explicit TForm1DeleteRayons(TForm1& form) : m_form(form) {}

    // The fields of a file that go with the regions, in the file's order.
    static QStringList RayonFieldsToDelete(const QList<dbf::FieldDef>& fields,
                                           const QList<RegionState::sRayon>& deleted,
                                           const std::vector<RegionState::sRayon>& remaining);
    // Refusal of the choice, or empty: "Нельзя удалить из нормативной базы
    // все районы!" when every region of the list is chosen.
    QString CheckDeleteRayons(const QList<RegionState::sRayon>& regions) const;
    // The writes, inside the caller's guard with the tables closed. Throws
    // what the table layer and the statements throw.
    static void DeleteRayonRows(const QString& rayonPath, const QList<RegionState::sRayon>& regions);
    void DeleteRayonFields(const QList<RegionState::sRayon>& regions) const;
    static void DeleteTrCalcForRayons(const QString& ktrPath, const QList<RegionState::sRayon>& regions);
    // The whole change (the question asked before): true when it was made.
    bool DeleteRayons(const QList<RegionState::sRayon>& regions) const;
    // "Удаление районов...": the chooser, the refusal, the question, the
    // change, its closing box, then `selectRayon` (the region switch).
    void DeleteRayonItem1Click(RegionsDialogPort& dialogs, const std::function<void()>& selectRayon) const;

private:
    TForm1& m_form;
};
