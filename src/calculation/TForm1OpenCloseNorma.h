#pragma once
// "Открыть/закрыть ресурсы...": the accounted mark of one resource code, or of
// every С, Х and З resource, set by hand in the resource parts of the rates of
// the current collection or of the whole base, with a protocol of the
// replacements (Kalmora\protocol.txt, Windows text, CR LF).
//
// One write guard for the run: Cancel in the progress window keeps the
// positions done, a failure puts every record back under one box. One undo
// step named by the command; ChangeCount rises once when anything was
// written. A code the parser refuses ends the command before anything
// changes. Each position is visited once, by its first row.

#include "calculation/CalculationDialogPort.h"
#include "calculation/TForm1UchetResurs.h"
#include "domain/PositionKey.h"

#include <QByteArray>
#include <QString>

class Protocols;
class QIODevice;
class TForm1View;

class TForm1OpenCloseNorma {
public:
    using Params = CalculationDialogPort::OpenCloseNormaParams;

    TForm1OpenCloseNorma(TForm1& form, TForm1View& view) : m_form(form), m_view(view), m_marks(form) {}

    static const QString kCaption;

    void OpenCloseNormaItem1Click(CalculationDialogPort& dialogs, Protocols& protocols);
    // The run with the answers given: true when it ended without a failure
    // (a refused code or a failed write answer false).
    bool Run(const Params& params, Protocols& protocols);

    // The slots of the rate that match (the one code looked for exactly, or
    // every С, Х, З resource but the ones that keep their mark) get the case
    // of `mode` (0 accounted, 1 not); each match is a protocol line. Records
    // whose KOD changes are written once. False when the rate has no
    // resource records; `written` counts the records written.
    bool SetResursUchetInNorma(const PositionKey& rate, const QByteArray& kodFind, int which, int mode,
                               QIODevice* protocol, int& counter, int& written);
    // A stored code with its type letter upper case (mode 0) or lower case.
    static QByteArray SetResursKodCase(int mode, QByteArray code);

private:
    TForm1& m_form;
    TForm1View& m_view;
    TForm1UchetResurs m_marks; // the display codes of the run
};
