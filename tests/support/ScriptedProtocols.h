#pragma once
// The protocol windows for tests: the dialogs of the protocols (the headless
// half of the protocols runs over them) record the files they were shown
// and answer no jump; and a stand-in of the protocols for the tests of
// subsystems below them, recording what they were asked to show.

#include "collections/Protocols.h"
#include "protocols/ProtocolDialogPort.h"

#include <QStringList>

namespace testing_support {

class ScriptedProtocolDialogs final : public ProtocolDialogPort {
public:
    bool runProtokolDialog(const QString& file, int&, bool, QString&) override
    {
        shown << file;
        return false;
    }
    bool runViewProtocolInGrid(int, QString&, QString&) override { return false; }
    void showCheckProtocol(const QString& file) override { checks << file; }

    QStringList shown;  // the protocol window's files
    QStringList checks; // the check protocols loaded into the "Проверка" page
};

class RecordingProtocols final : public Protocols {
public:
    void ViewProtocolFile(const QString& path) override { shown << path; }
    void ShowProtocolFile() override { ++checks; }
    void ViewProtocolInGrid(int kind) override { grids << kind; }

    QStringList shown;
    int checks = 0;
    QList<int> grids;
};

} // namespace testing_support
