#pragma once
// "Ввод новой расценки" / "Создание новой таблицы": the code under which a
// new rate (mode 0) or a pasted table (mode 1) is created. The typed code is
// split into its stored key parts; in mode 0 a position with that key must
// not exist yet. Created once at start-up and reused: PrepareInputNormaDialog
// before each run, ReadInputNormaDialog after OK. The capacity-range button
// F9 runs the dialog of CapacityRanges when one is provided.

#include "domain/PositionKey.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class CapacityRanges;
class TForm1;

class TInputNormaDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TInputNormaDialog1(TForm1& form, QWidget* owner = nullptr);

    void FormActivate();
    // Closes with OK only for a code that passes.
    void OkButton1Click();
    void accept() override;
    void EmkostiSpeedButton1Click();

    // Whether a position with the key exists (TForm1Lookups), its warning
    // naming the code.
    bool CheckDoubleResurs(const QString& kod, const PositionKey& key) const;

    QString TipNB;
    QByteArray TIP, SBOR, TABL, POZ;
    int Mode = 0;

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Kod_Edit1 = nullptr;
    QToolButton* EmkostiSpeedButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TForm1& m_form;
    // The dialog is made by several subsystems, in worlds with and without
    // the capacity ranges (attributes/ui): without them F9 is off.
    CapacityRanges* m_ranges;
};

// The proposed code, the base type code and the mode: a table's code
// ("Создание новой таблицы") or a rate's ("Ввод новой расценки", with F9).
void PrepareInputNormaDialog(TInputNormaDialog1& dialog, const QString& kod, const QString& baseType, bool tableMode);
// The trimmed code and the key parts of the last accepted code.
void ReadInputNormaDialog(const TInputNormaDialog1& dialog, QString& kod, PositionKey& key);

// The instance created at start-up (null before, and in tests that make their own).
extern TInputNormaDialog1* InputNormaDialog1;
