#pragma once
// "Редактирование расценки": the unit, costs C2 to C5, labour, edition and
// work composition of the current unit rate. The caller fills the edits and
// Kei (the rate's present unit code), shows the dialog and on OK stores the
// edits and Kei. OK resolves the chosen unit to its code (Kei stays when no
// unit matches) and rewrites the rate's work composition; a failed write
// keeps the dialog open. A double click on "Версия (F5):" chooses the
// edition among the base's editions (positions with RED only); F5 goes to
// the edition's edit.

#include <QByteArray>
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TForm1;

class TEditResursDialog3 : public QDialog {
    Q_OBJECT
public:
    explicit TEditResursDialog3(TForm1& form, QWidget* owner = nullptr);

    void FormActivate();
    void OkButton1Click();
    void VersionLabel1DblClick();
    // The editions dialog on the edition typed in `edition` (packed for RED),
    // the chosen one written back unpacked; nothing without RED.
    static void ChooseEdition(TForm1& form, QLineEdit& edition, QWidget* owner);

    QLineEdit* Kod_Edit1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Trud2_Label1 = nullptr;
    QLineEdit* Trud2_Edit1 = nullptr;
    QLabel* VersionLabel1 = nullptr;
    QLineEdit* Version_Edit1 = nullptr;
    QLineEdit* C2_Edit1 = nullptr;
    QLineEdit* C3_Edit1 = nullptr;
    QLineEdit* C4_Edit1 = nullptr;
    QLineEdit* C5_Edit1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;

    QByteArray Kei;

private:
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    TForm1& m_form;
};

// The instance created at start-up (null before, and in tests that make their own).
extern TEditResursDialog3* EditResursDialog3;
