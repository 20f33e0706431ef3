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

    // The boxes of the dialog a person can change, by the position's type
    // letter (Windows text) and the mode (0 one position, 1 the collection).
    // The percentage of materials is hidden whatever its state; the
    // coefficient is never enabled.
    struct DopBoxes {
        bool Number = true, Extension = true, C4 = false, TR4 = false, PR_M = false, PR_MShown = false, KOD_OKP = false,
             KodOKPLabel = true, KPRIV = false, KPrivLabel = true, NR_SP = false, U_OKPD2 = true;
    };
    static DopBoxes DopControls(const QString& letter, int mode);

    // The fields of a position the parameters are stored in.
    enum DopField : unsigned {
        kNp0 = 1u << 0,
        kNp1 = 1u << 1,
        kX40C4 = 1u << 2,
        kX40TR4 = 1u << 3,
        kPrM = 1u << 4,
        kKodOkp = 1u << 5,
        kKPriv = 1u << 6,
        kNrSp = 1u << 7,
        kUOkpd2 = 1u << 8,
    };
    // The dialog's answer as the command takes it, against the values it was
    // shown. A box the person could not change keeps the shown value. A
    // changed KPRIV and U_OKPD2 are trimmed; a changed product code is empty
    // when blank, else for the letters С and З filled with "0" to the length
    // of its box. The fields to write: in mode 0 those whose box changed, in
    // mode 1 those whose box was enabled.
    static unsigned GetParams(EditingDialogPort::DopParameters& values, const EditingDialogPort::DopParameters& shown);
    // The typed numbers of the parameters (the order number in mode 0, the
    // percentage of materials, the coefficient) among `fields` checked
    // against their fields of `table` and made the texts to store; throws
    // ETypedNumber.
    static void CheckParams(dbf::Table& table, unsigned fields, EditingDialogPort::DopParameters& values);
    // The rules of the number boxes with the room of their fields of `table`.
    static void DopRules(dbf::Table& table, EditingDialogPort::DopParameters& values);
    // Writes `fields` of the parameters into the row `table` edits. Every
    // field must exist.
    void WriteDopParameters(dbf::Table& table, unsigned fields, const EditingDialogPort::DopParameters& values) const;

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
