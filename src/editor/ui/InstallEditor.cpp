#include "editor/ui/InstallEditor.h"

#include "editor/TAddResursSave.h"
#include "editor/ui/TDictonaryDialog1.h"
#include "editor/ui/TEditResursDialog1.h"
#include "editor/ui/TEditResursDialog3.h"
#include "platform/ui/DialogRunner.h"
#include "ground/ui/TForm1Window.h"
#include "mainwindow/copypaste/TForm1CalcParamFields.h"
#include "mainwindow/copypaste/TForm1PositionLookups.h"
#include "core/WNormBaseInfo.h"

#include <QComboBox>

void InstallEditor(TForm1Window& w)
{
    TForm1& form = w.form();
    auto& dialog = w.keep(std::make_unique<TEditResursDialog1>(form));
    form.Hooks.ParseKod = [&dialog](const QString& code, char kind, bool showMessages, ClGetKod::Parts& parts) {
        const bool good = dialog.ParseKod(code, kind, showMessages);
        parts = {dialog.Tip, dialog.Sbor, dialog.Tabl, dialog.Poz};
        return good;
    };
    w.registerLongLivedDialog("TEditResursDialog3", [&form](QWidget* owner) -> QWidget* {
        EditResursDialog3 = new TEditResursDialog3(form, owner);
        return EditResursDialog3;
    });
    form.Hooks.EditResursDialog = [&dialog](EditResursValues& values) { return dialog.Run(values); };
    TAddResursSave::InstallHooks(form, w.view());
    auto& names = w.keep(std::make_unique<TDictonaryDialog1>(form, &w));
    DictonaryDialog1 = &names;
    QObject::connect(&names, &QObject::destroyed, [] { DictonaryDialog1 = nullptr; });
    form.Hooks.ShowNameDictionary = [&names](const QString& text) { names.ShowOnText(text); };
    form.Hooks.BaseOpened.push_back([&form, &dialog] {
        TForm1PositionLookups(form).ReadBurFlag();
        if (form.Install.TipNB == u"G" || form.Install.TipNB == u"M")
            TForm1CalcParamFields(form).AddCalcParamFields();
        dialog.FillEdIzmList();
    });
}
