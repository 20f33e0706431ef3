#pragma once
// The file-open dialog OpenDialog1 for a file of current price indices, run
// through the dialog runner.

#include <QString>

class QWidget;

// The chosen existing file, `current` preset; empty when cancelled.
QString ChooseIndexFile(QWidget* owner, const QString& current);
// The save dialog SaveDialog1 of an index file (extension "dbf", no
// overwrite prompt); empty when cancelled.
QString SaveIndexFile(QWidget* owner);
