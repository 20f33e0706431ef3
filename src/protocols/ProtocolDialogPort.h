#pragma once
// The protocol windows the main window's commands run. The Qt dialogs
// implement it in ui/; tests script it.

#include <QString>

class ProtocolDialogPort {
public:
    virtual ~ProtocolDialogPort() = default;

    // The long-lived protocol window TProtokolDialog1 on a file: `load` false
    // keeps the text, colours and caret of its last showing; `caret` in and
    // out. True when the user chose a position, its code in `kod`.
    virtual bool runProtokolDialog(const QString& file, int& caret, bool load, QString& kod) = 0;
    // The list window TViewProtocolInStringGridDialog1 of a kind (0 or 1):
    // true on a jump, with the chosen code and the row's resource code.
    virtual bool runViewProtocolInGrid(int kind, QString& kod, QString& resurs) = 0;

    // The resource search's dialog TFindNormaDialog1, filled from `search`
    // and read back into it: 1 search the current collection, 6 the whole
    // base, 10 go to the line of the last list in protocolNorma/Resurs,
    // anything else nothing.
    struct FindNorma {
        int byKod = 1;
        QString kod, name;
        int fromCurrent = 0;
        bool sbornikAllowed = true;
        QString protocolNorma, protocolResurs;
    };
    virtual int runFindNormaDialog(FindNorma& search)
    {
        (void)search;
        return 2;
    }

    // The check protocol loaded into the "Проверка" page of the window, and
    // "Проверка успешно закончена." (a file that cannot be opened is named
    // in a box instead).
    virtual void showCheckProtocol(const QString& file) { (void)file; }
};
