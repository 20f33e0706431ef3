#pragma once
// "Протокол": a text protocol shown for reading, finding, saving, printing and
// clearing, its Latin letters highlighted on request, and a jump to a position
// whose code the protocol names (the window closes with OK and the code).
// The main window keeps one (ProtokolDialog1); others make their own.

#include <QDialog>

#include <functional>

class QAction;
class QCheckBox;
class QMenu;
class QPushButton;
class QTextEdit;

class TProtokolDialog1 : public QDialog {
    Q_OBJECT
public:
    struct Services {
        QString iniFile;                                   // the program settings
        std::function<bool(const QString& kod)> kodExists; // a code of the open base
        std::function<void()> cleared;                     // the protocol panel empties too
    };

    explicit TProtokolDialog1(Services services, QWidget* owner = nullptr);

    // The file to show, the caret to put, and whether to (re)load the text.
    void SetFile(const QString& name, int caret, bool load);
    int GetCaret() const { return m_caret; }
    QString GetKod() const { return m_kod; }

    void FormActivate();
    void FormClose();
    int DrawLatSymbols();
    void CheckLatSymbolItem1Click();
    void DrawColortLatSymbolCheckBox1Click();
    void ClearProtocolItem1Click();
    // Prepares the menu for a right click at a point of the editor's viewport.
    void PopupMenu1Popup(const QPoint& viewportPos);
    // The code at the caret; closes with OK when its position exists.
    void GotoSelectedKod();
    // Finds forward from the caret (past the current hit); false: "Поиск закончен.".
    bool Find(const QString& text, bool matchCase, bool wholeWord);
    // Opens the find dialog (the selection as its text) and finds.
    void FindItem1Click();

    QTextEdit* RichEdit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* SaveButton1 = nullptr;
    QCheckBox* DrawColortLatSymbolCheckBox1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* CopyItem1 = nullptr;
    QAction* SelectAllItem1 = nullptr;
    QAction* ClearProtocolItem1 = nullptr;
    QAction* CheckLatSymbolItem1 = nullptr;
    QAction* FindItem1 = nullptr;
    QAction* GotoItem1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload();

    Services m_services;
    QString m_fileName;
    QString m_kod;
    int m_caret = 0;
    bool m_load = true;
};

// The main window's protocol window; null until the start-up made it.
extern TProtokolDialog1* ProtokolDialog1;
