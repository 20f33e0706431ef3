#pragma once
// "Информация о нормативной базе": kind and name, folder, region and zone of a
// base; on activation the name, version and date of its nb.ini (section
// Version), its description file nb.txt and the size of its folder; on the
// tab "Статистика", each time it is shown, its positions counted by type
// letter. It changes nothing in the base.

#include <QDialog>

#include <array>

class QLabel;
class QPlainTextEdit;
class QTabWidget;
struct NBStatistics;

class TNBInformationDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TNBInformationDialog1(QWidget* owner = nullptr);

    // The panel shows " " and the text from its 13th character on.
    void SetTipNB(const QString& text);
    void SetPathNB(const QString& folder);
    void SetRayonZona(const QString& rayon, const QString& zona);
    // Reads nb.ini, nb.txt and the folder size of the base folder.
    void FormActivate();
    // Counts the positions into the statistics panels.
    void TabSheet3Show();
    // The panels of the statistics.
    void ShowStatistics(const NBStatistics& s);

    QTabWidget* PageControl1 = nullptr;
    QLabel* TipNBPanel1 = nullptr;
    QPlainTextEdit* NameNBMemo1 = nullptr;
    QLabel* VersionPanel1 = nullptr;
    QLabel* DatePanel1 = nullptr;
    QLabel* PathToNBPanel1 = nullptr;
    QPlainTextEdit* RayonMemo1 = nullptr;
    QLabel* ZonaPanel1 = nullptr;
    QLabel* NBSizePanel1 = nullptr;
    QPlainTextEdit* OpisanieNBMemo1 = nullptr;
    // Е Ц У Р Э * К Б Т З Х С П, in the order of NBStatistics::Letters().
    std::array<QLabel*, 13> LetterPanels{};
    QLabel* VsegoPanel1 = nullptr;
    QLabel* ED_Panel1 = nullptr;
    QLabel* Res_Panel1 = nullptr;
    QLabel* OthersPanel1 = nullptr;

    const QString& BaseFolder() const { return m_folder; }

private:
    QString m_folder;
};
