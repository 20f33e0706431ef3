#include "edits/ui/EditingDialogs.h"

#include <QClipboard>
#include <QGuiApplication>

#include "edits/ui/TDopParametersDialog1.h"
#include "ground/TForm1.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"

bool EditingDialogs::runDopParametersDialog(DopParameters& values)
{
    TDopParametersDialog1 dialog(m_owner);
    dialog.SetParams(values);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    values = dialog.GetParams();
    return true;
}

bool EditingDialogs::runInputBox(const QString& caption, const QString& prompt, QString& value)
{
    return ui::inputBox(caption, prompt, value);
}

bool EditingDialogs::runEditResursDialog(EditResursValues& values)
{
    PositionEditorServices* editor = m_form.Ports.Find<PositionEditorServices>();
    return editor && editor->EditResursDialog(values);
}

void EditingDialogs::setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}
