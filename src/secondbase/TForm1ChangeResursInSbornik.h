#pragma once
// "Замена/удаление ресурса в сборнике..." (Ctrl+R): one resource replaced by
// another, or deleted, in the resource parts of every norm of the current
// collection or of the base. A replacement keeps the slot's consumption and
// identifier; a deletion leaves the slot empty in place. Each change is a
// history record ("З" replaced, "И" changed, "У" deleted), keeps the extended
// resource book in step and, when the code really changes, drops the Delta
// and K rows of the old resource; with the protocol option it is a line of
// Kalmora\protocol.txt (no heading). The walk is one CommandSpan and one
// guard: Cancel keeps the norms done, a failed write puts them all back, one
// undo takes them all back.

#include "domain/PositionKey.h"

#include <QByteArray>
#include <QString>

class Protocols;
class QFile;
class TForm1;
class TForm1View;

namespace ui {
class Feedback;
}

// The options of the dialog "Замена/удаление ресурса" (settings [ChangeResurs]).
struct ChangeResursParams {
    QString OldKod, NewKod; // trimmed; an empty new code deletes
    int OldMode = 3;        // 0 counted (upper case), 1 not counted (lower case), 3 either
    int NewMode = 2;        // 0 counted, 1 not counted, 2 as the old slot
    int Range = 0;          // 0 the current collection, 1 the whole base
    bool MakeProtocol = false;
};

// The dialog, run by the window (secondbase/ui).
class ChangeResursDialogPort {
public:
    virtual ~ChangeResursDialogPort() = default;
    virtual bool runChangeResursDialog(ChangeResursParams& params) = 0;
};

class TForm1ChangeResursInSbornik {
public:
    static const QString kCaption;

    TForm1ChangeResursInSbornik(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // One norm's part of the walk.
    struct ReplaceInPoz {
        PositionKey norm;              // TIP, SBOR, TABL, POZ (3 bytes each)
        QByteArray oldUpper, oldLower; // keys of the old resource, both letter cases
        QByteArray newUpper, newLower; // of the new one (the empty slot when deleting)
        QString oldText, newText;      // the codes as typed, trimmed
        int oldKind = 3;               // 0 upper, 1 lower, 3 either
        int newKind = 2;               // 0 upper, 1 lower, 2 the old slot's case
        bool remove = false;           // delete instead of replace
        int index = -1;                // -1 every slot; else only the resource of grid row index + 1
        bool slotConsumption = true;   // the history takes the slot's consumption
        QString oldRash, newRash;      // else these, and newRash is written into the slot
        QFile* protocol = nullptr;     // a line for each change when set
        int* lines = nullptr;          // running number of the protocol lines
    };
    // True when the norm has resource-part rows and the old kind is valid.
    // Sets `changed` when a slot was rewritten.
    bool ReplaceResursInPoz(const ReplaceInPoz& p, bool& changed);

    struct Outcome {
        bool run = false;       // past the dialog
        bool cancelled = false; // stopped by the progress window
        bool failed = false;    // a norm's write failed (its guard put it back; the walk stopped)
        int norms = 0;          // norms changed
        int lines = 0;          // protocol lines
    };
    // The command: the dialog, then the walk with a progress window.
    Outcome ChangeResursInSbornikItem1Click(ChangeResursDialogPort& dialog, Protocols& protocols);
    // The walk for given options (what the command runs after its dialog); a
    // protocol with lines is shown through protocols.
    Outcome Run(const ChangeResursParams& params, ui::Feedback& progress, Protocols& protocols);

    // The key to write: kind 0 the upper key, 1 the lower key, 2 the upper one
    // when the old slot's letter is a capital.
    static QByteArray NewKeyForKind(int kind, QByteArrayView oldSlot, const QByteArray& upper, const QByteArray& lower);

private:
    TForm1& m_form;
    TForm1View& m_view;
};
