#pragma once
// "Свойства папки": the kind of base, the linked HTML document, the directory
// name, the kind of corrections and the order No. 421 details of one folder
// of the corrections catalogue. The dialog writes nothing; the window reads
// GetParams after OK. OK is refused (a box says why) for an empty or taken
// directory name, a document another folder links, or a registration date
// that is no date.

#include "corrections/WMDSPopravkiTreeView.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TFolderPropertiesDialog1 : public QDialog {
    Q_OBJECT
public:
    struct Params {
        QStringList Kinds;
        int KindIndex = 0;
        bool KindEnabled = true;
        QString FileName;
        bool FileEnabled = true;
        QString DocumentsFolder;
        QString FolderName;
        bool FolderNameEditable = true;
        int VidIndex = 0; // 0 "Базовые", 1 "Пользовательские"
        bool VidEnabled = true;
        QString CatalogueRoot;
        bool B421MDS = false;
        QString SubVerMDS;
        bool BIM = false, RIM = false, RM = false;
        QString Order, RegType, RegDate, RegNum; // RegDate: YYYYMMDD or empty
        // The catalogue's folders (of every base type): a document is linked to one folder only.
        QList<WMDSPopravkiTreeView::stContent> Folders;
    };

    explicit TFolderPropertiesDialog1(QWidget* owner = nullptr);

    void SetParams(const Params& p);
    // What the dialog holds after OK (KindIndex -1 before it).
    Params GetParams() const { return m_result; }

    // "..." chooses the document (it must lie in the documents folder);
    // the second button unlinks it after a question.
    void SelectFileButton1Click();
    void DeleteFileNameButton1Click();
    // The type of standards from the list of the federal register.
    void NPATypePanel11Click();
    // The registration date from the calendar.
    void DatePanelClick();
    void MDS421CheckBox1Click();
    // The checks of OK; the results taken when they pass.
    void OkButton1Click();

    // "15.01.2023" (or "5.1.2023") as "20230115"; empty for an empty text;
    // a null text for one that is no date.
    static QString DateToStored(const QString& shown);
    static QString DateShown(const QString& stored);

    QListWidget* ListBox1 = nullptr;
    QLabel* FileNamePanel1 = nullptr;
    QPushButton* SelectFileButton1 = nullptr;
    QPushButton* DeleteFileNameButton1 = nullptr;
    QLineEdit* FolderNameEdit1 = nullptr;
    QComboBox* TipPopravkaComboBox1 = nullptr;
    QCheckBox* MDS421CheckBox1 = nullptr;
    QWidget* DopPanel1 = nullptr;
    QLineEdit* SUBVER_MDS_Edit1 = nullptr;
    QCheckBox* BIMCheckBox1 = nullptr;
    QCheckBox* RIMCheckBox1 = nullptr;
    QCheckBox* RMCheckBox1 = nullptr;
    QPlainTextEdit* ORDER_Memo1 = nullptr;
    QLineEdit* REGTYPE_Edit1 = nullptr;
    QLineEdit* REGDATE_Edit1 = nullptr;
    QLineEdit* REGNUM_Edit1 = nullptr;
    QPushButton* NPATypePanel11 = nullptr;
    QPushButton* DateButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;

private:
    void showFile();
    void warn(const QString& text);

    Params m_given, m_result;
    QString m_fileName;
};
