#pragma once
// "Выбор единицы измерения": the units of the open base's units table
// (ED_IZ_W, else ED_IZ), sorted, with an incremental search in FindEdit1.
// The caller names the unit to start from and reads the chosen KEI after OK.

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class TForm1;

class TSelectEdIzmDialog1 : public QDialog {
    Q_OBJECT
public:
    TSelectEdIzmDialog1(TForm1& form, QWidget* owner = nullptr);

    void SetEdIzmName(const QString& name) { m_name = name; }
    // KEI of the chosen unit; empty when none was chosen or matched.
    QByteArray GetEdIzmKod() const { return m_kei; }

    // Activation: the list filled, the starting unit selected and centred.
    void FormActivate();
    int Execute();
    // The search keys of FindEdit1 (on release): Up, Down, Enter, else the
    // first unit beginning with the typed text.
    void FindEdit1KeyUp(int key);
    // Takes the selected unit's code.
    void OkButton1Click();

    QLineEdit* FindEdit1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString unitName() const; // of the row the units table stands on
    void centre(int row);
    void select(int row);

    TForm1& m_form;
    QString m_name;
    QByteArray m_kei;
};
