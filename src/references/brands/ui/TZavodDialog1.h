#pragma once
// "Заводы": the factories of the fragment folder with their cities; codes
// added, changed and deleted through ZavodList, names edited in place, the
// city chosen in the list "Города" (F10).

#include "references/brands/FragmentDictionaries.h"

#include <QDialog>

class EditableTableModel;
class QPushButton;
class QRadioButton;
class QTableView;
class BrandBookDialogs;

class TZavodDialog1 : public QDialog {
public:
    TZavodDialog1(TForm1& form, BrandBookDialogs& dialogs, QWidget* owner);
    void SetFolder(const QString& setFolder) { m_folder = setFolder; }
    bool FormActivate();
    QByteArray GetKodZavod() const { return m_kod; }

    QTableView* DBGrid1 = nullptr;
    QRadioButton* SortKodRadioButton1 = nullptr;
    QRadioButton* SortNaimRadioButton1 = nullptr;
    QPushButton* InsertLabel1 = nullptr;
    QPushButton* DeleteLabel1 = nullptr;
    QPushButton* GorodLabel1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

    void GorodLabel1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void refresh();
    void current();

    TForm1& m_form;
    BrandBookDialogs& m_dialogs;
    QString m_folder;
    QByteArray m_kod;
    ZavodList m_list;
    EditableTableModel* m_model = nullptr;
};
