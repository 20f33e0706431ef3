#pragma once
// The dialog of the printing of enlarged-rate collections, implemented in
// ui/ and scripted in tests.

#include "contents/WKnigaIDSelection.h"

#include <QByteArray>
#include <QString>

#include <vector>

class EnlargedDialogPort {
public:
    virtual ~EnlargedDialogPort() = default;

    // The contents chosen for a print: the node, its entries in the
    // chooser's order, the panel's caption and hint.
    struct Oglavl {
        bool Chosen = false;
        QByteArray ID;
        std::vector<WKnigaIDSelection::RV> Nodes;
        QString Caption, Hint;
    };
    // "Параметры для печати сборников" shown over the remembered choice and
    // the settings file: true on "Принять", the choice and the check box
    // "Не печатать первую позицию оглавления" then in `choice` and
    // `skipFirst`; false leaves `choice` as it was.
    virtual bool runPrintUkrupnenka(const QString& iniFile, Oglavl& choice, bool& skipFirst) = 0;
};
