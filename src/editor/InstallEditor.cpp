#include "editor/InstallEditor.h"

#include "copypaste/TForm1CalcParamFields.h"
#include "copypaste/TForm1PositionLookups.h"
#include "ground/Installation.h"
#include "ground/TForm1.h"

void InstallEditor(Installation& in)
{
    TForm1& form = in.form();
    in.keep(form.Base.Subscribe([&form](const BaseNotice& n) {
        if (n.kind != BaseNotice::Kind::Opened)
            return;
        TForm1PositionLookups(form).ReadBurFlag();
        if (form.Install.TipNB == u"G" || form.Install.TipNB == u"M")
            TForm1CalcParamFields(form).AddCalcParamFields();
    }));
}
