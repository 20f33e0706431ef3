#pragma once
// "Строковый калькулятор": an expression with a keypad, a memory and the
// file of saved formulas Kalmora/calc.cfg. "F5 - Принять" (or F5) closes it
// only once the expression evaluates.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TCalculatorDialog1 : public QDialog {
    Q_OBJECT
public:
    // programFolder: with a trailing "/".
    explicit TCalculatorDialog1(const QString& programFolder, QWidget* owner = nullptr);

    // Empties the memory, the result and the expression.
    void FormActivate();
    // Evaluates the expression; false after the box of an error, with the
    // faulty part selected.
    bool Calculate();
    // The history from the formula file.
    void LoadFormulas();
    // "Сохранить": asks, then appends the expression to the formula file
    // unless it holds it already.
    void SaveButton1Click();
    // Inserts a text at the caret, as the keypad does.
    void InsertText(const QString& text);
    void ComboBox1Change();
    const QString& FormulaFile() const { return m_formulaFile; }

    QComboBox* ComboBox1 = nullptr;
    QPushButton* RunButton1 = nullptr;
    QLabel* Panel1 = nullptr;
    QLabel* Panel2 = nullptr;
    QToolButton* SpeedButton19 = nullptr; // C
    QToolButton* SpeedButton20 = nullptr; // <-
    QToolButton* SBMemoClear1 = nullptr;
    QToolButton* SBMemoRead1 = nullptr;
    QToolButton* SBMemoWrite1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* SaveButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* Expression() const;
    void MemoryWrite();
    void MemoryClear();

    QString m_formulaFile;
    QString m_memory;
};
