#pragma once
// The dialogs the index commands run. The Qt dialogs implement it in ui/;
// tests script it.

#include <QString>

// The values of the comparison dialog, kept in the settings section
// "CompareFileIndexses".
struct CompareFileIndexsesParams {
    QString SourceFile; // the file under check
    QString EtalonFile; // the reference file
    QString Procent;    // the tolerance in percent, a decimal text with a point
    bool PrintForma = true;
};

class IndexesDialogPort {
public:
    virtual ~IndexesDialogPort() = default;

    // The file-open dialog for an index file (filter "Файлы с текущими
    // индексами (*.dbf)"); the chosen path, empty when cancelled.
    virtual QString openIndexFile() = 0;
    // TCompareFileIndexsesDialog1 over the values; true with the values
    // taken back on OK, false (values unchanged) otherwise.
    virtual bool runCompareFileIndexsesDialog(CompareFileIndexsesParams& params) = 0;
};
