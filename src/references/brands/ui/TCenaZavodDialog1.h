#pragma once
// "Цена-завод": the factory prices of one brand; the base price follows the
// current price by the formula; closing is refused while a formula does not
// evaluate. The work is CenaZavodList's.

#include "references/brands/FragmentDictionaries.h"

#include <QDialog>

class EditableTableModel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class BrandBookDialogs;

class TCenaZavodDialog1 : public QDialog {
public:
    static const QStringList kColumns;
    TCenaZavodDialog1(TForm1& form, BrandBookDialogs& dialogs, QWidget* owner);
    void SetParams(const QString& setFolder, const QByteArray& metka);
    bool FormActivate();

    void ZavodButton1Click();
    void InsertButton1Click();
    void DeleteButton1Click();
    void TogglePriority();

    QTableView* DBGrid1 = nullptr;
    QPlainTextEdit* ZavodMemo1 = nullptr;
    QPushButton* ZavodButton1 = nullptr;
    QPushButton* PriorityButton1 = nullptr;
    QPushButton* InsertButton1 = nullptr;
    QPushButton* DeleteButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void done(int result) override;

private:
    void refresh();
    void current();
    void follow();
    bool chooseZavod(QByteArray& kod);
    QString zavodName(dbf::Table& t, bool city) const;

    TForm1& m_form;
    BrandBookDialogs& m_dialogs;
    QString m_folder;
    QByteArray m_metka;
    CenaZavodList m_list;
    EditableTableModel* m_model = nullptr;
    bool m_closed = false;
};
