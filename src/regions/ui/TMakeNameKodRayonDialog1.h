#pragma once
// "Сгенерировать наименование и код районов по периодам": months or quarters,
// the year and the first month or quarter; remembered in the settings
// section MakeNameKodRayonDialog. The year is a whole number
// (core/ui/NumberBox.h) of four digits.

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TMakeNameKodRayonDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TMakeNameKodRayonDialog1(QWidget* owner = nullptr);

    void SetIniFile(const QString& path) { m_iniFile = path; }
    // The settings read into the controls; then shown modally.
    int Execute();
    // Mode (0 months, 1 quarters), the year and the first month or quarter
    // as accepted.
    void GetParams(unsigned char& mode, QString& year, QString& text) const
    {
        mode = m_mode;
        year = m_year;
        text = m_text;
    }

    void FillList();
    void OkButton1Click();

    QRadioButton* MonthRadioButton1 = nullptr;
    QRadioButton* KvartalRadioButton1 = nullptr;
    QLineEdit* YearEdit1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

private:
    void readSettings();

    QString m_iniFile;
    unsigned char m_mode = 0;
    QString m_year;
    QString m_text;
};
