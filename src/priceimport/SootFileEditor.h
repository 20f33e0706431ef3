#pragma once
// The editor of one correspondence table, which the chooser opens by
// "Просмотр файла"; provided above by the correspondence subsystem.

#include <QString>

class SootFileEditor {
public:
    virtual ~SootFileEditor() = default;
    // The table at `path` in the modal editor against the second base of
    // the settings ([Install2], [Rayon2]); an empty path shows nothing.
    virtual void editSootFile(const QString& path, bool reverse) = 0;
};
