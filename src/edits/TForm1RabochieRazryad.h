#pragma once
// "Привести все затраты труда рабочих укрупненных расценок к единому
// разряду...": in every enlarged norm of the open base the open labour
// resources of the workers are removed and replaced by one chosen labour
// resource whose consumption is their sum.
//
// Invariants:
//  1. A norm is merged whole: its labour slots emptied (a record left empty
//     deleted) with their history records "У", then the chosen grade with its
//     record "Д". Write guards hold whole norms (250 merged norms a guard), so
//     a failure (its guard put back) or a cancel (between two norms) leaves
//     each norm as before or merged.
//  2. The machinists' labour ("З1000-0001", either case) and closed labour
//     (a lower-case "з") are never touched.
//  3. One undo step for the run, named by the menu text; ChangeCount rises
//     once, and only when a norm changed.

#include "domain/PositionKey.h"
#include "openbase/WZamenaResurs.h"

#include <QList>
#include <QString>

#include <optional>

class EditingDialogPort;
class TForm1;
class TForm1View;

namespace dbf {
class Table;
}
namespace ui {
class Feedback;
}

class TForm1RabochieRazryad {
public:
    static const QString kCaption;

    TForm1RabochieRazryad(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    void RabochieToEdRazryadItem1Click(EditingDialogPort& dialogs);
    // The norms of `norms` (base rows of enlarged norms) brought to the grade
    // `kod`: 1 when every row was gone through, 0 when cancelled, -1 after a
    // failure (its box shown; the norms before it stay merged).
    int RabochieToEdRazryad(dbf::Table& norms, const QString& kod, ui::Feedback& progress);
    // Removes every slot holding the resource (parts exactly as stored) from
    // the norm of the data set's current row, each with its history record
    // "У"; a record left without a resource is deleted. ID_RES, R_KEI,
    // R_KPRIV, the equipment rows, the book bindings and the Delta and K rows
    // stay. With `refresh` the resource grid is shown again and ChangeCount
    // rises. Callers run it under their guard.
    void DeleteResursFromNorma(dbf::Table& norms, const PositionKey& resurs, bool refresh);

    // Whether a display code is workers' labour to merge: an open labour
    // resource ("З") other than the machinists' "З1000-0001".
    static bool IsRabochieTrud(const QString& kod);

private:
    // The replacement history with the user's name and address, read once.
    WZamenaResurs& History();

    TForm1& m_form;
    TForm1View& m_view;
    std::optional<WZamenaResurs> m_history;
};
