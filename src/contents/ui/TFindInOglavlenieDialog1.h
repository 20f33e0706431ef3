#pragma once
// "Поиск в оглавлении": the text and the scope of a search in the contents.
// Results: 1 "Начать поиск", 6 "Продолжить поиск", 2 "Отменить" or Esc.
// Editing the text or the scope disables continuing.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class TFindInOglavlenieDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TFindInOglavlenieDialog1(QWidget* owner = nullptr);

    void SetFindParams(const QString& text, char vid, bool continueAllowed);
    void GetFindParams(QString& text, char& vid) const;
    // The modal result the dialog closed with.
    int Result() const { return m_result; }

    QLineEdit* Edit1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* ContinueButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void finish(int result);
    int m_result = 2;
    bool m_activated = false;
    bool m_filling = false;
};
