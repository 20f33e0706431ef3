#pragma once
// Showing a protocol the commands wrote: the protocol window on a text file,
// and the check protocol loaded into the "Проверка" page with its message.
// Declared beside its lowest caller (the collection chooser's checks); the
// protocol windows implement it.

#include <QString>

class Protocols {
public:
    virtual ~Protocols() = default;
    virtual void ViewProtocolFile(const QString& path) = 0;
    virtual void ShowProtocolFile() = 0;
    // The grid of a kind of the window's finding lists (1: the checks').
    virtual void ViewProtocolInGrid(int kind) { (void)kind; }
};
