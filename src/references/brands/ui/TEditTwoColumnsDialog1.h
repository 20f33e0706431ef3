#pragma once
// The code and name list of the brand books ("Группы", "ГОСТы",
// "Города"): the table's field 0 is the code, field 1 the name; codes are
// added, changed and deleted through TwoColumnsList, names edited in place.

#include "references/brands/FragmentDictionaries.h"

#include <QDialog>

class QPushButton;
class QRadioButton;
class QTableView;
class EditableTableModel;

class TEditTwoColumnsDialog1 : public QDialog {
public:
    TEditTwoColumnsDialog1(TForm1& form, QWidget* owner);
    void SetParams(const QString& caption, dbf::Table& table, const QString& codeTag, const QString& nameTag,
                   const CodeUsers& users, const QByteArray& kod);
    void FormActivate();
    QByteArray GetKod() const { return m_kod; }

    QTableView* DBGrid1 = nullptr;
    QRadioButton* SortKodRadioButton1 = nullptr;
    QRadioButton* SortNaimRadioButton1 = nullptr;
    QPushButton* InsertLabel1 = nullptr;
    QPushButton* DeleteLabel1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void current();

    TForm1& m_form;
    std::unique_ptr<TwoColumnsList> m_list;
    dbf::Table* m_table = nullptr;
    QString m_codeTag, m_nameTag;
    QByteArray m_kod;
    EditableTableModel* m_model = nullptr;
};
