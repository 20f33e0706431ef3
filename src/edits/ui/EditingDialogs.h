#pragma once
// The Qt dialogs behind the position editing commands' dialog port; the
// one-line input box is the UI service's. LineEditingDialogs adds the
// resource-line editor (the position editor's PositionEditorServices) and the
// other resources' dialog, handed by the makers of the commands that edit a
// norm's lines.

#include "edits/EditingBooks.h"
#include "edits/EditingDialogPort.h"
#include "edits/LineEditingPorts.h"

class QWidget;
class TForm1;

class EditingDialogs : public EditingDialogPort {
public:
    EditingDialogs(TForm1& form, QWidget* owner, const EditingBooks& books)
        : m_form(form), m_owner(owner), m_books(books)
    {
    }

    bool runDopParametersDialog(DopParameters& values) override;
    bool runInputBox(const QString& caption, const QString& prompt, QString& value) override;
    void setClipboardText(const QString& text) override;
    bool runRabochieToEdRazryadDialog(const QString& iniFile, QString& kod) override;
    // The directory of the norm attribute dialogs (ProductCodeDirectory), when handed over.
    bool hasKodOKPDialog() const override;
    bool runKodOKPDialog(const QString& baseFolder, KodOKPRow* row) override;
    // The work-kind reference of the reference books (WorkKindCodes), when handed over.
    bool hasKodSRODialog() const override;
    bool runKodSRODialog(const QString& dictFolder, bool many, const QByteArray& current, QString& chosen) override;
    // The OKPD2 book of the reference books (OKPD2Book), when handed over.
    bool hasOKPD2Book() const override;
    bool runOKPD2Book(const QString& baseFolder, const QString& code, bool accept, QString& chosen) override;
    // The book window of the reference books (ExtendedResursBook), when provided.
    bool hasExtendedBook() const override;
    void runExtendedBook(const QString& baseFolder, const QString& baseKind, const QString& iniFile,
                         const ExtendedResursBook::Row* row) override;

private:
    ExtendedResursBook* extendedBook() const;

    TForm1& m_form;
    QWidget* m_owner;
    EditingBooks m_books;
};

class LineEditingDialogs final : public EditingDialogs {
public:
    LineEditingDialogs(TForm1& form, QWidget* owner, const EditingBooks& books, const LineEditingPorts& ports)
        : EditingDialogs(form, owner, books), m_ports(ports)
    {
    }

    bool runEditResursDialog(EditResursValues& values) override;
    bool runProchieResursDialog(const std::vector<TProchieResurs::stResurs>& list, bool allowEdit,
                                std::vector<TProchieResurs::stResurs>& chosen) override;

private:
    LineEditingPorts m_ports;
};
