#pragma once
// "Настройки чата": the chat switch and its port. "Принять" is refused while
// the chat is switched on with a port outside 1-65535.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TChatSettingsDialog1 : public QDialog {
    Q_OBJECT
public:
    struct Params {
        bool UseChat = false;
        QString Port; // decimal text
    };

    explicit TChatSettingsDialog1(QWidget* owner = nullptr);

    void SetParams(const Params& params);
    Params GetParams() const;
    // The port field and its label only while the box is ticked; "Принять"
    // only while the values can be taken.
    void UpdateControls();
    // Whether the text is a port (1-65535).
    static bool IsPort(const QString& text);

    QCheckBox* UseChatCheckBox1 = nullptr;
    QLabel* PortLabel1 = nullptr;
    QLineEdit* PortEdit1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};
