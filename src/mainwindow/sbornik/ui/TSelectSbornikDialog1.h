#pragma once
// The collection chooser: the collections of ZEN\n_knig.dbf of the open base
// (their first name rows, in TIP+SBOR order). Result: 1 a collection was
// chosen and CurSbornik set, 0 back, -1 cancel.

#include <QDialog>

class QPushButton;
class QTableWidget;
class TForm1;

class TSelectSbornikDialog1 : public QDialog {
    Q_OBJECT
public:
    TSelectSbornikDialog1(TForm1& form, QWidget* owner = nullptr);

    // Lists the collections of the open base.
    void FormActivate();
    void NextButton1Click();

    int ChoiceResult = 0;
    QTableWidget* StringGrid1 = nullptr;
    QPushButton* PrevButton1 = nullptr;
    QPushButton* NextButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;

private:
    struct Row {
        QByteArray TIP, SBOR;
        QString Naim;
    };
    TForm1& m_form;
    QList<Row> m_rows;
};

// The instance created at start-up (null before, and in tests that make their own).
extern TSelectSbornikDialog1* SelectSbornikDialog1;
