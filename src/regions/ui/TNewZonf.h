#pragma once
// "Создание новой зоны" for the current region: a new zone price file made
// with the structure of the first zone of zona.dbf, empty or filled with the
// rows of a chosen zone, and its row in zona.dbf.

#include <QDialog>
#include <QStringList>

class TForm1;
class MainWindowState;
class RegionState;

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TNewZonf : public QDialog {
    Q_OBJECT
public:
    explicit TNewZonf(TForm1& form, QWidget* owner = nullptr);

    // Runs the dialog modally through the dialog runner.
    int Execute();
    // "Принять": checks the texts, makes the file and the row, closes.
    void OkButton1Click();

    // Zone price files of zona.dbf (one a row, "<RAYON>-<ZONA>.dbf" as stored)
    // and their names, in table order.
    const QStringList& ZonaFiles() const { return m_files; }

    QLineEdit* LabeledEdit1 = nullptr;    // "Имя файла"
    QLineEdit* LabeledEdit2 = nullptr;    // "Название"
    QRadioButton* RadioButton1 = nullptr; // "Пустой"
    QRadioButton* RadioButton2 = nullptr; // "Использовать шаблон"
    QComboBox* ComboBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

    // Whether a typed character may stand in a zone file name.
    static bool IsFileNameChar(QChar c);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool copyRows(const QString& fromPath, const QString& toPath);
    bool appendZonaRow(const QString& zona, const QString& name);

    TForm1& m_form;
    MainWindowState& m_state;
    RegionState& m_regions;
    QStringList m_files;
};
