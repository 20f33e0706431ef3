#pragma once
// The attributes of a position: the first row ("А") of a position in
// ZEN\o_poz.dbf carries them and every continuation row holds a copy. The
// copy to the continuation rows, the additional parameters of the current
// position and of every position of the current collection, and the
// determinant of the current collection.

#include "domain/PositionKey.h"
#include "edits/EditingDialogPort.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

class TForm1;
class TForm1View;

namespace dbf {
class Table;
}

class TForm1Attributes {
public:
    TForm1Attributes(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // The attribute fields copied to the continuation rows.
    static const QList<QByteArray>& AttributeFields();

    // Copies the attributes of the position's first row (through
    // O_POZ_Table2) to its continuation rows; rows that hold them already are
    // not written. 1 when the first row was found, 0 otherwise. Leaves
    // O_POZ_Table2 without a range, on its active tag.
    static int CopyAttributesToOtherRost(TForm1& form, const PositionKey& key);

    // Every continuation row ("Б".."я") of a position through O_POZ_Table2:
    // rows changes answers true for (every row without it) are edited,
    // filled and posted one by one. The range and tag are put back.
    static void EditContinuationRows(TForm1& form, const PositionKey& key,
                                     const std::function<bool(dbf::Table&)>& changes,
                                     const std::function<void(dbf::Table&)>& fill);

    // The dialog's texts as the command takes them: KPRIV and U_OKPD2
    // trimmed; KOD_OKP of any type but machines filled with "0" to the
    // length of its box and cut to it.
    static void GetParams(EditingDialogPort::DopParameters& values);
    // The typed numbers of the parameters (the order number in mode 0, the
    // percentage of materials, the coefficient) checked against their fields
    // of `table` and made the texts to store; throws ETypedNumber.
    static void CheckParams(dbf::Table& table, int mode, EditingDialogPort::DopParameters& values);
    // Writes the parameters into the row `table` edits (mode 0 also the
    // ordinal number). Every field must exist.
    void WriteDopParameters(dbf::Table& table, int mode, const EditingDialogPort::DopParameters& values) const;

    // The additional parameters of the current position (its first row only).
    void EditDopParameters(EditingDialogPort& dialogs);
    // "Внести доп. параметры по текущему сборнику...": the parameters of the
    // dialog into every position of the list, each with its continuation
    // rows under a guard of its own; a cancel keeps the positions done.
    void InputDopParamForSbornikItem1Click(EditingDialogPort& dialogs);
    // "Внести определитель для текушего сборника...": OPR of every row of
    // the current collection.
    void InputOpredItem1Click(EditingDialogPort& dialogs);

private:
    TForm1& m_form;
    TForm1View& m_view;
};
