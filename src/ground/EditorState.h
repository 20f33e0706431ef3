#pragma once
// The position editor's part of the main window's state.

#include <QString>

class EditorState {
public:
    // The control last active in the resource dialog TAddResursDialog1.
    QString AddResursActiveControl;

    // The price block of "Копировать цены", pasted by "Вставить цены" into
    // any position edited later in the run.
    struct CenaBuffer {
        bool filled = false;
        QString c1, c2, massaNetto, massaBrutto;
        QString massaNettoEdIzm, massaBruttoEdIzm;
        QString skladRash, skladRashProcent;
        bool skladRashProcentDown = false;
        QString transportRash, transportRashProcent;
        bool transportRashProcentDown = false;
    };
    CenaBuffer CenaBuffer1;
};
