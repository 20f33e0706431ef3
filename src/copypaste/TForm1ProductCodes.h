#pragma once
// Product, OKPD2 and work-kind codes of positions: an equipment resource
// added from the product-code directory, the OKPD2 code (U_OKPD2) and the
// work-kind code (KOD_OKP) written into the current position or the selected
// ones, the reference books shown, and the items of "Справочники" enabled.
//
// Invariants:
//  1. The keys of the selected rows are taken before the undo snapshot; the
//     writes run in one write guard and ChangeCount rises once when it wrote.
//  2. A positions table without the code's field leaves the item disabled
//     and the command does nothing.

#include "domain/PositionKey.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class EditingDialogPort;
class MainWindowState;
class TForm1;
class TForm1View;

class TForm1ProductCodes {
public:
    using Key = PositionKey;

    TForm1ProductCodes(TForm1& form, TForm1View& view)
        : m_form(form), m_state(PartOf<MainWindowState>(form)), m_view(view)
    {
    }

    // The resource code of a directory code: "о", the digits, "0" up to 14 characters.
    static QString OkpResursKod(const QString& kodOKP);

    // The keys of the selected rows of the positions grid, in the order of the
    // selection; empty when none is selected or the table has fewer than 2
    // rows (the command then writes the current row).
    std::vector<Key> SelectedKeys(dbf::Table& positions) const;
    // `write` on the current row (keys empty) or on the first row of each key
    // found; one command (its undo step named by caption); true when it committed.
    bool WritePositions(dbf::Table& positions, const std::vector<Key>& keys, const QString& caption,
                        const std::function<void(dbf::Table&)>& write) const;

    // U_OKPD2 of the current row (two digits a byte, blanks on the right).
    void WriteKodOKPD2(dbf::Table& positions, const QString& code) const;

    void SpravochnikiItem1Click(EditingDialogPort& dialogs);
    void OKP1Click(EditingDialogPort& dialogs);
    void AddOKPFromKniga1Click(EditingDialogPort& dialogs);
    void OKPD2BookItem1Click(EditingDialogPort& dialogs);
    // True when positions were written.
    bool KodOKPD2Item1Click(EditingDialogPort& dialogs);
    bool KodVidRabotItem1Click(EditingDialogPort& dialogs);
    // The code of the current cell of the replacement history grid onto the
    // clipboard; nothing for an empty cell.
    void CopyKodResursItem1Click(EditingDialogPort& dialogs, int column);

private:
    bool hasField(const char* field) const;
    void finish(bool written);

    TForm1& m_form;
    MainWindowState& m_state;
    TForm1View& m_view;
};
