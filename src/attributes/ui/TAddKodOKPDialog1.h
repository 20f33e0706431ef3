#pragma once
// TAddKodOKPDialog1, "Добавление кода ОКП": one product code with its name,
// unit (from the base's units) and, when the directory has SRC_NORM, its
// source code. Closing with OK checks the code (at most ten digits after an
// optional О) and asks before a code another row holds is added or kept.

#include "attributes/TKodOKP.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class MainWindowState;
class TForm1;

class TAddKodOKPDialog1 : public QDialog {
    Q_OBJECT
public:
    // `directory` is the directory table; in the changing mode its current
    // record is the row changed.
    TAddKodOKPDialog1(TForm1& form, dbf::Table& directory, QWidget* owner = nullptr);

    // "1" adding, "0" changing.
    // "1" adds a code ("Добавление кода ОКП"), "0" changes the current one
    // ("Изменение кода ОКП").
    void SetMode(const QString& mode);
    void SetSrcNormEnabled(bool enabled);
    // The shown code, name, source code and unit code of the row changed.
    void SetValues(const QString& kod, const QString& naim, const QString& srcNorm, const QByteArray& kei);
    // The row as entered; valid after OK.
    TKodOKP::Entry GetEntry() const { return m_entry; }

    void FormActivate();
    // The entered texts taken; false keeps the dialog open.
    bool AddButton1Click();

    QLineEdit* KodOKP_Edit1 = nullptr;
    QLineEdit* NAIM_Edit1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* SrcNormLabel1 = nullptr;
    QLineEdit* SrcNormEdit1 = nullptr;
    QPushButton* AddButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString unitName(dbf::Table& units) const;

    MainWindowState& m_state;
    dbf::Table& m_directory;
    TKodOKP m_okp;
    QString m_mode = QStringLiteral("1");
    QByteArray m_kei;
    TKodOKP::Entry m_entry;
    bool m_activated = false;
};
