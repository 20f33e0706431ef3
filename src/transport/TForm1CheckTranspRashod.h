#pragma once
// The check of the transport costs of every material of the open base, in
// the current region, against the same material of a second base in a region
// the user chooses ("5.1.1.1" to "5.1.1.3" of "Работа с НБ Ruvudoduv"):
//
//   0  the difference against the second base's costs, in percent;
//   1  the larger against the smaller cost, in percent, with the direction;
//   2  as 1, reported only where the estimate prices of the two are close.
//
// 1. The second base and region are remembered in Install2 and Rayon2 as
//    soon as the chooser is confirmed.
// 2. The open base is read through the region reader into a record of its
//    own: the window's record and region are as before. Materials are the main
//    rows of type letter "С", in record order.
// 3. The protocol (1251, CR LF) is made before the first material is read; a
//    cancel leaves it as written and shows nothing.
// 4. A percentage is a typed number (TypedNumber), asked again when refused.
//
// May call: WNormBase, TForm1Normativ, TForm1KodNormativa, SecondBase, the
// input box, the message and progress services, the dBASE engine.

#include <QString>

class Protocols;
class TForm1;
class TransportDialogPort;

class TForm1CheckTranspRashod {
public:
    static const QString kHeading; // "Протокол проверки составных показателей цен транспортных расходов"

    explicit TForm1CheckTranspRashod(TForm1& form) : m_form(form) {}

    void CheckTranspRashod2Item1Click(TransportDialogPort& dialogs, Protocols* protocols)
    {
        CheckTranspRashodTwoNB(0, dialogs, protocols);
    }
    void CheckTranspRashod2Item2Click(TransportDialogPort& dialogs, Protocols* protocols)
    {
        CheckTranspRashodTwoNB(1, dialogs, protocols);
    }
    void CheckTranspRashod2Item3Click(TransportDialogPort& dialogs, Protocols* protocols)
    {
        CheckTranspRashodTwoNB(2, dialogs, protocols);
    }

    // The whole check in a variant; the number of findings, -1 when it did
    // not run to its end (a dialog not confirmed, a base or the protocol that
    // could not be opened, a cancel).
    int CheckTranspRashodTwoNB(int variant, TransportDialogPort& dialogs, Protocols* protocols);

    // "Процент расхождения ТР" or "С1" in the input box "Ввод значения",
    // asked until a number or Cancel (false); `text` becomes the number.
    static bool AskPercent(const QString& name, QString& text);

private:
    TForm1& m_form;
};
