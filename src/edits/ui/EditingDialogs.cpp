/*
 * Puts Qt dialogs and the handed-over reference books behind the dialog port that the editing
 * commands call. A call either builds a modal dialog on the stack for its own duration or forwards
 * to a service received at construction. The OKP, work-kind and OKPD2 books are pointers that may
 * be null, and both the query and the run method test the same pointer. The extended book is
 * instead looked up through the form's port table on each use. For the boolean run methods here
 * that work with a book, a missing book gives the same false as a declined choice.
 */
#include "edits/ui/EditingDialogs.h"

#include "positions/ui/TRabochieToEdRazryadDialog1.h"

#include <QClipboard>
#include <QGuiApplication>

#include "edits/OKPD2Book.h"
#include "edits/ProchieResursChooser.h"
#include "edits/ProductCodeDirectory.h"
#include "edits/WorkKindCodes.h"
#include "edits/ui/TDopParametersDialog1.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"

bool EditingDialogs::runDopParametersDialog(DopParameters& values)
{
    TDopParametersDialog1 dialog(m_owner);
    // Without a book no chooser is set, and the dialog's "..." button stays disabled. The base
    // folder is copied into the lambda, so the dialog itself needs to pass only the code.
    if (hasOKPD2Book())
        dialog.SetOKPD2Book([this, folder = values.BaseFolder](const QString& code, QString& chosen) {
            return runOKPD2Book(folder, code, true, chosen);
        });
    dialog.SetParams(values);
    // On cancel the caller's values stay exactly as they were passed in.
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    values = dialog.GetParams();
    return true;
}

bool EditingDialogs::runInputBox(const QString& caption, const QString& prompt, QString& value)
{
    return ui::inputBox(caption, prompt, value);
}

bool LineEditingDialogs::runEditResursDialog(EditResursValues& values)
{
    return m_ports.editor.EditResursDialog(values);
}

void EditingDialogs::setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

bool EditingDialogs::hasKodOKPDialog() const
{
    return m_books.okp != nullptr;
}

bool EditingDialogs::runKodOKPDialog(const QString& baseFolder, KodOKPRow* row)
{
    (void)baseFolder; // the directory is the open base's
    // The null test comes first, so a call without a directory returns false and leaves row
    // untouched.
    return m_books.okp && m_books.okp->KodOKPDialog(row);
}

bool EditingDialogs::hasKodSRODialog() const
{
    return m_books.workKinds != nullptr;
}

bool EditingDialogs::runKodSRODialog(const QString& dictFolder, bool many, const QByteArray& current, QString& chosen)
{
    return m_books.workKinds && m_books.workKinds->KodSRODialog(dictFolder, many, current, chosen);
}

bool EditingDialogs::hasOKPD2Book() const
{
    return m_books.okpd2 != nullptr;
}

bool EditingDialogs::runOKPD2Book(const QString& baseFolder, const QString& code, bool accept, QString& chosen)
{
    return m_books.okpd2 && m_books.okpd2->OKPD2BookDialog(baseFolder, code, accept, chosen);
}

ExtendedResursBook* EditingDialogs::extendedBook() const
{
    // The book window needs the views and installs after the copy commands,
    // which make these dialogs before them: looked up at the command; without
    // it the book's items stay off.
    return PartOf<PortTable>(m_form).Find<ExtendedResursBook>();
}

bool EditingDialogs::hasExtendedBook() const
{
    return extendedBook() != nullptr;
}

void EditingDialogs::runExtendedBook(const QString& baseFolder, const QString& baseKind, const QString& iniFile,
                                     const ExtendedResursBook::Row* row)
{
    // Without a provided book the command quietly does nothing; callers that need to know ask
    // hasExtendedBook first.
    if (ExtendedResursBook* book = extendedBook())
        book->Show(baseFolder, baseKind, iniFile, row);
}

bool LineEditingDialogs::runProchieResursDialog(const std::vector<TProchieResurs::stResurs>& list, bool allowEdit,
                                                std::vector<TProchieResurs::stResurs>& chosen)
{
    return m_ports.prochie.ChooseCenaObraz(list, allowEdit, chosen);
}

bool EditingDialogs::runRabochieToEdRazryadDialog(const QString& iniFile, QString& kod)
{
    TRabochieToEdRazryadDialog1 dialog(m_owner);
    dialog.SetIniFile(iniFile);
    if (dialog.Execute() != QDialog::Accepted)
        return false;
    // The output is written only after acceptance, so a cancelled dialog leaves the caller's kod
    // alone.
    kod = dialog.GetKod();
    return true;
}
