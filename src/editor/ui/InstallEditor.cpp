#include "editor/ui/InstallEditor.h"

#include "editor/TAddResursSave.h"
#include "editor/ui/TDictonaryDialog1.h"
#include "editor/ui/TEditResursDialog1.h"
#include "editor/ui/TEditResursDialog3.h"
#include "platform/ui/DialogRunner.h"
#include "window/TForm1Window.h"
#include "copypaste/TForm1CalcParamFields.h"
#include "copypaste/TForm1PositionLookups.h"
#include "core/WNormBaseInfo.h"
#include "editor/TSostavText.h"
#include "editor/WNameDictionary.h"

#include <QComboBox>

void InstallEditor(TForm1Window& w)
{
    TForm1& form = w.form();
    auto& dialog = w.keep(std::make_unique<TEditResursDialog1>(form));
    form.Hooks.ParseKod = [&dialog](const QString& code, char kind, bool showMessages, ClGetKod::Parts& parts) {
        const std::optional<ClGetKod::Parts> key = dialog.ParseKod(code, kind, showMessages);
        parts = key.value_or(ClGetKod::Parts{});
        return key.has_value();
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
    // What the paste of a norm asks of the name dictionary and the work compositions.
    form.Hooks.NewKodNaim = [&form](dbf::Table& names) {
        int start = 1;
        return form.CommonDll ? WNameDictionary::NewKodNaim(names, *form.CommonDll, start) : QByteArray();
    };
    form.Hooks.WriteSostavRabot = [&form](const QString& text, bool normForm, const QString& code,
                                          const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) {
        if (form.SOSTAV_Table && form.SOSTAV_Table->Active())
            TSostavText::WriteRaszenka(*form.SOSTAV_Table, text, normForm, code, tip, sbor, tabl);
    };
    form.Hooks.BaseOpened.push_back([&form, &dialog] {
        TForm1PositionLookups(form).ReadBurFlag();
        if (form.Install.TipNB == u"G" || form.Install.TipNB == u"M")
            TForm1CalcParamFields(form).AddCalcParamFields();
        dialog.FillEdIzmList();
    });
}
