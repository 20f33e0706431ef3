#include "editor/InstallEditor.h"

#include "collections/Protocols.h"
#include "copypaste/TForm1CalcParamFields.h"
#include "copypaste/TForm1PositionLookups.h"
#include "editor/Pricing.h"
#include "ground/Installation.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"

void InstallEditor(Installation& in)
{
    // The ports its commands cannot work without.
    in.require<Pricing>();
    in.require<Protocols>();
    TForm1& form = in.form();
    in.keep(PartOf<MainWindowState>(form).Base.Subscribe([&form](const BaseNotice& n) {
        MainWindowState& state = PartOf<MainWindowState>(form);
        if (n.kind != BaseNotice::Kind::Opened)
            return;
        TForm1PositionLookups(form).ReadBurFlag();
        if (state.Install.TipNB == u"G" || state.Install.TipNB == u"M")
            TForm1CalcParamFields(form).AddCalcParamFields();
    }));
}
