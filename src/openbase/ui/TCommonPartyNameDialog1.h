#pragma once
// "Общая часть наименований": how many leading words of the selected
// positions' names form their common part. The count is set with an up-down
// (0 to the number of common words); the memo shows the common part, the grid
// each position's code and name end. "Применить..." hands back the positions
// with their name ends and the common part.

#include "openbase/CommonPartyName.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

class TCommonPartyNameDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TCommonPartyNameDialog1(QWidget* owner = nullptr);

    void SetParams(const std::vector<CommonPartyName::stNorma>& positions, const QStringList& words,
                   const QString& baseFolder);
    void GetResult(std::vector<CommonPartyName::stNorma>& positions, QString& common) const;

    void FormActivate();
    // Applies a count of words (cut to 0 and the maximum).
    void ApplyCount(int n);
    void OkButton1Click();

    QSpinBox* UpDown1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QToolButton* DictonarySpeedButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;

    // Shows the name dictionary on a text; the button "Словарь" is enabled
    // while it is set (at activation).
    std::function<void(const QString& text)> ShowDictonary;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitColumns();

    std::vector<CommonPartyName::stNorma> m_positions;
    QStringList m_words;
    QString m_folder;
    QString m_common;
    bool m_activated = false;
};
