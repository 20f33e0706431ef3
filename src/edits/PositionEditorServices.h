#pragma once
// What the position commands ask of the position editor above them: the
// resource-line editor, a position opened in the record editor and the
// editions dialog. The editor implements it.

#include "domain/PositionKey.h"

#include <QByteArray>
#include <QString>

// What the resource-line editor TEditResursDialog1 is shown with and, on OK,
// hands back.
struct EditResursValues {
    QString Caption;
    QString OkCaption;
    QString Kod;  // Kod_Edit1
    QString Rash; // Rash_Edit1
    bool KodEnabled = true;
    // SetMode: 1 shows the three targets ("Добавить в текущую расценку"
    // chosen unless Target says otherwise) and the range; 0 the plain line edit.
    int Mode = 0;
    QString KPriv; // KPrivEdit1
    bool KPrivEnabled = false;
    QString EdIzm; // the unit name to select; back on OK: the selected one
    bool EdIzmEnabled = false;
    bool TargetsEnabled = true; // the other targets, the range fields and their labels
    // Back on OK (the texts trimmed): GetAddTarget (1 current norm, 2 current
    // collection, 3 range), the range texts, the code's stored key and unit code.
    int Target = 1;
    QString Ot, Do;
    QByteArray Tip, Sbor, Tabl, Poz, Kei;
};

class PositionEditorServices {
public:
    virtual ~PositionEditorServices() = default;

    // The resource-line editor run on values; true on OK.
    virtual bool EditResursDialog(EditResursValues& values) = 0;
    // Enter or a double click on a position of the book (Ctrl, Shift held):
    // the record editor, or the additional parameters with Ctrl.
    virtual void EditOrGotoSelected(bool ctrl, bool shift) = 0;
    // The editions dialog on the edition of the current position.
    virtual void EditRedaktInfo() = 0;
};

// The resource statistic window of the where-used tools: a resource (stored
// key) for a collection type, 0 "Стр.", 1 "Рем.", 2 "Монт.", 3 all.
class ResursStatistic {
public:
    virtual ~ResursStatistic() = default;
    virtual void OpenResursStatistic(int kind, const PositionKey& key) = 0;
};
