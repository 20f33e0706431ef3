#pragma once
// "Поиск ресурса в ресурсной части расценок": a resource code (with the history
// of the codes searched, section "FindNormaDialog_" + base type code of the
// settings file) or a part of a name, searched in the current collection
// (result 1), in the whole base (6), or a line of the last list of findings
// taken (10). A typed code is checked by the code parser before a search.

#include <QDialog>

#include <functional>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

class TFindNormaDialog1 : public QDialog {
    Q_OBJECT
public:
    enum Result { Sbornik = 1, Cancel = 2, AllBase = 6, Protocol = 10 };

    struct Services {
        QString iniFile;
        QString tipNb;
        // The code parser with its messages; false keeps the dialog open.
        std::function<bool(const QString& code)> validate;
        // Whether the last search left findings.
        bool hasFindings = false;
        // The list of the last findings; true with the chosen norm and resource.
        std::function<bool(QString& norma, QString& resurs)> viewProtocol;
    };
    struct Params {
        int byKod = 1;
        QString kod; // completed as a machine code
        QString name;
        int fromCurrent = 0;
    };

    explicit TFindNormaDialog1(Services services, QWidget* owner = nullptr);

    void SetParams(bool byKod, const QString& kod, const QString& name, bool fromCurrent, bool sbornikAllowed);
    Params GetParams() const;
    QString GetProtocolNorma();
    QString GetProtocolResurs();

    // The history into the list at the first activation.
    void FormActivate();
    void UpdateButtons();
    void SaveKodHistory();
    // The list of the last findings; a chosen line closes with result 10
    // (true).
    bool ViewProtocolButton1Click();
    static QString HistorySection(const QString& tipNb) { return QStringLiteral("FindNormaDialog_") + tipNb; }

    QTabWidget* PageControl1;
    QWidget *KodTabSheet1, *NameTabSheet1;
    QComboBox* FindKodComboBox1;
    QLineEdit* NameEdit1;
    QRadioButton *RadioButton1, *RadioButton2;
    QPushButton *CancelButton1, *OkButton1, *HelpButton1, *AllBaseButton1, *ViewProtocolButton1;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool codePage() const;
    // Checks the code before a search, then closes with the result.
    void search(int result);

    Services m_services;
    QString m_protocolNorma, m_protocolResurs;
    bool m_activated = false;
    bool m_sbornikAllowed = true;
};
