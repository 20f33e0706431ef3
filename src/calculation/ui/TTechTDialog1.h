#pragma once
// "Техническая часть": the technical part that applies to a position, shown
// in a text browser with back and forward through its history and a zoom
// list. With TT\tt.dbf the parts whose code range holds the position are
// found (several: TTechTSelectDialog1 asks which); without it the list holds
// the collections of the base and shows the current collection's part.
// Execute() fills the window (once a showing) and runs it modally.
//
// The browser loads only files inside the base's TT\ folder: no scripts run
// and nothing is fetched from the network. Zoom scales the fonts of the
// document; pictures keep their size.

#include "calculation/TTechTParts.h"

#include <QDialog>
#include <QTextBrowser>

#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class TForm1;

// The browser of the viewer: resources only from inside one folder.
class TTechTBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit TTechTBrowser(QWidget* parent = nullptr);

    // The folder documents and their pictures are read from.
    void SetFolder(const QString& folder) { m_folder = folder; }
    // Shows a document (reloading it when it is the one shown).
    void Navigate(const QUrl& url);
    // An empty page.
    void Blank();
    // Scales the fonts of the shown document by the factor (from their sizes
    // as loaded).
    void ApplyZoom(float factor);

    QVariant loadResource(int type, const QUrl& name) override;

signals:
    // A document was loaded (also by back and forward).
    void DocumentComplete();

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    QString m_folder;
    QFont m_font;
    QUrl m_loading; // the document being shown, for its relative names
};

class TTechTDialog1 : public QDialog {
    Q_OBJECT
public:
    TTechTDialog1(TForm1& form, QWidget* owner = nullptr);

    void SetParams(const QString& tipNB, const QString& pathNB, bool kodAlter);
    // FormActivate, then the modal run.
    int Execute();

    void FormActivate();
    bool OpenTechPart(const QString& pathNB, const QByteArray& fileName, const QByteArray& name,
                      const QByteArray& link);
    void OpenTechPartSbornik(const QString& kodSbornik);
    void ComboBox1Change();
    void TTScaleComboBox1Change();
    void CppWebBrowser1DocumentComplete();
    void BackButton1Click();
    void ForwardButton1Click();

    QString sKodSbornik;
    QString sKodNorma;
    bool bActivate = false;
    QString sTipNB;
    QString sPathNB;
    bool bKodAlter = false;
    QString sFileTT;
    std::vector<TTechTParts::Param1> vParams;

    QFrame* Panel3 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    TTechTBrowser* CppWebBrowser1 = nullptr;
    QPushButton* BackButton1 = nullptr;
    QPushButton* ForwardButton1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* TTScaleComboBox1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool ttExists() const;
    void warn(const QString& text);

    TForm1& m_form;
    TTechTParts m_parts;
};
