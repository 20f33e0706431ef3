#pragma once
// "Сравнение двух нормативных баз...": every base row of the open base
// against the position of the same code in a second base, each difference a
// numbered line of Kalmora/protocol.txt.
//
// 1. The second base and region are remembered in Install2 and Rayon2 as
//    soon as the chooser is confirmed; the settings of
//    [CompareParametersResursTwoNB] only after "Принять" of the parameters.
// 2. Both sides are read through read-only readers of their own (WNormBase
//    over the open base in its current region, and over the second base): the
//    window's position, value block, collection and region are as before on
//    every way out. The open base's base rows are walked in key order.
// 3. A position is found through the correspondence table's candidates (each
//    with its k), then under its own key, then, when asked, under the
//    leading-zero variant (k 1 for both).
// 4. The protocol is made before the first write; one that cannot be made
//    or written gets its box, and the run does not report success. A cancel
//    leaves the lines written so far and shows nothing.
//
// May call: WNormBase, TForm1FileSoot, TForm1EdIzmKoef, SecondBase, the
// message and progress services.

#include "comparison/PositionCompare.h"

#include <QString>

class ComparisonDialogPort;
class Protocols;
class TForm1;
class WNormBase;

// The current position of a reader as one side of a comparison.
ComparedSide ReadComparedSide(WNormBase& base);

class TForm1CompareTwoNB {
public:
    explicit TForm1CompareTwoNB(TForm1& form) : m_form(form) {}

    // The whole command: the number of findings, -1 when it did not run to
    // its end (a dialog or the question not accepted, a base or the protocol
    // that could not be opened or written, a cancel).
    int CompareParametersResursTwoNBItem1Click(ComparisonDialogPort& dialogs, Protocols* protocols);

    static const QString kNoSoot; // "Файл соответствия ресурсов не выбран или не найден! Продолжить сравнение?"
    static const QString kSameBase; // the open base in its current region chosen as the second: refused
    // Whether two folders are one on disk (links and letter case as the disk has them).
    static bool SameFolder(const QString& a, const QString& b);

private:
    TForm1& m_form;
};
