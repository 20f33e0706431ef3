#pragma once
// TOKPD2BookDialog1, "Справочник ОКПД2": the OKPD2 classifier of a base
// folder as a tree (WOKPD2) with the full name of the selected entry below,
// searches by code (F3, Enter) and by name (F7, Enter, F8 or the button to go
// on after the last entry found), "Открыть все" and "Закрыть все", and the
// tree saved as text (Ctrl+Alt+Shift+F12). "F5 - Принять" hands back the
// selected entry's code where a caller asks for one.

#include "edits/OKPD2Book.h"
#include "references/ui/WOKPD2.h"

#include <QDialog>

class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class TForm1;

class TOKPD2BookDialog1 : public QDialog {
    Q_OBJECT
public:
    TOKPD2BookDialog1(const TCommonDLL& dll, QWidget* owner = nullptr);

    // The folder of okpd2.dbf (stored or native), the code to select on
    // opening, and whether "F5 - Принять" shows.
    void SetParams(const QString& folder, const QString& code, bool accept);
    QString GetKod() const { return m_kod; }

    void FormActivate();
    void TreeView1Change();
    void KodOKDP2Edit1Enter();
    void FindNextName();
    void NameEdit1Change();
    void OkButton1Click();
    void OpenAllItem1Click();
    void CloseAllItem1Click();
    void SaveToFileItem1Click();
    quint32 FoundRecNo() const { return m_recNo; }
    WOKPD2& Book() { return m_book; }

    QLineEdit* KodOKDP2Edit1 = nullptr;
    QLineEdit* NameEdit1 = nullptr;
    QPushButton* FindContinueSpeedButton1 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* OpenAllItem1 = nullptr;
    QAction* CloseAllItem1 = nullptr;
    QAction* SaveToFileItem1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showName();
    void warn(const QString& text);
    void setContinue();

    WOKPD2 m_book;
    QString m_folder;
    QString m_kod;
    quint32 m_recNo = 0;
    bool m_activated = false;
};

// The dialog as the editing commands' OKPD2Book.
class OKPD2BookDialogs : public OKPD2Book {
public:
    OKPD2BookDialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}
    bool OKPD2BookDialog(const QString& baseFolder, const QString& code, bool accept, QString& chosen) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
};
