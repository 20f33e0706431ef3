#pragma once
// Check 19's file question as the window asks it (the index calculation's
// SelectFileNR_SP over the input box), answered through the scripted input
// box; the name offered each time is kept in `offered`. The checks' port
// while it lives. `install` copies golden/nrsp_ranges.dbf into the base
// folder under the name given.
#include "StandInCheckPorts.h"
#include "checks/NrSpFileChoice.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "indices/IndexesDialogPort.h"
#include "indices/TForm1CalcTekIndexCommand.h"
#include "platform/base/NativePath.h"
#include "platform/ui/MessageService.h"
#include "support/TestUi.h"

#include <QFile>
#include <QStringList>

class ScriptedNrSpFile final : public NrSpFileChoice, private IndexesDialogPort {
public:
    ScriptedNrSpFile(TForm1& form, StandInCheckPorts& ports) : m_form(form), m_ports(ports), m_was(ports.nrSpFile)
    {
        m_ports.nrSpFile = this;
    }
    ~ScriptedNrSpFile() override { m_ports.nrSpFile = m_was; }

    QString SelectFileNR_SP(TForm1& form) override
    {
        return TForm1CalcTekIndexCommand(form).SelectFileNR_SP(*this, nullptr);
    }

    // The base folder as the check names it.
    QString Folder() const { return NativePath::fromStored(PartOf<MainWindowState>(m_form).Install.PathNB).str(); }
    bool install(const QString& name = QStringLiteral("nrsp_00a.dbf")) const
    {
        const QString target = NativePath::fromNative(Folder()).file(name).str();
        QFile::remove(target);
        return QFile::copy(testing_support::sourceDir() + QStringLiteral("/tests/checks/golden/nrsp_ranges.dbf"),
                           target) &&
               QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }

    QStringList offered;

private:
    QString openIndexFile() override { return {}; }
    bool runCompareFileIndexsesDialog(CompareFileIndexsesParams&) override { return false; }
    bool inputNrspFile(QString& name) override
    {
        offered << name;
        return ui::inputBox(QStringLiteral("Варианты накладных расходов и сметной прибыли"),
                            QStringLiteral("Имя файла НР и СП:"), name);
    }

    TForm1& m_form;
    StandInCheckPorts& m_ports;
    NrSpFileChoice* m_was;
};
