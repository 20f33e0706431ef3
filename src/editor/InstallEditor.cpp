/*
 * On each opened base, reads the BUR flag again and, for types G and M, adds the
 * calculation-parameter fields; other base notices are ignored.
 */
#include "editor/InstallEditor.h"

#include "copypaste/TForm1CalcParamFields.h"
#include "copypaste/TForm1PositionLookups.h"
#include "ground/Installation.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"

void InstallEditor(Installation& in)
{
    TForm1& form = in.form();
    // The subscription is handed to the installation to hold.
    in.keep(PartOf<MainWindowState>(form).Base.Subscribe([&form](const BaseNotice& n) {
        MainWindowState& state = PartOf<MainWindowState>(form);
        if (n.kind != BaseNotice::Kind::Opened)
            return;
        TForm1PositionLookups(form).ReadBurFlag();
        if (state.Install.TipNB == u"G" || state.Install.TipNB == u"M")
            TForm1CalcParamFields(form).AddCalcParamFields();
    }));
}
