#pragma once
// "Коды ОКП": the OKP classifier of the fragment folder by code or by name,
// a search field that follows the order, the full name of the current code
// below; "Принять" or Enter chooses.

#include "references/brands/FragmentChoosers.h"

#include <QDialog>

#include <functional>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
namespace grid {
class TableModel;
}

class TKodOKPDialog2 : public QDialog {
public:
    TKodOKPDialog2(std::function<QString(const QByteArray&)> unitName, QWidget* owner);
    void SetParams(const QString& setFolder, const QByteArray& stored);
    bool FormActivate();
    QByteArray GetKodOKP() const { return m_kod; }

    QTableView* DBGrid1 = nullptr;
    QPlainTextEdit* NameMemo1 = nullptr;
    QRadioButton* SortKodRadioButton1 = nullptr;
    QRadioButton* SortNaimRadioButton1 = nullptr;
    QGroupBox* FindGroupBox1 = nullptr;
    QLineEdit* FindEdit1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void sort();
    void follow();
    void OkButton1Click();

    std::function<QString(const QByteArray&)> m_unitName;
    QString m_folder;
    QByteArray m_kod;
    KodOKPChooser m_chooser;
    grid::TableModel* m_model = nullptr;
};
