#pragma once
// "Внесение процента НР для ...": the parameters of the overhead and profit
// commands over a price file: the percentage (for the labour command the
// hourly wage and the profit norm), and whether all positions of the file
// or those whose code holds a context are changed. The scope and the
// context are kept in the settings file (section InputProcentNRSPDialog);
// the labour command's values in the base's nb.ini (section Calculation).

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TInputProcentNRSPDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TInputProcentNRSPDialog1(QWidget* owner = nullptr);

    // kind 6 overhead, 7 profit, 8 both from labour; the captions follow the
    // kind, the exclude flag and the kind of the code.
    void SetParams(const QString& iniFile, const QString& baseFolder, int kind, const QString& procent,
                   const QString& kod, bool exclude);
    // scope 0 all positions, 1 by context; the texts as accepted (trimmed).
    void GetParams(int& scope, QString& procent1, QString& context, QString& procent2) const;

    // Restores the scope and context (kind 8: the values of nb.ini); run
    // before the dialog is shown.
    void FormShow();
    // Refuses the context scope without a context; saves and accepts.
    void OkButton1Click();

    QGroupBox* GroupBox2 = nullptr;
    QLabel* ProcentLabel1 = nullptr;
    QLineEdit* ProcentEdit1 = nullptr;
    QLabel* ProcentLabel2 = nullptr;
    QLineEdit* ProcentEdit2 = nullptr;
    QRadioButton* AllMashineRadioButton1 = nullptr;
    QRadioButton* ContextKodMashineRadioButton1 = nullptr;
    QLineEdit* ContextKodEdit1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

private:
    QString nbIni() const;

    QString m_iniFile, m_baseFolder;
    int m_kind = 6;
    int m_scope = 0;
    QString m_procent1, m_context, m_procent2;
};
